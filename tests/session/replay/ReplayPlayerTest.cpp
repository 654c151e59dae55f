// Watching a replay on a host of the test's own: its length and position, a
// seek landing where the runner playing the same lines lands, and one game of
// a run saved as a replay that plays the same alone.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "core/Errors.h"
#include "session/replay/GameOfReplay.h"
#include "session/replay/ReplayFile.h"
#include "session/replay/ReplayPlayer.h"
#include "session/replay/StagedReplay.h"
#include "tests/support/Maps.h"
#include "tests/support/RecordedSession.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

// Three games: the first saved early and lost to the robots with a record,
// whose name entry and table open in the middle of a wait; the second a new
// game with the sound changed; the third loads what the first saved.
const std::vector<std::string> kRun = {
    "# game 1", "menu SoundBlaster1", "wait 40",    "key RIGHT", "wait 900",   "key DOWN",
    "wait 700", "menu Hra11",         "wait 300",   "key RIGHT", "wait 45000", "type Ann",
    "ok",       "wait 500",           "ok",         "wait 1000", "# game 2",   "menu Nov1",
    "wait 40",  "key DOWN",           "wait 1500",  "key RIGHT", "wait 800",   "menu PCspeaker1",
    "wait 600", "# game 3",           "menu Hra12", "wait 500",  "key UP",     "wait 900"};

std::int64_t kRunLength =
    40 + 900 + 700 + 300 + 45000 + 500 + 1000 + 40 + 1500 + 800 + 600 + 500 + 900;

class ReplayPlayerTest : public ::testing::Test {
 public:
  void SetUp() override {
    folder_.WriteMap(1, kBox);
    const std::string table = folder_.ReadFile(kTableFileName);
    text_ = ReplayHeaderText({"2026-12-15 06:00:00",
                              "test",
                              "cs",
                              "maps/level_1.map",
                              std::vector<std::uint8_t>(table.begin(), table.end()),
                              std::nullopt,
                              {}});
    for (const std::string& line : kRun) text_ += line + "\n";
    paths_ = {folder_.Path(), {}, {}, {}};
  }

  // A look of the window's timer, 50 ms after the last.
  void Look(TReplayPlayer& player) {
    wall_ += 50;
    player.Pump();
  }

  std::unique_ptr<TReplayPlayer> Player() {
    TReplayPlayer::THost host;
    host.WallMs = [this] { return wall_; };
    // A frame of the window's loop while the replay's game waits in a window.
    host.Frame = [this] {
      wall_ += 50;
      if (frame_) frame_();
    };
    host.Sound = [this](TSound) { ++sounds_; };
    return std::make_unique<TReplayPlayer>(text_, "run", paths_, std::move(host));
  }

  // What the runner comes to playing the replay's first lines, and a wait of
  // more (none for -1).
  struct TReference {
    nlohmann::ordered_json State;
    std::vector<std::uint32_t> Picture;
  };
  TReference Runner(std::size_t lines, std::int64_t more = -1) {
    TStagedReplay staged(text_, paths_);
    std::vector<std::string> run(staged.Lines().begin(),
                                 staged.Lines().begin() + std::ptrdiff_t(lines));
    if (more >= 0) run.push_back("wait " + std::to_string(more));
    HeadlessSession session(staged.Paths());
    session.Run(run);
    return {State(session), session.Shot().Pixels};
  }

  static nlohmann::ordered_json State(HeadlessSession& session) {
    nlohmann::ordered_json state = session.Dump();
    state.erase("log");
    return state;
  }

  // The line of the staged replay where game n begins.
  std::size_t GameLine(int game) {
    TStagedReplay staged(text_, paths_);
    return GameLines(staged.Lines()).at(std::size_t(game - 1));
  }

  // The replay's lines up to game time `at` (in a wait with no window open),
  // and how much of the wait that reaches it: for Runner.
  std::pair<std::size_t, std::int64_t> LinesTo(std::int64_t at) {
    TStagedReplay staged(text_, paths_);
    const auto& lines = staged.Lines();
    std::int64_t time = 0;
    for (std::size_t n = 0; n < lines.size(); ++n)
      if (lines[n].rfind("wait ", 0) == 0) {
        const std::int64_t span = std::stoll(lines[n].substr(5));
        if (time + span >= at) return {n, at - time};
        time += span;
      }
    return {lines.size(), -1};
  }

