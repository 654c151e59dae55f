// Recording a replay: where each game of a run begins, what the replay carries,
// and how its file is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "app/GameFolders.h"
#include "core/files/Files.h"
#include "core/records/HiScoreFile.h"
#include "core/records/SavedGame.h"
#include "core/text/Codepage.h"
#include "core/text/Texts.h"
#include "session/replay/StagedReplay.h"
#include "tests/support/RecordedSession.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

std::vector<std::string> LinesOf(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The runner plays a replay in folder and dumps at its end.
nlohmann::ordered_json PlayedToTheEnd(const fs::path& folder,
                                      const std::vector<std::string>& lines) {
  const fs::path file = folder / "played.replay";
  std::ofstream out(file);
  for (const std::string& line : lines) out << line << "\n";
  out << "dump\n";
  out.close();
  const TRunnerOutcome runner = PlayAsTheRunner(folder, file);
  EXPECT_EQ(runner.exitCode, 0) << runner.err;
  return nlohmann::ordered_json::parse(runner.out);
}

// Every way a game begins gets its marker, and the ways that only look like
// one (a cancelled or refused map, an empty slot, a single Back) get none: the
// lines before each marker leave the runner where the recorded game stood
// just before that game began.
TEST(ReplayMarkers, TheLinesBeforeAGamesMarkerLeaveTheGameJustBeforeIt) {
  GameFolder folder;
  folder.WriteMap(1, kJunction);
  folder.WriteMap(2, kBox);
  folder.WriteFile("other.map", MapText(kBox));
  folder.WriteFile("bad.map", "no map\n");
  const fs::path replay = folder.Path() / "run.replay";
  const struct {
    std::vector<std::string> before;  // none of these starts a game
    std::string starts;
  } steps[] = {
      {{"wait 500", "key RIGHT", "wait 300"}, "menu Nov1"},
      {{"wait 200", "key DOWN", "wait 100", "menu Hra32", "ok", "menu Hra11", "menu Open1",
        "cancel", "menu Open1", "open bad.map", "ok", "wait 40"},
       "menu Open1"},
      {{"wait 90", "pad BACK", "wait 2500", "pad BACK", "wait 700"}, "pad BACK"},
      {{"wait 300"}, "menu Hra12"},
      // The editor's Play, of a map the game refuses and of one it plays, paused.
      {{"wait 200", "menu Pause1", "wait 100"}, "play other.map"},
  };
  std::vector<nlohmann::ordered_json> before;
  {
    RecordedSession session(folder.Path(), replay);
    auto play = [&](const char* map) {
      session.Game().Feed(TInput::Play((folder.Path() / map).string()), session.Now());
    };
    for (const auto& step : steps) {
      session.Run(step.before);
      if (step.starts.rfind("play ", 0) == 0) {
        session.Queue({"ok"});
        play("bad.map");
      }
      before.push_back(session.Dump());
      if (step.starts == "menu Open1")
        session.Run({step.starts, "open other.map"});
      else if (step.starts.rfind("play ", 0) == 0)
        play("other.map");
      else
        session.Run({step.starts});
    }
    session.Run({"wait 100", "key UP"});
    session.recorder.Finish(session.Game().Hero.Score);
    EXPECT_EQ(session.recorder.Game(), int(std::size(steps)) + 1);
  }
  const std::vector<std::string> lines = LinesOf(replay);
  std::vector<std::size_t> markers;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind("# game ", 0) == 0) {
      EXPECT_EQ(lines[i], "# game " + std::to_string(markers.size() + 1));
      markers.push_back(i);
    }
  ASSERT_EQ(markers.size(), std::size(steps) + 1);
  // The first right after the header, before any input.
  EXPECT_EQ(lines[markers[0] - 1].rfind("# saves: ", 0), 0u);
  for (std::size_t n = 1; n < markers.size(); ++n) {
    // A played map's line carries the map on the line before it.
    const std::string& starts = steps[n - 1].starts;
    const bool played = starts.rfind("play ", 0) == 0;
    if (played) {
      EXPECT_EQ(lines[markers[n] + 1].rfind("# map other.map: ", 0), 0u);
    }
    EXPECT_EQ(lines[markers[n] + 1 + played], starts);
    EXPECT_EQ(AsReplayed(
                  PlayedToTheEnd(folder.Path(), {lines.begin(), lines.begin() + long(markers[n])})),
              AsReplayed(before[n - 1]))
        << "before game " << n + 1;
  }
}

