// The pause: its flag, the clock, and the windows that pause the game while
// they are open.
#include <gtest/gtest.h>

#include "tests/support/CoreGame.h"
#include "tests/support/Maps.h"

namespace {

using test::CoreGame;

// Commands from the start or after the get-ready wait, then the flag and the clock.
struct PauseCase {
  const char* name;
  bool afterTheWait;
  std::vector<TCommand> commands;
  bool paused;
  bool enabled;
  int interval;
};

class Pause : public testing::TestWithParam<PauseCase> {};

TEST_P(Pause, StateMachine) {
  const PauseCase& c = GetParam();
  CoreGame game({test::kQuiet});
  if (c.afterTheWait) game.Wait(kReadyInterval);
  for (const TCommand command : c.commands) game.Do(command);
  EXPECT_EQ(game.game.Paused, c.paused);
  EXPECT_EQ(game.game.World.Timer.Enabled(), c.enabled);
  EXPECT_EQ(game.game.World.Timer.Interval(), c.interval);
}

constexpr TCommand kPause = TCommand::Pause, kNew = TCommand::NewGame;

INSTANTIATE_TEST_SUITE_P(
    Toggles, Pause,
    testing::Values(
        PauseCase{"running_wait", false, {kPause}, true, false, 5000},
        PauseCase{"twice", false, {kPause, kPause}, false, true, 5000},
        PauseCase{"playing", true, {kPause}, true, false, 60},
        // New while paused: its wait runs and the pause ends with it...
        PauseCase{"new_while_paused", false, {kPause, kNew}, false, true, 5000},
        PauseCase{"new_while_playing_paused", true, {kPause, kNew}, false, true, 5000},
        // ...so the first toggle after it pauses.
        PauseCase{"new_while_paused_then_toggle", false, {kPause, kNew, kPause}, true, false, 5000},
        PauseCase{"then_toggle_again", false, {kPause, kNew, kPause, kPause}, false, true, 5000}),
    [](const testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

// A player who paused and then opens a window finds the game where it was.
struct PausedDialogCase {
  const char* name;
  TCommand opens;
  const char* chosen;  // the map the open-file dialog answers, or none
};

class DialogWhilePaused : public testing::TestWithParam<PausedDialogCase> {};

TEST_P(DialogWhilePaused, KeepsTheGamePausedDuringAndAfterIt) {
  const PausedDialogCase& c = GetParam();
  CoreGame game({test::kQuiet});
  game.WriteFile("custom.map", test::MapText(test::kJunction));
  if (c.chosen) game.events.mapFiles.push_back((game.folder / c.chosen).generic_string());
  game.Wait(kReadyInterval);
  game.Do(TCommand::Pause);
  const int left = game.game.Hero.Left;
  std::vector<std::string> during;
  game.events.windowOpened = [&](const std::string&) {
    game.Wait(600);
    during.push_back(std::to_string(game.game.Hero.Left) + (game.game.Paused ? " paused" : "") +
                     (game.game.World.Timer.Enabled() ? " clock running" : ""));
  };
  game.Do(c.opens);
  EXPECT_EQ(during, std::vector<std::string>{std::to_string(left) + " paused"});
  game.Wait(6000);
  EXPECT_TRUE(game.game.Paused);
  EXPECT_FALSE(game.game.World.Timer.Enabled());
  // The pause resumes as always.
  game.Do(TCommand::Pause);
  EXPECT_FALSE(game.game.Paused);
  EXPECT_TRUE(game.game.World.Timer.Enabled());
}

INSTANTIATE_TEST_SUITE_P(Windows, DialogWhilePaused,
                         testing::Values(PausedDialogCase{"table", TCommand::Table, nullptr},
                                         PausedDialogCase{"about", TCommand::About, nullptr},
                                         PausedDialogCase{"open_cancelled", TCommand::OpenMap,
                                                          nullptr}),
                         [](const testing::TestParamInfo<PausedDialogCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(PausingWindows, TableAndAboutToggleAroundTheirWindow) {
  for (const TCommand command : {TCommand::Table, TCommand::About}) {
    CoreGame game({test::kQuiet});
    game.Do(command);
    ASSERT_EQ(game.events.windows.size(), 1u);
    EXPECT_TRUE(game.events.windows[0].ends_with(", paused, clock stopped"))
        << game.events.windows[0];
    EXPECT_FALSE(game.game.Paused);
    EXPECT_TRUE(game.game.World.Timer.Enabled());
  }
}

}  // namespace