  GameFolder folder_;
  std::string text_;
  TGamePaths paths_;
  double wall_ = 0;
  std::function<void()> frame_;
  int sounds_ = 0;  // heard where the replay is watched
};

TEST(GameTimeShown, MinutesAndSecondsThenHours) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0:00"}, {999, "0:00"}, {83000, "1:23"}, {605000, "10:05"}, {3723000, "1:02:03"}};
  for (const auto& [ms, shown] : cases) EXPECT_EQ(GameTimeShown(ms), shown) << ms;
}

TEST_F(ReplayPlayerTest, KnowsItsLengthAndWhereItIs) {
  auto player = Player();
  EXPECT_EQ(player->Length(), kRunLength);
  EXPECT_EQ(player->Position(), 0);
  EXPECT_EQ(player->Games(), 3);
  EXPECT_EQ(player->GameNow(), 1);
  EXPECT_NE(player->State().Czech().find("0:00 / 0:52"), std::string::npos)
      << player->State().Czech();
  for (int look = 0; look < 10; ++look) Look(*player);
  EXPECT_EQ(player->Position(), 500);  // ten looks of 50 ms at 1×
  EXPECT_EQ(sounds_, 1) << "a dot eaten at 340 ms";
  sounds_ = 0;
  player->SeekNextGame();
  EXPECT_EQ(player->GameNow(), 2);
  player->SeekNextGame();
  EXPECT_EQ(player->GameNow(), 3);
  player->SeekNextGame();  // from the last game: to the end
  EXPECT_TRUE(player->Ended());
  // The dots eaten and the lives lost on the way came all at once: unheard.
  EXPECT_EQ(sounds_, 0);
  EXPECT_EQ(player->Position(), kRunLength);
  EXPECT_NE(player->State().Czech().find("0:52 / 0:52"), std::string::npos);
}

// The host's clock paces it: each speed lets its share of a look pass (the
// index held to the four there are), a pause lets none, and a step goes to the
// clock's next event and no further.
TEST_F(ReplayPlayerTest, SpeedsPauseAndStepOnTheHostsClock) {
  auto player = Player();
  Look(*player);
  const std::pair<int, std::int64_t> speeds[] = {{0, 25},  {1, 50},  {2, 100},
                                                 {3, 200}, {-1, 25}, {9, 200}};
  for (const auto& [index, perLook] : speeds) {
    player->SetSpeed(index);
    const std::int64_t before = player->Now();
    Look(*player);
    EXPECT_EQ(player->Now() - before, perLook) << index;
  }
  player->TogglePause();
  const std::int64_t paused = player->Now();
  for (int look = 0; look < 5; ++look) Look(*player);
  EXPECT_EQ(player->Now(), paused);
  EXPECT_NE(player->State().Czech().find("pozastaven"), std::string::npos)
      << player->State().Czech();
  for (int step = 0; step < 3; ++step) {
    const auto due = player->NextEvent();
    ASSERT_TRUE(due);
    player->Step();
    player->Pump();
    EXPECT_EQ(player->Now(), *due);
    EXPECT_TRUE(player->Paused());
  }
}

// A line the replay's game cannot take stops the replay there, and the state
// line says which.
TEST_F(ReplayPlayerTest, ALineItsGameRefusesStopsItThere) {
  text_ += "ok\nwait 5000\n";
  auto player = Player();
  player->SeekEnd();
  ASSERT_FALSE(player->Problem().Empty());
  EXPECT_NE(player->State().Czech().find("line " + std::to_string(kRun.size() + 8)),
            std::string::npos)
      << player->State().Czech();
  EXPECT_EQ(player->Position(), kRunLength);
}

// Leaving from inside one of the replay's windows ends the host's look at once.
TEST_F(ReplayPlayerTest, LeavingFromInsideAReplaysWindow) {
  auto player = Player();
  int frames = 0;
  frame_ = [&] {
    ++frames;
    player->Leave();
  };
  player->SeekTo(43000);
  for (int look = 0; look < 200 && !player->Leaving(); ++look) Look(*player);
  ASSERT_TRUE(player->Leaving());
  EXPECT_FALSE(player->Busy());
  EXPECT_EQ(frames, 1);
}