// Each kind of input the window and the page feed has a line of its own: the
// recorder writes the input as it came, whatever the game made of it, and the
// runner plays it to the same state, the pause of a window left included.
TEST(ReplayRecorder, EachInputKindWritesItsLineAndPlaysToTheSameState) {
  const struct {
    const char* name;
    std::vector<std::string> lines;  // each ends on a wait of 40
    std::string written;             // a line the replay must hold
    bool pausedOnLeave;
  } cases[] = {
      {"left in play", {"key RIGHT", "wait 300", "leave", "wait 40"}, "leave", true},
      {"left twice",
       {"key RIGHT", "wait 30", "leave", "wait 90", "leave", "wait 40"},
       "leave",
       true},
      {"left while getting ready",
       {"wait 100", "leave", "wait 9", "key RIGHT", "wait 40"},
       "leave",
       false},
      {"left then resumed",
       {"key RIGHT", "wait 60", "leave", "wait 9", "menu Pause1", "wait 40"},
       "leave",
       false},
      {"clicks on the strip and the board",
       {"key RIGHT", "wait 50", "click at 10 10", "wait 7", "click at 301 250", "wait 40"},
       "click at 301 250",
       false},
      {"pad gone in play", {"key RIGHT", "wait 300", "pad gone", "wait 40"}, "pad gone", false},
      {"pad gone when paused",
       {"key RIGHT", "menu Pause1", "wait 30", "pad gone", "wait 40"},
       "pad gone",
       false},
      {"pad gone under a window",
       {"key RIGHT", "wait 30", "menu About1", "pad gone", "ok", "wait 40"},
       "pad gone",
       false},
      {"played map",
       {"key RIGHT", "wait 200", "play other.map", "wait 300", "key DOWN", "wait 40"},
       "play ",
       false},
      {"refused map",
       {"key RIGHT", "wait 100", "play bad.map", "wait 50", "ok", "wait 40"},
       "play ",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameFolder folder;
    folder.WriteMap(1, kJunction);
    folder.WriteFile("other.map", MapText(kBox));
    folder.WriteFile("bad.map", "no map\n");
    const fs::path replay = folder.Path() / "run.replay";
    nlohmann::ordered_json recorded;
    {
      RecordedSession session(folder.Path(), replay);
      session.Run(c.lines);
      recorded = session.Dump();
      session.recorder.Finish(1);
    }
    EXPECT_EQ(recorded["window"]["PausedOnLeave"], c.pausedOnLeave);
    std::vector<std::string> lines = LinesOf(replay);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.rfind(c.written, 0) == 0;
    }));
    for (const std::string& line : lines) EXPECT_NE(line, "menu Open1");
    lines.push_back("wait 40");
    EXPECT_EQ(AsReplayed(PlayedToTheEnd(folder.Path(), lines)), AsReplayed(recorded));
  }
}

// Replays written before leave and play had their lines wrote menu Pause1 for a
// window left in play, and menu Open1 with open for the editor's Play: they
// still play to the same end, only not paused on leaving.
TEST(ReplayRecorder, TheOlderLinesOfALeaveAndAPlayStillPlayToTheSameEnd) {
  GameFolder folder;
  folder.WriteMap(1, kJunction);
  folder.WriteFile("other.map", MapText(kBox));
  const fs::path replay = folder.Path() / "run.replay";
  {
    RecordedSession session(folder.Path(), replay);
    session.Run({"key RIGHT", "wait 130", "play other.map", "wait 250", "key DOWN", "wait 90",
                 "leave", "wait 40"});
    session.recorder.Finish(1);
  }
  const std::vector<std::string> lines = LinesOf(replay);
  std::vector<std::string> older;
  for (const std::string& line : lines)
    if (line == "leave") {
      older.push_back("menu Pause1");
    } else if (line.rfind("play ", 0) == 0) {
      ASSERT_EQ(older.back().rfind("# map ", 0), 0u);
      older.insert(older.end() - 1, "menu Open1");
      older.push_back("open " + line.substr(5));
    } else {
      older.push_back(line);
    }
  nlohmann::ordered_json now = AsReplayed(PlayedToTheEnd(folder.Path(), lines));
  nlohmann::ordered_json before = AsReplayed(PlayedToTheEnd(folder.Path(), older));
  EXPECT_EQ(now["window"]["PausedOnLeave"], true);
  EXPECT_EQ(before["window"]["PausedOnLeave"], false);
  EXPECT_EQ(now["world"]["Level"], -1);
  now["window"].erase("PausedOnLeave");
  before["window"].erase("PausedOnLeave");
  EXPECT_EQ(before, now);
}

// The strip's record holder, whom a replay may name otherwise.
TImage BesideHolder(TImage image) {
  for (int y = 6; y < 31; ++y)
    for (int x = 6; x < 121; ++x) image.Line(y)[x] = 0;
  return image;
}

