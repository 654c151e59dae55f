// Replays: the file's own format, a game recorded on the runner's clock and
// played back, and which replays the folder keeps.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/records/TabulkaNej.h"
#include "session/replay/ReplayFile.h"
#include "session/replay/ReplayFolder.h"
#include "session/replay/ReplayRecorder.h"
#include "session/script/Script.h"
#include "tests/support/RecordedSession.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

TEST(ReplayFile, Base64RoundTripsAndRefusesWhatIsNone) {
  for (const std::string& bytes :
       {std::string(), std::string("a"), std::string("ab"), std::string("abc"), std::string("abcd"),
        std::string("\0\xff\x80 z", 5)}) {
    const std::vector<std::uint8_t> in(bytes.begin(), bytes.end());
    EXPECT_EQ(DecodeBase64(EncodeBase64(in)), in) << EncodeBase64(in);
  }
  EXPECT_EQ(EncodeBase64({'M', 'a', 'n'}), "TWFu");
  for (const std::string& bad :
       {std::string("TWF"), std::string("TW=u"), std::string("TWFu="), std::string("T!Fu"),
        std::string("===="), std::string("TQ==TQ=="), std::string("TW\0u", 4)})
    EXPECT_FALSE(DecodeBase64(bad)) << bad;
}

TEST(ReplayFile, WhatIsNoReplayOrIsDamagedIsRefusedWithItsReason) {
  const std::string good = ReplayHeaderText({"2026-12-15 06:00:00",
                                             "2.2",
                                             "cs",
                                             "maps/level_1.map",
                                             std::vector<std::uint8_t>{1, 2, 3},
                                             std::nullopt,
                                             {}});
  EXPECT_NO_THROW(ParseReplay(good + "wait 5\nkey LEFT\n"));
  // A map opened first of all follows the header at once.
  const TReplay opened = ParseReplay(good + "# map /x/a: b.map: QUJD\nopen /x/a: b.map\n");
  ASSERT_EQ(opened.Maps.size(), 1u);
  EXPECT_EQ(opened.Maps[0].Path, "/x/a: b.map");
  EXPECT_EQ(opened.Maps[0].Bytes, (std::vector<std::uint8_t>{'A', 'B', 'C'}));
  std::string manyMaps = good;
  for (std::size_t n = 0; n <= kReplayMostMaps; ++n) manyMaps += "# map a: QUJD\nopen a\n";
  const struct {
    std::string text;
    const char* says;
  } cases[] = {
      {manyMaps, "line 2009: it opens more than 1000 maps"},
      {"wait 5\nkey LEFT\n", "no replay"},
      {"#!/bin/sh\n", "no replay"},
      {good.substr(0, good.find("# language")) + "# language: de\n", "no language"},
      {std::string(kReplayMark) + "\n# table: ###\n# language: cs\n", "high-score table"},
      {std::string(kReplayMark) + "\n# language: cs\n# saves: QQ\n", "saved games"},
      {good + "menu Open1\n# map /x/a.map: not*base64\nopen /x/a.map\n", "map"},
      {"# Hltavec replay 12\n# language: cs\n", "version"},
      // A map name that leaves its folder, or names none.
      {good + "# map ..: QUJD\nopen ..\n", "line 8: it names a map .."},
      {good + "# map a/../b.map: QUJD\nopen a/../b.map\n", "line 8: it names a map"},
      {good + "# map maps/.: QUJD\nopen maps/.\n", "line 8: it names a map"},
      {good + std::string("# map a\0/b: QUJD\n", 17), "line 8: it names a map"},
      {good.substr(0, good.find("# start map")) + "# start map: ../x.map\n", "line 5: it starts"},
      {std::string(kReplayMark) + "\n# language: cs\n" + std::string(kReplayMostLines, '\n'),
       "more than 4000000 lines"},
  };
  for (const auto& c : cases) {
    try {
      ParseReplay(c.text);
      ADD_FAILURE() << "taken: " << c.text;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
    }
  }
}

// A map is staged by its file name: older replays named it with its folder.
TEST(ReplayFile, ACarriedMapIsTakenByItsFileName) {
  EXPECT_EQ(CarriedMapName("/home/player/maps/my.map"), "my.map");
  EXPECT_EQ(CarriedMapName("my.map"), "my.map");
  EXPECT_EQ(CarriedMapName("/x"), "x");
  const TReplay old =
      ParseReplay(ReplayHeaderText({"d", "v", "cs", "maps/level_1.map", {}, {}, {}}) +
                  "# map /home/p/my.map: QUJD\nopen /home/p/my.map\n");
  ASSERT_EQ(old.Maps.size(), 1u);
  EXPECT_EQ(old.Maps[0].Line, 8u);
}

