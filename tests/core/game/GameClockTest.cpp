// The game's own clock: the grid its ticks keep, what holds it, and where a
// tick stands against an input at the same millisecond.
#include <gtest/gtest.h>

#include "core/game/Game.h"
#include "tests/support/CoreGame.h"
#include "tests/support/Maps.h"

namespace {

using test::CoreGame;

// A game on kBox in play from game time 1000, its first tick due at 1060.
struct Playing : CoreGame {
  explicit Playing(std::uint8_t sound = kWaveSound) {
    WriteMap(1, test::kBox);
    game.Create();
    game.SoundMode = sound;
    game.AdvanceTo(1000);
    Key(vk::Right);
  }
  std::uint64_t Events() const { return game.Clock().Events(); }
};

TEST(GameClock, TicksKeepTheGridOfTheLastRestartHoweverTheHostStepsTime) {
  Playing steady, jumping, uneven;
  ASSERT_EQ(steady.game.NextDue(), 1060);
  for (std::int64_t time = 1000; time <= 7000; time += 60) steady.game.AdvanceTo(time);
  // A host that wakes late lets every tick due by then fire, each on the grid.
  jumping.game.AdvanceTo(7000);
  for (std::int64_t time = 1000; time <= 7000; time += 37) uneven.game.AdvanceTo(time);
  uneven.game.AdvanceTo(7000);
  for (const Playing* game : {&jumping, &uneven}) {
    EXPECT_EQ(game->Events(), steady.Events());
    EXPECT_EQ(game->game.Hero.Score, steady.game.Hero.Score);
    EXPECT_EQ(game->game.Hero.Left, steady.game.Hero.Left);
    EXPECT_EQ(game->game.Hero.Top, steady.game.Hero.Top);
    EXPECT_EQ(game->game.NextDue(), steady.game.NextDue());
  }
  EXPECT_GT(steady.game.Hero.Score, 0);
  EXPECT_GT(steady.Events(), 60u);
}

TEST(GameClock, ATickDueAtTheInputsMillisecondFiresBeforeTheInput) {
  // In play from 1000, ticks at 1060, 1120, …: the tick at 1060 meets the key
  // of 1059, not the one of 1060, which the tick at 1120 meets.
  Playing play;
  play.game.Feed(TInput::HeroKey(vk::Down), 1059);
  EXPECT_EQ(play.Events(), 0u);
  play.game.Feed(TInput::HeroKey(vk::Right), 1060);
  EXPECT_EQ(play.Events(), 1u);
  EXPECT_EQ(play.game.Hero.StepY, 6);
  EXPECT_EQ(play.game.Hero.StepX, 0);
  EXPECT_EQ(play.events.inputs.back().second, 1060);
}

TEST(GameClock, AHandlerIsNeverReEnteredAndWhatFellDueMeanwhileComesOnce) {
  // The fifth tick of level 2 clears it and finds no level 3: a message opens
  // inside the tick, and the host's time goes on while it is open.
  CoreGame core({test::kOneDot, test::kOneDot});
  core.Wait(5000);
  core.Ticks(5);
  core.Wait(5000);
  core.Ticks(4);
  std::uint64_t before = 0, during = 0;
  std::optional<std::int64_t> dueDuring = 0;
  core.events.windowOpened = [&](const std::string&) {
    before = core.game.Clock().Events();
    core.game.AdvanceTo(core.game.Time() + 1000);
    dueDuring = core.game.NextDue();
    during = core.game.Clock().Events();
  };
  const std::int64_t opened = core.game.Time() + kPlayInterval;
  core.Ticks(1);
  EXPECT_EQ(during, before);
  EXPECT_EQ(dueDuring, std::nullopt);
  EXPECT_EQ(core.game.Time(), opened + 1000);

  // Held by hand: a second of ticks that fell due meanwhile fires once, at
  // once, and the next keeps the grid.
  Playing held;
  held.game.AdvanceTo(1060);
  held.game.World.Timer.Running = true;
  held.game.AdvanceTo(2030);
  EXPECT_EQ(held.Events(), 1u);
  EXPECT_EQ(held.game.NextDue(), std::nullopt);
  held.game.World.Timer.Running = false;
  held.game.AdvanceTo(2030);
  EXPECT_EQ(held.Events(), 2u);
  EXPECT_EQ(held.game.NextDue(), 2080);
}

TEST(GameClock, FrozenCreaturesStopTheClockAndItsGridGoesOnPastThem) {
  Playing play;
  play.game.AdvanceTo(1120);
  const std::uint64_t ticks = play.Events();
  play.game.Hero.Frozen = true;
  for (int n = 1; n <= 4; ++n) play.game.Roboti.Robots[n].Frozen = true;
  EXPECT_EQ(play.game.NextDue(), std::nullopt);
  play.game.AdvanceTo(1000000);
  EXPECT_EQ(play.Events(), ticks);
  EXPECT_EQ(play.game.Time(), 1000000);
  play.game.Roboti.Robots[1].Frozen = false;
  EXPECT_EQ(play.game.NextDue(), 1000000 + 60 - (1000000 - 1000) % 60);
}

TEST(GameClock, TonesAndSleepsHoldTheGameForTheirTime) {
  // Each dot eaten sounds a tone of 1 ms, inside its tick: game time passes
  // by it, and the ticks keep their grid.
  Playing speaker(kSpeakerSound);
  speaker.game.AdvanceTo(3000);
  ASSERT_FALSE(speaker.events.heard.empty());
  const auto [tone, at] = speaker.events.heard.front();
  EXPECT_EQ(tone, "beep 100 1");
  EXPECT_EQ((at - 1000) % kPlayInterval, 0);
  Playing again(kSpeakerSound);
  again.game.AdvanceTo(at);
  EXPECT_EQ(again.game.Time(), at + 1);
  EXPECT_EQ(again.game.NextDue(), at + kPlayInterval);

  // A death's two tones hold the game 200 ms, inside the tick: the get-ready
  // wait counts from their end. The game over's second on its plate comes
  // after them, and the next input after it.
  CoreGame dying({test::kQuiet});
  dying.game.SoundMode = kSpeakerSound;
  dying.game.Hero.Lives = 1;
  auto catchNow = [&] {
    dying.game.Hero.Alive = false;
    dying.game.Hero.Phase = 1;
    dying.game.Roboti.FreezeAll();
  };
  dying.Wait(kReadyInterval);
  catchNow();
  dying.Ticks(3);
  const std::int64_t died = kReadyInterval + 3 * kPlayInterval;
  EXPECT_EQ(dying.game.Time(), died + 200);
  EXPECT_EQ(dying.game.NextDue(), died + 200 + kReadyInterval);
  dying.Wait(kReadyInterval);
  catchNow();
  dying.events.heard.clear();
  dying.Ticks(3);
  const std::int64_t over = died + 200 + kReadyInterval + 3 * kPlayInterval;
  using THeard = std::vector<std::pair<std::string, std::int64_t>>;
  EXPECT_EQ(
      dying.events.heard,
      (THeard{{"beep 150 100", over}, {"beep 70 100", over + 100}, {"sleep 1000", over + 200}}));
  dying.events.inputs.clear();
  dying.game.Feed(TInput::HeroKey(vk::Left), over);
  EXPECT_EQ(dying.events.inputs.at(0).second, over + 1200);
}

TEST(GameClock, TimeNeverGoesBack) {
  Playing play;
  play.game.AdvanceTo(5000);
  const std::uint64_t ticks = play.Events();
  play.game.AdvanceTo(2000);
  EXPECT_EQ(play.game.Time(), 5000);
  EXPECT_EQ(play.Events(), ticks);
  play.events.inputs.clear();
  play.game.Feed(TInput::HeroKey(vk::Up), 10);
  EXPECT_EQ(play.events.inputs.at(0).second, 5000);
  EXPECT_EQ(TimeAfter(INT64_MAX - 5, 60), INT64_MAX);
  EXPECT_EQ(TimeAfter(100, -60), 100);
}

}  // namespace