// A game on a map opened from a folder of the player's, from a saved game of
// such a map, with a table full of other people's names: the replay names
// neither the folder nor the people, keeps the scores and the name of the
// entry played here, and plays the same, to the same picture.
TEST(ReplayPrivacy, AReplayCarriesNoFolderAndNoOtherPlayersName) {
  GameFolder folder;
  folder.WriteMap(1, kJunction);
  const fs::path mine = folder.Path() / "home/alice/maps/mine.map";
  folder.WriteFile("home/alice/maps/mine.map", MapText(kBox));
  folder.WriteFile("sources/replays.idx", "80\tHrac3\told.replay\t1\n");
  {
    HeadlessSession saving(folder.Path());
    saving.Run(
        {"menu Open1", "open " + mine.string(), "wait 300", "key LEFT", "wait 200", "menu Hra11"});
  }
  const fs::path replay = folder.Path() / "private.replay";
  nlohmann::ordered_json recorded;
  TImage picture;
  {
    RecordedSession session(folder.Path(), replay);
    session.Run({"wait 400", "key RIGHT", "wait 300", "menu Open1", "open " + mine.string(),
                 "wait 500", "key DOWN", "wait 250", "menu Hra12", "wait 700", "key UP"});
    recorded = session.Dump();
    picture = session.Shot();
    session.recorder.Finish(session.Game().Hero.Score);
  }
  const std::string text = folder.ReadFile("private.replay");
  EXPECT_EQ(text.find(folder.Path().string()), std::string::npos);
  EXPECT_EQ(text.find("alice"), std::string::npos);
  EXPECT_NE(text.find("\nopen mine.map\n"), std::string::npos);
  const TReplay parsed = ParseReplay(text);
  ASSERT_TRUE(parsed.Header.Table && parsed.Header.Saves);
  const std::vector<HiScoreEntry> table = ParseHiScores(*parsed.Header.Table);
  ASSERT_EQ(table.size(), 10u);
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].Score, std::to_string(100 - 10 * i));
    EXPECT_EQ(Cp1250ToUtf8(table[i].Name), i == 2 ? "Hrac3" : "Hráč " + std::to_string(i + 1));
  }
  const std::vector<std::uint8_t>& saves = *parsed.Header.Saves;
  ASSERT_GE(saves.size(), kSavedGameSize);
  const auto saved = DecodeSavedGame(saves.data());
  ASSERT_TRUE(std::holds_alternative<TSavedGame>(saved));
  EXPECT_EQ(std::get<TSavedGame>(saved).MapName, "mine.map");
  const std::string bytes(saves.begin(), saves.end());
  EXPECT_EQ(bytes.find("alice"), std::string::npos);

  // The runner plays it to the same state but for the names; the same session
  // on what the replay carries paints the same picture but for the holder.
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  fs::remove(mine);
  EXPECT_EQ(AsReplayed(PlayedToTheEnd(folder.Path(), lines)), AsReplayed(recorded));
  TStagedReplay staged(text, PathsIn({false, folder.Path(), {}}));
  HeadlessSession watched(staged.Paths());
  watched.Run(staged.Lines());
  EXPECT_EQ(watched.Dump()["window"]["HiScorer"], "Hráč 1");
  EXPECT_TRUE(BesideHolder(watched.Shot()) == BesideHolder(picture));
}

// A disk that fills up while the game is recorded, at the header, at the
// first line, in the middle of one: the game plays on as it would unrecorded,
// the player is told once, and the replay is whole lines of the game or none.
TEST(ReplayRecorder, AFullDiskEndsTheReplayNotTheGame) {
  struct Roomy {
    ~Roomy() { SimulateFullDiskAfter(std::nullopt); }
  } roomy;
  GameFolder folder;
  folder.WriteMap(1, kJunction);
  const std::vector<std::string> script = {"wait 400", "key RIGHT",   "wait 300", "key DOWN",
                                           "wait 200", "menu Pause1", "wait 50",  "menu Pause1",
                                           "wait 500", "key UP"};
  const fs::path replay = folder.Path() / "full.replay";
  nlohmann::ordered_json unrecorded;
  std::vector<std::string> whole;
  {
    RecordedSession session(folder.Path(), replay);
    session.Run(script);
    unrecorded = session.Dump();
    session.recorder.Finish(1);
    whole = LinesOf(replay);
    fs::remove(replay);
  }
  std::size_t header = 0;
  for (std::size_t i = 0; i < whole.size() && whole[i].rfind("# ", 0) == 0; ++i)
    header += whole[i].size() + 1;
  for (const std::size_t room : {std::size_t(0), header - 3, header + 4, header + 40}) {
    SimulateFullDiskAfter(room);
    if (room < header) {
      EXPECT_THROW(RecordedSession(folder.Path(), replay), EInOutError) << room;
      HeadlessSession session(folder.Path());
      session.Run({});
      try {
        RecordNewGame(folder.Path() / "replays", session.Game(), session.Clock(), "test");
        ADD_FAILURE() << "recorded on a full disk";
      } catch (const EInOutError& error) {
        EXPECT_EQ(error.Message().Czech(),
                  TText(texts::kReplayNotWritten, {texts::kDiskFull}).Czech());
      }
      EXPECT_FALSE(fs::exists(replay)) << room;
      EXPECT_TRUE(fs::is_empty(folder.Path() / "replays")) << room;
      continue;
    }
    std::vector<std::string> told;
    {
      RecordedSession session(folder.Path(), replay);
      session.recorder.Lost = [&](const TText& why) { told.push_back(why.Czech()); };
      session.Run(script);
      EXPECT_EQ(session.Dump(), unrecorded) << room;
      session.recorder.Finish(1);
    }
    EXPECT_EQ(told,
              std::vector<std::string>{TText(texts::kReplayNotWritten, {texts::kDiskFull}).Czech()})
        << room;
    if (!fs::exists(replay)) {
      EXPECT_EQ(room, header + 4) << "a replay of more than its header removed";
      continue;
    }
    const std::string text = folder.ReadFile("full.replay");
    EXPECT_LE(text.size(), room);
    EXPECT_EQ(text.back(), '\n');
    const std::vector<std::string> kept = LinesOf(replay);
    ASSERT_GT(kept.size(), 8u);
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), whole.begin())) << "not the game's lines";
    fs::remove(replay);
  }
}