// Each seek, from the start or from part way in, playing or paused, lands on
// the runner's state and picture at the same place.
TEST_F(ReplayPlayerTest, ASeekLandsWhereTheRunnerDoes) {
  struct TCase {
    const char* what;
    std::int64_t playedFirst;  // virtual ms played at 1× before the seek
    bool paused;
    std::function<void(TReplayPlayer&)> seek;
    std::function<TReference()> reference;
  };
  const TCase cases[] = {
      {"game 2", 0, false, [](TReplayPlayer& p) { p.SeekToGame(2); },
       [&] { return Runner(GameLine(2)); }},
      {"game 3 while paused", 1000, true, [](TReplayPlayer& p) { p.SeekToGame(3); },
       [&] { return Runner(GameLine(3)); }},
      {"next game", 1000, false, [](TReplayPlayer& p) { p.SeekNextGame(); },
       [&] { return Runner(GameLine(2)); }},
      {"next game from the wait before it", 0, false,
       [](TReplayPlayer& p) {
         p.SeekTo(48000);
         EXPECT_EQ(p.GameNow(), 1);
         p.SeekNextGame();
       },
       [&] { return Runner(GameLine(2)); }},
      {"the game begun from the wait before it", 0, false,
       [](TReplayPlayer& p) {
         p.SeekTo(48000);
         p.SeekToGame(2);
       },
       [&] { return Runner(GameLine(2)); }},
      {"ten seconds ahead", 1000, false, [](TReplayPlayer& p) { p.SeekTo(p.Position() + 10000); },
       [&] {
         const auto [lines, more] = LinesTo(11000);
         return Runner(lines, more);
       }},
      {"a time in game 2", 0, false, [](TReplayPlayer& p) { p.SeekTo(49000); },
       [&] {
         const auto [lines, more] = LinesTo(49000);
         return Runner(lines, more);
       }},
      {"the end", 500, false, [](TReplayPlayer& p) { p.SeekEnd(); },
       [&] { return Runner(kRun.size() + 7); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto player = Player();
    for (std::int64_t played = 0; played < c.playedFirst; played += 50) Look(*player);
    ASSERT_EQ(player->Position(), c.playedFirst);
    if (c.paused) player->TogglePause();
    c.seek(*player);
    const TReference expected = c.reference();
    EXPECT_EQ(State(player->Session()), expected.State);
    EXPECT_TRUE(player->Session().Shot().Pixels == expected.Picture);
    EXPECT_EQ(player->Paused(), c.paused);
    // Paced again from there: a look of 50 ms plays 50 ms, or nothing paused.
    const std::int64_t landed = player->Position();
    Look(*player);
    if (!player->Ended()) {
      EXPECT_EQ(player->Position() - landed, c.paused ? 0 : 50);
    }
  }
}

// From inside the table that the record opened in the middle of a wait, a seek
// to the next game answers it as the replay does and lands where the runner does.
TEST_F(ReplayPlayerTest, ASeekFromInsideAReplaysWindow) {
  auto player = Player();
  bool inside = false;
  frame_ = [&] {
    if (inside) return;
    inside = true;
    EXPECT_TRUE(player->Busy());
    EXPECT_EQ(player->Session().TopModal()->Kind, "TabulkaNej");
    player->SeekNextGame();
  };
  player->SeekTo(43000);
  for (int look = 0; look < 200 && !inside; ++look) Look(*player);
  ASSERT_TRUE(inside);
  const TReference expected = Runner(GameLine(2));
  EXPECT_EQ(State(player->Session()), expected.State);
  EXPECT_TRUE(player->Session().Shot().Pixels == expected.Picture);
  EXPECT_EQ(player->GameNow(), 2);
}

// Played at its pace to the end, the replay comes to the runner's state: the
// windows that open in the middle of a wait take the lines after it.
TEST_F(ReplayPlayerTest, PacedToTheEndItEndsAsTheRunnerDoes) {
  auto player = Player();
  player->SetSpeed(3);
  for (int look = 0; look < 5000 && !player->Ended(); ++look) Look(*player);
  ASSERT_TRUE(player->Ended());
  EXPECT_EQ(player->Position(), kRunLength);
  const TReference expected = Runner(kRun.size() + 7);
  EXPECT_EQ(State(player->Session()), expected.State);
}

// Each game of the run in text_, saved as a replay of its own and played alone
// by the runner, ends where the whole replay is at that game's end.
// refused: a game that goes on from what the one before left, which is
// refused rather than saved to play otherwise.
void ExpectEachGamePlaysTheSameAlone(ReplayPlayerTest& test, int games,
                                     const std::set<int>& refused = {});

// Nobody dumps a watched replay: its dump lines and its log are not kept.
TEST_F(ReplayPlayerTest, KeepsNoDumpNorLog) {
  for (int n = 0; n < 50; ++n) text_ += "dump\nwait 60\n";
  auto player = Player();
  player->SeekEnd();
  ASSERT_TRUE(player->Ended());
  EXPECT_TRUE(player->Session().Dumps().empty());
  EXPECT_EQ(player->Session().LoggedEvents(), 0u);
  EXPECT_TRUE(player->Session().Dump()["log"].empty());
}

TEST_F(ReplayPlayerTest, EachGameSavedAlonePlaysTheSame) {
  ExpectEachGamePlaysTheSameAlone(*this, 3);
  EXPECT_THROW(ReplayOfGame(text_, 4, paths_), EGameError);
  EXPECT_THROW(ReplayOfGame(text_, 0, paths_), EGameError);
  // A replay from before the games were marked says so.
  std::string unmarked;
  for (std::size_t at = 0, end; at < text_.size(); at = end + 1) {
    end = text_.find('\n', at);
    const std::string line = text_.substr(at, end - at);
    if (line.rfind("# game ", 0) != 0) unmarked += line + "\n";
  }
  try {
    ReplayOfGame(unmarked, 1, paths_);
    ADD_FAILURE() << "saved";
  } catch (const EGameError& error) {
    EXPECT_EQ(error.Message().Czech(),
              "záznam neoznačuje, kde začínají jeho hry (je ze starší verze)");
  }
}

// A run as the recorder writes it, with every way a game begins (a new game
// after a record, a map opened with F4, Back twice on the controller, a load):
// the first three, saved alone, play as they did in the run. The later ones
// begin in the middle of play after a load: the board keeps what the load left
// where the next maps have walls, and the robots the picture of their last
// step, which no replay of such a game alone would have. Those are refused
// with the reason rather than saved to play otherwise.
TEST_F(ReplayPlayerTest, EachGameOfARecordedRunPlaysTheSameAlone) {
  folder_.WriteFile("other.map", MapText(kJunction));
  const fs::path replay = folder_.Path() / "recorded.replay";
  {
    RecordedSession session(folder_.Path(), replay);
    std::vector<std::string> lines;
    for (const std::string& line : kRun)
      if (line.rfind("# game ", 0) != 0) lines.push_back(line);
    for (const char* line : {"wait 300", "menu Open1", "open other.map", "wait 400", "key LEFT",
                             "wait 90", "pad BACK", "wait 700", "pad BACK", "wait 500", "key DOWN",
                             "wait 300", "menu Hra12", "wait 250", "key UP", "wait 400"})
      lines.push_back(line);
    session.Run(lines);
    session.recorder.Finish(session.Game().Hero.Score);
  }
  std::ifstream in(replay);
  text_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  ExpectEachGamePlaysTheSameAlone(*this, 6, {4, 5, 6});
}

void ExpectEachGamePlaysTheSameAlone(ReplayPlayerTest& test, int games,
                                     const std::set<int>& refused) {
  TStagedReplay staged(test.text_, test.paths_);
  const std::size_t lines = staged.Lines().size();
  ASSERT_EQ(GameLines(staged.Lines()).size(), std::size_t(games));
  for (int game = 1; game <= games; ++game) {
    SCOPED_TRACE(game);
    if (refused.count(game)) {
      EXPECT_THROW(ReplayOfGame(test.text_, game, test.paths_), EGameError);
      continue;
    }
    const std::string alone = ReplayOfGame(test.text_, game, test.paths_);
    ASSERT_TRUE(IsReplay(alone));
    EXPECT_EQ(alone.find("# game 2"), std::string::npos) << "only one game";
    const fs::path file = test.folder_.Path() / ("game" + std::to_string(game) + ".replay");
    std::ofstream(file) << alone << "dump\n";
    const TRunnerOutcome runner = PlayAsTheRunner(test.folder_.Path(), file);
    ASSERT_EQ(runner.exitCode, 0) << runner.err;
    auto played = nlohmann::ordered_json::parse(runner.out);
    ReplayPlayerTest::TReference whole =
        test.Runner(game < games ? test.GameLine(game + 1) : lines);
    // Game time counts from the replay's start; the name typed in an earlier
    // game is offered by no later one here; a map opened has its own path.
    for (auto* state : {&played, &whole.State}) {
      state->erase("time");
      state->erase("log");
      (*state)["table"].erase("MyName");
      (*state)["world"].erase("MapFile");
    }
    EXPECT_EQ(played, whole.State);
    TStagedReplay single(alone, test.paths_);
    HeadlessSession session(single.Paths());
    session.Run(single.Lines());
    EXPECT_TRUE(session.Shot().Pixels == whole.Picture);
  }
}

// A game begun by opening a map the replay carries, as the page records one:
// each playing stages the map in a folder of its own, which makes it no
// other game.
TEST_F(ReplayPlayerTest, AGameOnAMapTheReplayCarriesIsSavedAlone) {
  const std::string map = MapText(kJunction);
  text_ = text_.substr(0, text_.find("# game 1")) +
          "# game 1\nmenu Open1\nwait 25\n# map mine.map: " +
          EncodeBase64(std::vector<std::uint8_t>(map.begin(), map.end())) +
          "\nopen mine.map\nwait 60\nkey LEFT\nwait 3000\n";
  std::string alone;
  ASSERT_NO_THROW(alone = ReplayOfGame(text_, 1, paths_));
  EXPECT_NE(alone.find("\nopen mine.map\n"), std::string::npos) << alone;
}

// A game begun on a map the replay carries, by the editor's Play or by Game →
// Open, saved alone as the window sends it to the world table, plays the
// same: the map is unpacked to a folder of its own each time it is played.
TEST_F(ReplayPlayerTest, AGameBegunOnACarriedMapPlaysTheSameAlone) {
  struct TCase {
    std::vector<std::string> begins;
    const char* line;  // the line of the game alone that plays the map
  };
  const TCase cases[] = {
      {{"menu Editor1", "wait 200", "play other.map"}, "play other.map"},
      {{"menu PCspeaker1", "wait 200", "menu Open1", "open other.map"}, "open other.map"}};
  folder_.WriteFile("other.map", MapText(kJunction));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.line);
    const fs::path replay = folder_.Path() / "played.replay";
    fs::remove(replay);
    {
      RecordedSession session(folder_.Path(), replay);
      std::vector<std::string> lines = {"wait 300"};
      lines.insert(lines.end(), c.begins.begin(), c.begins.end());
      lines.insert(lines.end(), {"wait 400", "key LEFT", "wait 900"});
      session.Run(lines);
      session.recorder.Finish(session.Game().Hero.Score);
    }
    std::ifstream in(replay);
    text_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ExpectEachGamePlaysTheSameAlone(*this, 2);
    const TReplay alone = ParseReplay(ReplayOfGame(text_, 2, paths_));
    EXPECT_NE(std::find(alone.Lines.begin(), alone.Lines.end(), c.line), alone.Lines.end());
    EXPECT_EQ(alone.Maps.size(), 1u);
  }
}

// The table and the saves as they were when the game began travel with it,
// and the sound then chosen comes first.
TEST_F(ReplayPlayerTest, AGameAloneCarriesWhatItBeganFrom) {
  const TReplay third = ParseReplay(ReplayOfGame(text_, 3, paths_));
  ASSERT_TRUE(third.Header.Saves);
  ASSERT_TRUE(third.Header.Table);
  const std::string table(third.Header.Table->begin(), third.Header.Table->end());
  EXPECT_NE(table.find("Ann"), std::string::npos);
  EXPECT_NE(std::find(third.Lines.begin(), third.Lines.end(), "menu PCspeaker1"),
            third.Lines.end());
  const TReplay first = ParseReplay(ReplayOfGame(text_, 1, paths_));
  EXPECT_FALSE(first.Header.Saves);
  EXPECT_EQ(first.Header.FinalScore, 35);
}

}  // namespace
