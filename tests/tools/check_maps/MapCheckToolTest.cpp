// The map checker as a tool: its output and exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "tests/support/TestGame.h"

namespace {

using namespace test;

struct Ran {
  int status;
  std::string out;
};

Ran RunChecker(const std::string& arguments) {
  Ran ran{-1, {}};
  FILE* pipe = popen((std::string(HLTAVEC_CHECK_MAPS) + " " + arguments + " 2>&1").c_str(), "r");
  if (!pipe) return ran;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) ran.out.append(buffer, n);
  const int status = pclose(pipe);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

TEST(MapCheckerTool, PassesWarningsAndFailsErrorsWithTheGamesWords) {
  TempFolder folder;
  folder.WriteFile("ok/level_2.map", MapText(WithCell(Corridor(), 4, 23, 'D')));
  folder.WriteFile("ok/level_10.map", MapText(Corridor()));
  Ran ran = RunChecker((folder.Path() / "ok").string());
  EXPECT_EQ(ran.status, 0) << ran.out;
  EXPECT_EQ(
      ran.out,
      (folder.Path() / "ok/level_2.map").generic_string() +
          ": Varování: robotů (R) je 3 ze čtyř. Ostatní začnou tam, kde začínali naposledy; dokud "
          "je žádná mapa nepostavila, stojí v levém horním rohu.\n"
          "2 passed, 0 failed\n");

  folder.WriteFile("bad.map", MapText(WithCell(Corridor(), 4, 10, 'x')));
  ran = RunChecker("--lang en " + (folder.Path() / "bad.map").string() + " " +
                   (folder.Path() / "ok").string());
  EXPECT_EQ(ran.status, 1) << ran.out;
  EXPECT_NE(ran.out.find("bad.map: character 'x'"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("2 passed, 1 failed"), std::string::npos) << ran.out;

  EXPECT_EQ(RunChecker("--bogus").status, 2);
  EXPECT_EQ(RunChecker((folder.Path() / "missing.map").string()).status, 1);
}

}  // namespace
