// What the window and the page decide alike, on the core with a host of the
// test's own: which key goes where, the controller, the click, and a replay
// to be watched (its pause and its refusal).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/Errors.h"
#include "core/game/Game.h"
#include "frontend/FrontEnd.h"
#include "frontend/ReplayKeys.h"
#include "tests/support/CoreGame.h"
#include "tests/support/Maps.h"
#include "view/Language.h"

namespace {

using test::CoreGame;

constexpr TKey F2 = vk::F1 + 1, F3 = vk::F1 + 2;

// A game on kQuiet, its get-ready wait over: in play.
struct Playing : CoreGame {
  Playing() {
    WriteMap(1, test::kQuiet);
    game.Create();
    Feed(TInput::HeroKey(vk::Right));
    events.inputs.clear();
  }
};

// One key of the player's, in play and while a replay is watched: the game
// takes a short cut as its item, any other key for the hero, with the
// player's keys; the replay takes only its own keys, short cuts not among them.
TEST(FrontEndKeys, EachKeyGoesWhereItBelongs) {
  TKeyBindings keys = TKeyBindings::Arrows();
  keys[TControl::Up] = 'W';
  keys[TControl::Pause] = 'P';
  // What the game was fed: "hero K" (the hero's key code), "run C" (the
  // command's number), "" for nothing.
  const auto fed = [](const test::RecordingEvents& events) -> std::string {
    if (events.inputs.empty()) return "";
    const TInput& input = events.inputs.back().first;
    if (input.Kind == TInput::Key) return "hero " + std::to_string(input.KeyCode);
    if (input.Kind == TInput::Command) return "run " + std::to_string(int(input.Does));
    return "other";
  };
  const auto hero = [](TKey key) { return "hero " + std::to_string(key); };
  const auto run = [](TCommand does) { return "run " + std::to_string(int(does)); };
  struct Case {
    const char* what;
    TKey key;
    TShiftState shift;
    std::string game;                   // what the game is fed
    std::optional<TReplayDoes> replay;  // what the same key does to a replay
  };
  const Case cases[] = {
      {"F2 is New", F2, 0, run(TCommand::NewGame), std::nullopt},
      {"P with the pause on it", 'P', 0, run(TCommand::Pause), std::nullopt},
      {"F3 when the pause is on P", F3, 0, hero('P'), std::nullopt},
      {"W is up", 'W', 0, hero(vk::Up), std::nullopt},
      {"Space", vk::Space, 0, hero(vk::Space), TReplayDoes::Pause},
      {"the right arrow", vk::Right, 0, hero(vk::Right), TReplayDoes::Step},
      {"Shift+right", vk::Right, ssShift, hero(vk::Right), TReplayDoes::Ahead},
      {"Escape", vk::Escape, 0, hero(vk::Escape), TReplayDoes::Leave},
      {"S", 'S', 0, hero('S'), TReplayDoes::SaveGame},
      {"Ctrl+Q quits", 'Q', ssCtrl, run(TCommand::Quit), std::nullopt},
      // A submenu's short cut runs nothing, and still the hero never sees it.
      {"Ctrl+S opens the saves", 'S', ssCtrl, "", std::nullopt},
      {"Ctrl+D is no short cut", 'D', ssCtrl, hero('D'), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Playing play;
    frontend::Key(play.game, c.key, c.shift, 0, keys);
    EXPECT_LE(play.events.inputs.size(), 1u);
    EXPECT_EQ(fed(play.events), c.game);
    const TReplayKey* replay = FindReplayKey(c.key, c.shift);
    EXPECT_EQ(replay ? std::optional(replay->Does) : std::nullopt, c.replay);
  }
}

// The replay's keys: each speed its digit, the keypad's digits and point the
// same keys; a digit with Shift (another character) is none of them.
TEST(FrontEndKeys, TheReplaysKeysAndTheirPlaces) {
  struct Case {
    TKey key;
    TShiftState shift;
    std::optional<TReplayDoes> does;
    int which;
  };
  constexpr TKey kNumpad0 = 96, kDecimal = 110, kPeriod = 190, kPageDown = 34, kEnd = 35;
  for (const Case& c : std::vector<Case>{{'1', 0, TReplayDoes::Speed, 0},
                                         {'4', 0, TReplayDoes::Speed, 3},
                                         {kNumpad0 + 2, 0, TReplayDoes::Speed, 1},
                                         {'5', 0, std::nullopt, 0},
                                         {'1', ssShift, std::nullopt, 0},
                                         {kPeriod, 0, TReplayDoes::Step, 1},
                                         {kDecimal, 0, TReplayDoes::Step, 1},
                                         {kPageDown, 0, TReplayDoes::NextGame, 0},
                                         {kEnd, 0, TReplayDoes::End, 0},
                                         {vk::Space, ssAlt, std::nullopt, 0}}) {
    int which = -1;
    const TReplayKey* found = FindReplayKey(c.key, c.shift, &which);
    EXPECT_EQ(found ? std::optional(found->Does) : std::nullopt, c.does) << c.key;
    if (found) {
      EXPECT_EQ(which, c.which) << c.key;
    }
  }
}

TEST(FrontEndPad, AControllerPulledOutPausesOnlyAGameInPlay) {
  Playing play;
  frontend::ControllerGone(play.game, 10);
  EXPECT_TRUE(play.game.Paused);
  // Already waiting: it stays so, rather than going on.
  frontend::ControllerGone(play.game, 20);
  EXPECT_TRUE(play.game.Paused);
  // Both go in as they came; the game decides what they stop.
  ASSERT_EQ(play.events.inputs.size(), 2u);
  EXPECT_EQ(play.events.inputs[0].first.Kind, TInput::PadGone);
  EXPECT_EQ(play.events.inputs[0].second, 10);
}

TEST(FrontEndPad, AButtonIsTheGamesAtItsTime) {
  Playing play;
  frontend::PadPress(play.game, TPadButton::Start, 30);
  ASSERT_EQ(play.events.inputs.size(), 1u);
  EXPECT_EQ(play.events.inputs[0].first.Kind, TInput::Pad);
  EXPECT_EQ(play.events.inputs[0].second, 30);
}

// A answers a message box and nothing else; the other buttons are the game's
// only with nothing over it.
TEST(FrontEndPad, WhereEachButtonGoes) {
  using frontend::TOver;
  using frontend::TPadGoes;
  const struct {
    TPadButton button;
    TOver over;
    TPadGoes goes;
  } cases[] = {
      {TPadButton::A, TOver::MessageBox, TPadGoes::AnswersMessage},
      {TPadButton::A, TOver::Nothing, TPadGoes::Nowhere},
      {TPadButton::A, TOver::Other, TPadGoes::Nowhere},
      {TPadButton::Start, TOver::Nothing, TPadGoes::Game},
      {TPadButton::Left, TOver::Nothing, TPadGoes::Game},
      {TPadButton::Back, TOver::MessageBox, TPadGoes::Nowhere},
      {TPadButton::Start, TOver::Other, TPadGoes::Nowhere},
  };
  for (const auto& c : cases)
    EXPECT_EQ(frontend::WherePadGoes(c.button, c.over), c.goes)
        << int(c.button) << " over " << int(c.over);
}

// A press and a release over the same thing click it; over two things, or
// from nothing, nothing happens.
TEST(FrontEndClick, IsAPressAndAReleaseOverTheSameThing) {
  struct Case {
    const char* what;
    int x, y, x2, y2;
    bool clicked;
  };
  const int top = kStripHeight;
  for (const Case& c : std::vector<Case>{{"on the board", 310, 300, 312, 305, true},
                                         {"from the strip", 300, top - 1, 300, top + 5, false},
                                         {"out of the picture", 300, 200, 600, 200, false}}) {
    SCOPED_TRACE(c.what);
    Playing play;
    frontend::Click(play.game, c.x, c.y, c.x2, c.y2, 5);
    EXPECT_EQ(play.events.inputs.size(), c.clicked ? 1u : 0u);
    EXPECT_EQ(play.game.Paused, c.clicked);
  }
}

// How a host opens a replay: it pauses the game only once the replay opened.
void Watch(TGame& game, const std::function<void()>& open, std::optional<TText>& refused) {
  refused = frontend::OpenReplay("best", open);
  if (!refused) frontend::PauseForReplay(game, 0);
}

TEST(FrontEndReplay, AReplayThatOpensPausesTheGameBehindIt) {
  Playing play;
  std::optional<TText> refused;
  Watch(
      play.game, [] {}, refused);
  EXPECT_FALSE(refused);
  EXPECT_TRUE(play.game.Paused);
  // Watched again from a game already paused (the menu's command pauses
  // first): it stays paused rather than going on.
  Watch(
      play.game, [] {}, refused);
  EXPECT_TRUE(play.game.Paused);
  EXPECT_EQ(play.events.inputs.size(), 1u);
}

TEST(FrontEndReplay, ARefusedReplaySaysWhyAndLeavesTheGameAsItWas) {
  struct Case {
    const char* what;
    std::function<void()> open;
    const char* says;
  };
  const Case cases[] = {
      {"a file that is no replay", [] { throw std::runtime_error("no replay mark"); },
       "Záznam best nelze přehrát: no replay mark"},
      {"a game that cannot start", [] { throw EGameError(TText(std::string("missing map"))); },
       "Záznam best nelze přehrát: missing map"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Playing play;
    std::optional<TText> refused;
    Watch(play.game, c.open, refused);
    ASSERT_TRUE(refused);
    EXPECT_EQ(Shown(*refused), c.says);
    EXPECT_FALSE(play.game.Paused);
    EXPECT_TRUE(play.events.inputs.empty());
  }
}

}  // namespace
