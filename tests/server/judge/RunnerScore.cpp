#include "tests/server/judge/RunnerScore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "tests/support/TestFiles.h"

std::int64_t RunnerScore(const std::string& text) {
  test::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "played.replay";
  // The state before the player's Quit, which ends the runner at once; else at the end.
  std::string played = text;
  const std::size_t quit = played.rfind("\nmenu Konec1\n");
  played.insert(quit == std::string::npos ? played.size() : quit + 1, "dump\n");
  test::WriteBytes(file, played);
  const std::string command = "cd '" + std::string(HLTAVEC_GAME_DIR) + "' && '" +
                              std::string(HLTAVEC_HEADLESS) + "' '" + file.string() + "'";
  FILE* out = popen(command.c_str(), "r");
  std::string printed;
  char chunk[4096];
  for (std::size_t got; (got = fread(chunk, 1, sizeof chunk, out)) > 0;) printed.append(chunk, got);
  EXPECT_EQ(pclose(out), 0) << printed.substr(0, 2000);
  const std::size_t last = printed.rfind("{\"time\"");
  if (last == std::string::npos) return -1;
  return nlohmann::json::parse(printed.substr(last))["hero"]["Score"].get<std::int64_t>();
}
