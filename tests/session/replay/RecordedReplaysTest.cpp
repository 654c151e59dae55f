// Replays the window and the page recorded with an earlier build of the game
// (recorded/) play to the end they came to then: the state that build's runner
// dumped there (NAME.end.json), in every field it had.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/TestGame.h"

namespace {

using namespace test;
using nlohmann::json;

const fs::path kRecorded = HLTAVEC_RECORDED_REPLAYS;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where actual first differs from expected, as a path of keys ("" where it
// does not); a field actual has beside them is no difference.
std::string FirstDifference(const json& expected, const json& actual, const std::string& at = "") {
  if (!expected.is_object()) return expected == actual ? "" : at;
  if (!actual.is_object()) return at;
  for (const auto& [key, value] : expected.items()) {
    if (!actual.contains(key)) return at + "/" + key;
    if (std::string found = FirstDifference(value, actual[key], at + "/" + key); !found.empty())
      return found;
  }
  return "";
}

TEST(RecordedReplays, FieldsAddedSinceAreNoDifference) {
  const json expected = json::parse(R"({"a":1,"b":{"c":[1,2]}})");
  EXPECT_EQ(FirstDifference(expected, json::parse(R"({"a":1,"b":{"c":[1,2],"d":0},"e":3})")), "");
  EXPECT_EQ(FirstDifference(expected, json::parse(R"({"a":1,"b":{"c":[1,3]}})")), "/b/c");
  EXPECT_EQ(FirstDifference(expected, json::parse(R"({"b":{"c":[1,2]}})")), "/a");
  EXPECT_EQ(FirstDifference(expected, json::parse(R"({"a":1,"b":7})")), "/b");
}

TEST(RecordedReplays, PlayToTheEndTheyCameToWhenRecorded) {
  const std::pair<const char*, const char*> cases[] = {
      {"window_save_leave_load",
       "the window: turns, a pause, a save, the window left and come back to, a load"},
      {"window_english_map", "the window in English: a map of the player's opened with F4"},
      {"page_turns_pause", "the page in Czech: turns and a pause"},
      {"page_english_map", "the page in English: a map of the player's from the disk"},
  };
  for (const auto& [name, what] : cases) {
    SCOPED_TRACE(what);
    GameFolder folder;
    fs::copy(fs::path(HLTAVEC_DATA_DIR) / "maps", folder.Path() / "maps",
             fs::copy_options::recursive);
    std::string text = ReadText(kRecorded / (std::string(name) + ".replay"));
    ASSERT_FALSE(text.empty()) << name;
    // The window's replays end with its Quit, after which nothing dumps.
    if (const auto quit = text.find("\nmenu Konec1\n"); quit != std::string::npos)
      text.resize(quit + 1);
    folder.WriteFile("played.replay", text + "dump\n");
    const TRunnerOutcome played = PlayAsTheRunner(folder.Path(), folder.Path() / "played.replay");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const json expected = json::parse(ReadText(kRecorded / (std::string(name) + ".end.json")));
    EXPECT_EQ(FirstDifference(expected, json::parse(played.out)), "") << name;
  }
}

}  // namespace