// A key for the hero reaches the runner's hero as that key, never as a short
// cut or another key of the same digits.
TEST(ReplayRecorder, AHeroKeyLineIsThatKeyForTheHero) {
  for (const TKey key : {TKey(5), vk::Back, TKey(9), vk::Return, vk::Escape, vk::Space, vk::Left,
                         TKey('A'), TKey('Q'), TKey('8'), vk::F1, TKey(vk::F1 + 1),
                         TKey(vk::F1 + 2), TKey(vk::F1 + 3), TKey(200)}) {
    const std::string line = HeroKeyLine(key);
    ASSERT_EQ(line.rfind("key ", 0), 0u) << line;
    TKey parsed = 0;
    TShiftState shift = 0;
    ASSERT_TRUE(headless::ParseKey(line.substr(4), parsed, shift)) << line;
    EXPECT_EQ(parsed, key) << line;
    EXPECT_EQ(FindShortCut(parsed, shift), nullptr) << line;
  }
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The replay, with more lines after it, played by the runner from folder ends
// in the state recorded (its log and the map's path aside).
void ExpectTheRunnerEndsAs(const GameFolder& folder, const fs::path& replay,
                           const std::string& more, nlohmann::ordered_json recorded) {
  std::ofstream(replay, std::ios::app) << more << "dump\n";
  const TRunnerOutcome runner = PlayAsTheRunner(folder.Path(), replay);
  ASSERT_EQ(runner.exitCode, 0) << runner.err;
  auto played = nlohmann::ordered_json::parse(runner.out);
  EXPECT_EQ(AsReplayed(played), AsReplayed(recorded));
}

// A run that only looked (the sound set, a pause, the table) leaves no
// replay; one key played makes it a game worth keeping.
TEST(ReplayRecorder, ARunWithNothingPlayedLeavesNoReplay) {
  for (const bool played : {false, true}) {
    GameFolder folder;
    folder.WriteMap(1, kBox);
    const fs::path replay = folder.Path() / "run.replay";
    {
      RecordedSession session(folder.Path(), replay);
      session.Run({"menu None1", "wait 300", "menu Pause1", "menu abulka1", "ok", "wait 20"});
      if (played) session.Run({"key SPACE"});
      session.recorder.Finish(0);
    }
    EXPECT_EQ(fs::exists(replay), played);
  }
}

// Inputs at odd times, right on a tick, between ticks, during a pause, by key,
// click and controller: the recording, played by the runner, ends in the same
// state, tick for tick.
TEST(ReplayRecorder, ARecordedGamePlaysTheSameInTheRunner) {
  GameFolder folder;
  folder.WriteMap(1, kJunction);
  folder.WriteMap(2, kBox);
  const fs::path replay = folder.Path() / "game.replay";
  nlohmann::ordered_json recorded;
  {
    RecordedSession session(folder.Path(), replay);
    session.Run(
        {"wait 1",       "menu PCspeaker1", "wait 7",        "key RIGHT",     "wait 60",
         "key DOWN",     "wait 113",        "click hero",    "wait 250",      "click cell 3 4",
         "key UP",       "wait 0",          "pad LEFT",      "wait 61",       "key shift+F2",
         "wait 1999",    "pad BACK",        "wait 600",      "pad BACK",      "wait 377",
         "key LEFT",     "wait 1203",       "menu Pause1",   "wait 45",       "menubar open",
         "wait 900",     "menu Pause1",     "wait 30",       "menubar close", "wait 70",
         "menubar open", "wait 700",        "menubar close", "wait 45"});
    recorded = session.Dump();
    session.recorder.Finish(session.Game().Hero.Score);
  }
  const std::string text = ReadText(replay);
  ASSERT_TRUE(IsReplay(text));
  EXPECT_NE(text.find("key shift+113\n"), std::string::npos) << "F2 with Shift is no short cut";
  EXPECT_NE(text.find("menubar open\n"), std::string::npos);
  EXPECT_NE(text.find("menubar close\n"), std::string::npos);
  // The last input's time is the recording's end: the runner waits the rest.
  ExpectTheRunnerEndsAs(folder, replay, "wait 45\n", recorded);
}

// The editor's Play while the game is paused: the opened map runs at once,
// and the replay's lines for it run it the same way in the runner.
TEST(ReplayRecorder, TheEditorsPlayWhilePausedPlaysTheSameInTheRunner) {
  GameFolder folder;
  folder.WriteMap(1, kJunction);
  folder.WriteFile("own.map", MapText(kBox));
  const fs::path replay = folder.Path() / "play.replay";
  nlohmann::ordered_json recorded;
  {
    RecordedSession session(folder.Path(), replay);
    session.Run({"key RIGHT", "wait 300", "key F3", "wait 200"});
    ASSERT_TRUE(
        session.Game().Feed(TInput::Play((folder.Path() / "own.map").string()), session.Now()));
    EXPECT_FALSE(session.Game().Paused);
    session.Run({"wait 700", "key DOWN", "wait 300"});
    recorded = session.Dump();
    session.recorder.Finish(session.Game().Hero.Score);
  }
  ExpectTheRunnerEndsAs(folder, replay, "wait 300\n", recorded);
}

// The table and saves come from the replay, and stay out of the game folder.
TEST(ReplayRunner, TheGameFolderFilesAreNeitherReadNorWritten) {
  GameFolder folder;
  folder.WriteMap(1, kBox);
  const std::string table = folder.ReadFile("sources/HiScore.dat");
  TReplayHeader header{"d", "v", "en", "maps/level_1.map", std::nullopt, std::nullopt, {}};
  folder.WriteFile("none.replay", ReplayHeaderText(header) + "dump\n");
  header.StartMap = "maps/level_9.map";
  folder.WriteFile("nomap.replay", ReplayHeaderText(header) + "dump\n");
  auto run = [&](const char* file) {
    const TRunnerOutcome runner = PlayAsTheRunner(folder.Path(), folder.Path() / file);
    return std::make_tuple(runner.exitCode, runner.out, runner.err);
  };
  auto [code, out, err] = run("none.replay");
  ASSERT_EQ(code, 0) << err;
  // No table in the replay: none in the game either, whatever the folder holds.
  EXPECT_EQ(nlohmann::json::parse(out)["table"]["TopScore"], 0);
  EXPECT_EQ(folder.ReadFile("sources/HiScore.dat"), table);
  std::tie(code, out, err) = run("nomap.replay");
  EXPECT_EQ(code, 3);
  EXPECT_NE(err.find("maps/level_9.map"), std::string::npos) << err;
}

TEST(ReplayFolder, KeepsTheNewestAndThoseOfTheTablesEntries) {
  TempFolder folder;
  const fs::path replays = folder.Path() / "replays", index = folder.Path() / "replays.idx";
  fs::create_directories(replays);
  auto name = [](int n) {
    char text[40];
    std::snprintf(text, sizeof text, "2026-01-01_00-00-%03d.replay", n);
    return std::string(text);
  };
  for (int n = 0; n < 105; ++n) std::ofstream(replays / name(n)) << "# Hltavec replay 1\n";
  std::ofstream(replays / "notes.txt") << "mine";
  folder.WriteFile("HiScore.dat", DefaultTable());
  TTabulkaNej table(folder.Path() / "HiScore.dat");
  ASSERT_TRUE(table.LoadTable());
  const std::string holder = table.jmena()[0];
  const int best = std::stoi(table.score()[0]);
  NoteTableEntry(index, holder, best, replays / name(1));
  NoteTableEntry(index, "Nikdo", 99999, replays / name(2));  // an entry the table lost
  KeepReplays(replays, index, folder.Path() / "HiScore.dat", 100);
  int kept = 0;
  for (int n = 0; n < 105; ++n) kept += fs::exists(replays / name(n));
  EXPECT_EQ(kept, 101);
  EXPECT_TRUE(fs::exists(replays / name(1)));
  EXPECT_FALSE(fs::exists(replays / name(2)));
  EXPECT_TRUE(fs::exists(replays / name(104)));
  EXPECT_TRUE(fs::exists(replays / "notes.txt"));
  EXPECT_EQ(ReplayOfEntry(replays, index, holder, best)->File, replays / name(1));
  EXPECT_FALSE(ReplayOfEntry(replays, index, "Nikdo", 99999));
}

}  // namespace
