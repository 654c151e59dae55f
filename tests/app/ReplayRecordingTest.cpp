// Recording a replay: where each game of a run begins, what the replay carries,
// and how its file is written.
#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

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
  QProcess runner;
  runner.setWorkingDirectory(QString::fromStdString(folder.string()));
  runner.start(HLTAVEC_HEADLESS, {"--exe-dir", QString::fromStdString(folder.string()),
                                  QString::fromStdString(file.string())});
  EXPECT_TRUE(runner.waitForFinished(60000));
  EXPECT_EQ(runner.exitCode(), 0) << runner.readAllStandardError().toStdString();
  auto state = nlohmann::ordered_json::parse(runner.readAllStandardOutput().toStdString());
  // Where the map was read from, and the log of the whole run, differ by design.
  state.erase("log");
  state["world"].erase("MapFile");
  return state;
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
  };
  std::vector<nlohmann::ordered_json> before;
  {
    RecordedSession session(folder.Path(), replay);
    for (const auto& step : steps) {
      session.Run(step.before);
      before.push_back(session.Dump());
      if (step.starts == "menu Open1")
        session.Run({step.starts, "open other.map"});
      else
        session.Run({step.starts});
    }
    session.Run({"wait 100", "key UP"});
    session.recorder.Finish(session.Game().Hero.Score);
    EXPECT_EQ(session.recorder.Game(), 5);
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
    EXPECT_EQ(lines[markers[n] + 1], steps[n - 1].starts);
    before[n - 1].erase("log");
    before[n - 1]["world"].erase("MapFile");
    EXPECT_EQ(PlayedToTheEnd(folder.Path(), {lines.begin(), lines.begin() + long(markers[n])}),
              before[n - 1])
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
    recorded.erase("log");
    recorded["world"].erase("MapFile");
    EXPECT_EQ(PlayedToTheEnd(folder.Path(), lines), recorded);
  }
}

// A map played from the editor starts a game: its marker stands before the
// map the line carries, and the lines before it leave the game just before.
TEST(ReplayMarkers, APlayedMapStartsAGame) {
  GameFolder folder;
  folder.WriteMap(1, kJunction);
  folder.WriteFile("other.map", MapText(kBox));
  const fs::path replay = folder.Path() / "run.replay";
  nlohmann::ordered_json before;
  {
    RecordedSession session(folder.Path(), replay);
    session.Run({"key RIGHT", "wait 250"});
    before = session.Dump();
    session.Run({"play other.map", "wait 100", "key UP"});
    session.recorder.Finish(1);
    EXPECT_EQ(session.recorder.Game(), 2);
  }
  const std::vector<std::string> lines = LinesOf(replay);
  const auto marker = std::find(lines.begin(), lines.end(), "# game 2");
  ASSERT_NE(marker, lines.end());
  ASSERT_GE(lines.end() - marker, 3);
  EXPECT_EQ(marker[1].rfind("# map ", 0), 0u) << marker[1];
  EXPECT_EQ(marker[2].rfind("play ", 0), 0u) << marker[2];
  before.erase("log");
  before["world"].erase("MapFile");
  EXPECT_EQ(PlayedToTheEnd(folder.Path(), {lines.begin(), marker}), before);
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
  nlohmann::ordered_json now = PlayedToTheEnd(folder.Path(), lines);
  nlohmann::ordered_json before = PlayedToTheEnd(folder.Path(), older);
  EXPECT_EQ(now["window"]["PausedOnLeave"], true);
  EXPECT_EQ(before["window"]["PausedOnLeave"], false);
  EXPECT_EQ(now["world"]["Level"], -1);
  now["window"].erase("PausedOnLeave");
  before["window"].erase("PausedOnLeave");
  EXPECT_EQ(before, now);
}

}  // namespace
