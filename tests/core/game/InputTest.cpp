// The one door of the player's input: game time, and the rules each input meets.
#include <gtest/gtest.h>

#include "core/game/Game.h"
#include "core/records/TabulkaNej.h"
#include "tests/support/CoreGame.h"
#include "tests/support/Maps.h"

namespace {

using test::CoreGame;

// A game on kQuiet, its get-ready wait over: in play.
struct Playing : CoreGame {
  Playing() {
    WriteMap(1, test::kQuiet);
    game.Create();
    Feed(TInput::HeroKey(vk::Right));
  }
};

TEST(GameTime, EveryInputIsSeenWithTheGameTimeItCameAtAndTimeNeverGoesBack) {
  Playing play;
  play.events.inputs.clear();
  play.game.Feed(TInput::HeroKey(vk::Up), 1000);
  play.game.AdvanceTo(1060);
  play.game.Feed(TInput::Run(TCommand::Pause), 1030);  // a device whose clock lags
  play.game.Feed(TInput::ClickAt(300, 200), 5000);
  ASSERT_EQ(play.events.inputs.size(), 3u);
  EXPECT_EQ(play.events.inputs[0].first.KeyCode, vk::Up);
  EXPECT_EQ(play.events.inputs[0].second, 1000);
  EXPECT_EQ(play.events.inputs[1].first.Does, TCommand::Pause);
  EXPECT_EQ(play.events.inputs[1].second, 1060);
  EXPECT_EQ(play.events.inputs[2].first.Kind, TInput::Click);
  EXPECT_EQ(play.events.inputs[2].second, 5000);
  EXPECT_EQ(play.game.Time(), 5000);
}

// Seen before the game acts on it: a watcher that records inputs sees the
// input that ends the game's get-ready wait while the game still waits.
TEST(GameTime, TheInputIsSeenBeforeTheGameActs) {
  struct Watcher : test::RecordingEvents {
    TGame* game = nullptr;
    TTimerHandler handlerSeen = TTimerHandler::None;
    void InputTaken(const TInput& input, std::int64_t time) override {
      RecordingEvents::InputTaken(input, time);
      handlerSeen = game->World.Timer.Handler();
    }
  } watcher;
  CoreGame core;
  core.WriteMap(1, test::kQuiet);
  TGame game(watcher, {core.folder, core.folder / "sources/HiScore.dat",
                       core.folder / "sources/saves.sav", core.folder});
  watcher.game = &game;
  game.Create();
  game.Feed(TInput::HeroKey(vk::Left), 10);
  EXPECT_EQ(watcher.handlerSeen, TTimerHandler::EndReady);
  EXPECT_EQ(game.World.Timer.Handler(), TTimerHandler::Tick);
}

struct ClickCase {
  const char* name;
  int x, y;
  bool plateShown;
  bool pauses;
};

class Click : public testing::TestWithParam<ClickCase> {};

TEST_P(Click, OnTheBoardPausesElsewhereNothing) {
  const ClickCase& c = GetParam();
  Playing play;
  play.game.GameOverShown = c.plateShown;
  play.Feed(TInput::ClickAt(c.x, c.y));
  EXPECT_EQ(play.game.Paused, c.pauses);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Click,
    testing::Values(ClickCase{"a_cell", 310, 300, false, true},
                    ClickCase{"the_board_first_pixel", 0, kStripHeight, false, true},
                    ClickCase{"the_board_last_pixel", 599, 439, false, true},
                    ClickCase{"the_strip", 300, kStripHeight - 1, false, false},
                    ClickCase{"past_the_right_edge", 600, 200, false, false},
                    ClickCase{"below_the_board", 300, 440, false, false},
                    ClickCase{"the_plate_shown", 300, 220, true, false},
                    ClickCase{"beside_the_plate_shown", 199, 220, true, true},
                    ClickCase{"where_the_plate_is_not_shown", 300, 220, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Click, MeetsTheHeroAboveTheRobotsAndTheHigherRobotAboveTheLower) {
  CoreGame core;
  core.EmptyBoard();
  TGame& game = core.game;
  for (TPotvora* creature :
       {static_cast<TPotvora*>(&game.Hero), static_cast<TPotvora*>(&game.Roboti.Robots[1]),
        static_cast<TPotvora*>(&game.Roboti.Robots[3])}) {
    core.Place(*creature, 5, 5);
    creature->Picture = THltavec::Frame(1, kUp);
  }
  const int x = CellLeft(5) + 3, y = CellTop(5) + 3;
  EXPECT_EQ(game.ThingAt(x, y), 0);
  game.Hero.Picture = {};  // a creature without a picture is not there to click
  EXPECT_EQ(game.ThingAt(x, y), 3);
  game.Roboti.Robots[3].Left += kCellSize;
  EXPECT_EQ(game.ThingAt(x, y), 1);
  game.Roboti.Robots[1].Picture = {};
  EXPECT_EQ(game.ThingAt(x, y), 5 + 4 * kCols + 4);
}

// Leaving the window stops play only: the get-ready wait, a paused game and a
// handler holding the game stay as they are.
TEST(WindowLeft, PausesOnlyWhatIsInPlay) {
  CoreGame waiting;
  waiting.WriteMap(1, test::kQuiet);
  waiting.game.Create();
  waiting.Feed(TInput::Left());
  EXPECT_FALSE(waiting.game.Paused);

  Playing play;
  play.Feed(TInput::Left());
  EXPECT_TRUE(play.game.Paused);
  play.Feed(TInput::Left());
  EXPECT_TRUE(play.game.Paused);  // never resumed by it

  Playing holding;
  holding.game.World.Timer.Running = true;
  holding.Feed(TInput::Left());
  EXPECT_FALSE(holding.game.Paused);
}

// A controller pulled out stops play as leaving the window does (the same
// cases), yet the game was not left: the pause is a plain one.
TEST(PadGone, PausesOnlyWhatIsInPlayAsAPlainPause) {
  for (const TInput& input : {TInput::Left(), TInput::PadPulledOut()}) {
    const bool left = input.Kind == TInput::WindowLeft;
    CoreGame waiting;
    waiting.WriteMap(1, test::kQuiet);
    waiting.game.Create();
    waiting.Feed(input);
    EXPECT_FALSE(waiting.game.Paused) << left;

    Playing play;
    play.Feed(input);
    EXPECT_TRUE(play.game.Paused) << left;
    EXPECT_FALSE(play.game.World.Timer.Enabled()) << left;
    EXPECT_EQ(play.game.PausedOnLeave, left);
    play.Feed(input);
    EXPECT_TRUE(play.game.Paused) << left;  // never resumed by it
    EXPECT_EQ(play.game.PausedOnLeave, left);
  }
  Playing left;
  left.Feed(TInput::Left());
  left.Feed(TInput::PadPulledOut());
  EXPECT_TRUE(left.game.Paused);
  EXPECT_TRUE(left.game.PausedOnLeave);  // still the pause of leaving

  Playing holding;
  holding.game.World.Timer.Running = true;
  holding.Feed(TInput::PadPulledOut());
  EXPECT_FALSE(holding.game.Paused);
}

TEST(PlayMap, ARefusedMapChangesNothingAndAnOpenedOneRunsAtOnce) {
  Playing play;
  play.Feed(TInput::Run(TCommand::Pause));
  play.WriteMap(7, {"not a map"});
  EXPECT_FALSE(play.Feed(TInput::Play((play.folder / "maps/level_7.map").string())));
  EXPECT_TRUE(play.game.Paused);
  EXPECT_TRUE(play.game.World.Ranked);
  ASSERT_EQ(play.events.said.size(), 1u);

  play.WriteMap(8, test::kBox);
  EXPECT_TRUE(play.Feed(TInput::Play((play.folder / "maps/level_8.map").string())));
  EXPECT_FALSE(play.game.Paused);
  EXPECT_FALSE(play.game.World.Ranked);
  EXPECT_TRUE(play.game.World.Timer.Enabled());
}

TEST(Commands, TheMenuSCommandsReachTheGame) {
  Playing play;
  play.Feed(TInput::Run(TCommand::Sound, kSpeakerSound));
  EXPECT_EQ(play.game.SoundMode, kSpeakerSound);
  play.Feed(TInput::Run(TCommand::Pause));
  EXPECT_TRUE(play.game.Paused);
  play.game.Hero.Score = 7;
  play.Feed(TInput::Run(TCommand::NewGame));
  EXPECT_EQ(play.game.Hero.Score, 0);
}

struct NameCase {
  const char* name;
  const char* text;
  bool storable;
};

class Name : public testing::TestWithParam<NameCase> {};

// What the name entry takes, in the window's box and the runner's alike.
TEST_P(Name, TheEntryTakesEightCharactersTheTableCanStore) {
  EXPECT_EQ(StorableName(GetParam().text), GetParam().storable);
}

INSTANTIATE_TEST_SUITE_P(Cases, Name,
                         testing::Values(NameCase{"empty", "", true},
                                         NameCase{"czech", "Šárka", true},
                                         NameCase{"eight_czech", "ŽluťoučK", true},
                                         NameCase{"nine", "Abcdefghi", false},
                                         NameCase{"no_windows_1250", "Jiří日", false},
                                         NameCase{"emoji", "\xF0\x9F\x98\x80", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Name, TypingStopsAtTheLimitAndSkipsWhatTheTableCannotStore) {
  std::string name;
  for (const char32_t key : std::u32string(U"Př日íliš dlouhé")) name = TypeIntoName(name, key);
  EXPECT_EQ(name, "Příliš d");
  EXPECT_EQ(TypeIntoName(name, 8), "Příliš ");
}

}  // namespace