// Run by the test below under a tracer: a game recorded up to a record that
// the index names, and a next game.
TEST(ReplayWriteOrder, DISABLED_RecordForTheTrace) {
  const char* folder = std::getenv("HLTAVEC_TRACED_FOLDER");
  if (!folder) GTEST_SKIP();
  RecordedSession session(folder, fs::path(folder) / "replays/traced.replay",
                          fs::path(folder) / "sources/replays.idx");
  session.Run({"wait 300", "key RIGHT", "wait 200"});
  session.recorder.FileWritten(kTableFileName);
  session.Run({"wait 100", "menu Nov1", "wait 100", "key LEFT"});
  session.recorder.Finish(0);
}

// The replay reaches the disk, and its name in the folder, before the index
// names it: after a power cut the index never names an empty or cut replay.
// It is synced again as a game ends (the next begins) and at the close.
TEST(ReplayWriteOrder, TheReplayIsSyncedBeforeTheIndexNamesIt) {
  if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  GameFolder folder;
  folder.WriteMap(1, kBox);
  fs::create_directories(folder.Path() / "replays");
  const fs::path trace = folder.Path() / "trace";
  const std::string command =
      "cd '" + folder.Path().string() + "' && HLTAVEC_TRACED_FOLDER='" + folder.Path().string() +
      "' strace -f -qq -o '" + trace.string() +
      "' -e trace=openat,fsync,fdatasync,rename,renameat,renameat2 " +
      "env ASAN_OPTIONS=detect_leaks=0 '" + fs::read_symlink("/proc/self/exe").string() +
      "' --gtest_also_run_disabled_tests --gtest_filter=ReplayWriteOrder.DISABLED_RecordForTheTrace"
      " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ASSERT_TRUE(fs::exists(folder.Path() / "replays/traced.replay"));

  const std::vector<std::string> lines = LinesOf(trace);
  const std::regex opened(R"re(openat\(.*/replays/traced\.replay".*O_CREAT.*= (\d+))re");
  const std::regex folderOpened(R"re(openat\(.*/replays".*O_DIRECTORY.*= (\d+))re");
  const std::regex indexNamed(R"re(rename.*\.replays\.idx\..*"[^"]*/sources/replays\.idx")re");
  std::string fd, folderFd;
  std::size_t created = 0, named = 0, folderSynced = 0;
  std::vector<std::size_t> synced;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::smatch m;
    if (fd.empty() && std::regex_search(lines[i], m, opened)) {
      fd = m[1];
      created = i;
    } else if (created && std::regex_search(lines[i], m, folderOpened)) {
      folderFd = m[1];
    } else if (!folderFd.empty() && !folderSynced &&
               lines[i].find("fsync(" + folderFd + ")") != std::string::npos) {
      folderSynced = i;
    } else if (!fd.empty() && lines[i].find("fsync(" + fd + ")") != std::string::npos) {
      synced.push_back(i);
    } else if (std::regex_search(lines[i], indexNamed)) {
      named = i;
    }
  }
  ASSERT_GT(created, 0u) << "no replay made";
  ASSERT_GT(named, 0u) << "the index never named it";
  ASSERT_FALSE(synced.empty()) << "the replay is never synced";
  EXPECT_LT(synced.front(), named) << "named before the replay was synced";
  EXPECT_GT(folderSynced, created) << "the replay's name is never synced";
  EXPECT_LT(folderSynced, named) << "named before the replay's name was synced";
  EXPECT_GE(synced.size(), 3u) << "not synced at the next game and at the close";
}

}  // namespace
