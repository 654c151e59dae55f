// The player's own keys: which game key each key stands for, which keys a
// control may have, and what reaches the game through the main window's key.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/KeyBindings.h"
#include "app/Menu.h"
#include "tests/support/CoreGame.h"
#include "tests/support/Maps.h"

namespace {

// Function-key codes follow one another without a gap, so the code of Fn is vk::F1 + (n - 1): F4
// is F1 + 3 and F11 is F1 + 10.
constexpr TKey F2 = vk::F1 + 1, F3 = vk::F1 + 2, F4 = vk::F1 + 3, F11 = vk::F1 + 10;

// Takes the base set by value and changes only that copy, in the order given, so a control named
// twice keeps its last key. Nothing is checked here, which lets the tests build sets that break
// the rules: With({{TControl::Up, vk::Down}}) leaves Down on the same arrow.
TKeyBindings With(std::initializer_list<std::pair<TControl, TKey>> changes,
                  TKeyBindings keys = TKeyBindings::Arrows()) {
  for (const auto& [control, key] : changes) keys[control] = key;
  return keys;
}

// One row of the table: the set in force, the key as the player presses it, and the key the game
// must get instead. The text in what is for the reader alone, since the test neither prints it nor
// names itself by it.
struct GameKeyCase {
  const char* what;
  TKeyBindings keys;
  TKey pressed;
  TKey game;
};

class GameKey : public testing::TestWithParam<GameKeyCase> {};

TEST_P(GameKey, IsTheGamesKeyTheKeyStandsFor) {
  const GameKeyCase& c = GetParam();
  EXPECT_EQ(c.keys.GameKey(c.pressed), c.game);
}

const TKeyBindings kWasd = TKeyBindings::Wasd();
const TKeyBindings kPauseOnP = With({{TControl::Pause, 'P'}});
// A chain rather than a swap. Up takes the key Left had and Left moves on to A, so the left arrow
// gives Up, A gives Left, and the up arrow, which no control has any more, is left with the one
// key still over, A.
const TKeyBindings kUpOnLeftLeftOnA = With({{TControl::Up, vk::Left}, {TControl::Left, 'A'}});

// A rebound control needs two rows, one for the key it took and one for the key it gave up: with
// WASD, W gives Up and the up arrow gives W in return. The cases are named by index because gtest
// allows only letters, digits and underscores in a name, and each must be unique; a row put in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameKey,
    testing::Values(GameKeyCase{"arrows: an arrow as itself", TKeyBindings::Arrows(), vk::Up,
                                vk::Up},
                    GameKeyCase{"arrows: a letter as itself", TKeyBindings::Arrows(), 'W', 'W'},
                    GameKeyCase{"arrows: F3 as itself", TKeyBindings::Arrows(), F3, F3},
                    GameKeyCase{"WASD: W is Up", kWasd, 'W', vk::Up},
                    GameKeyCase{"WASD: A is Left", kWasd, 'A', vk::Left},
                    GameKeyCase{"WASD: S is Down", kWasd, 'S', vk::Down},
                    GameKeyCase{"WASD: D is Right", kWasd, 'D', vk::Right},
                    GameKeyCase{"WASD: the Up arrow no longer steers", kWasd, vk::Up, 'W'},
                    GameKeyCase{"WASD: the Left arrow no longer steers", kWasd, vk::Left, 'A'},
                    GameKeyCase{"WASD: F3 still pauses", kWasd, F3, F3},
                    GameKeyCase{"WASD: another letter as itself", kWasd, 'Q', 'Q'},
                    GameKeyCase{"pause on P: P is F3", kPauseOnP, 'P', F3},
                    GameKeyCase{"pause on P: F3 no longer pauses", kPauseOnP, F3, 'P'},
                    GameKeyCase{"pause on P: F2 still a new game", kPauseOnP, F2, F2},
                    GameKeyCase{"F2 and F3 swapped: F2 pauses",
                                With({{TControl::Pause, F2}, {TControl::NewGame, F3}}), F2, F3},
                    GameKeyCase{"F2 and F3 swapped: F3 a new game",
                                With({{TControl::Pause, F2}, {TControl::NewGame, F3}}), F3, F2},
                    GameKeyCase{"up on the left arrow", kUpOnLeftLeftOnA, vk::Left, vk::Up},
                    GameKeyCase{"left on A", kUpOnLeftLeftOnA, 'A', vk::Left},
                    GameKeyCase{"the freed up arrow", kUpOnLeftLeftOnA, vk::Up, 'A'}),
    [](const auto& info) { return "case_" + std::to_string(info.index); });

// However the keys are put, two keys never reach the game as one, so that no
// key is lost and none does what another does.
TEST(GameKey, EveryKeyStandsForAKeyOfItsOwn) {
  // Besides the sets above: two arrows swapped, a control of the hero swapped with a command's
  // key, and three changes laid over WASD, so that the mapping is tried both on plain swaps and on
  // keys from outside the usual set.
  const std::vector<TKeyBindings> sets = {
      TKeyBindings::Arrows(),
      kWasd,
      kPauseOnP,
      kUpOnLeftLeftOnA,
      With({{TControl::Up, vk::Down}, {TControl::Down, vk::Up}}),
      With({{TControl::Up, F3}, {TControl::Pause, vk::Up}}),
      With({{TControl::Up, 'I'}, {TControl::Pause, vk::Space}, {TControl::NewGame, 'N'}}, kWasd)};
  for (const TKeyBindings& keys : sets) {
    std::set<TKey> seen;
    // Sends all 256 codes through the mapping. A std::set drops duplicates, so 256 different
    // results mean that no two keys share one; a single clash would leave 255. The counter is an
    // int so that it can go past 0xFF and end the loop, however wide TKey is.
    for (int key = 0; key <= 0xFF; ++key) seen.insert(keys.GameKey(TKey(key)));
    EXPECT_EQ(seen.size(), 0x100u);
    EXPECT_TRUE(Usable(keys));
  }
}

// Rows for an accepted key stop at refused, because the test returns before it looks at why or
// other. Likewise other counts only in rows with Taken, so its default of Up says nothing in the
// remaining ones.
struct RefusalCase {
  const char* what;
  TKeyBindings keys;
  TControl control;
  TKey key;
  bool refused;
  TKeyRefusal::TWhy why = TKeyRefusal::NoKey;  // when refused
  TControl other = TControl::Up;               // when taken
};

class Refusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, OfAKeySaysWhy) {
  const RefusalCase& c = GetParam();
  const auto refusal = RefuseKey(c.keys, c.control, c.key);
  // An ASSERT, since the lines below read through the optional: if a refusal is expected and none
  // comes, the test must stop here. Past this point an empty refusal is the expected answer for an
  // allowed key.
  ASSERT_EQ(refusal.has_value(), c.refused);
  if (!refusal) return;
  EXPECT_EQ(refusal->Why, c.why);
  if (c.why == TKeyRefusal::Taken) {
    EXPECT_EQ(refusal->Other, c.other);
  }
  // Only asks that there is a caption to show the player, not which one, so the wording can change
  // without touching this table.
  if (c.why == TKeyRefusal::MenuKey) {
    EXPECT_NE(std::string(refusal->Caption), "");
  }
}

// The keys of NewGame and Pause belong to the player's set, not to the fixed menu keys. That is
// why F2 is refused as Taken by NewGame and not as MenuKey, and why F3 is free for Up once the
// pause has moved to P. A menu key with a modifier blocks nothing: S is allowed beside Ctrl+S.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    testing::Values(
        RefusalCase{"a free letter", TKeyBindings::Arrows(), TControl::Up, 'W', false},
        RefusalCase{"the control's own key", TKeyBindings::Arrows(), TControl::Up, vk::Up, false},
        RefusalCase{"Space for the pause", TKeyBindings::Arrows(), TControl::Pause, vk::Space,
                    false},
        RefusalCase{"S, though Ctrl+S is the save menu's", TKeyBindings::Arrows(), TControl::Down,
                    'S', false},
        RefusalCase{"F3 once the pause has P", kPauseOnP, TControl::Up, F3, false},
        RefusalCase{"the up arrow that WASD freed", kWasd, TControl::Pause, vk::Up, false},
        RefusalCase{"down's arrow for up", TKeyBindings::Arrows(), TControl::Up, vk::Down, true,
                    TKeyRefusal::Taken, TControl::Down},
        RefusalCase{"new game's F2 for the pause", TKeyBindings::Arrows(), TControl::Pause, F2,
                    true, TKeyRefusal::Taken, TControl::NewGame},
        RefusalCase{"WASD's D for the pause", kWasd, TControl::Pause, 'D', true, TKeyRefusal::Taken,
                    TControl::Right},
        RefusalCase{"F4 opens a map", TKeyBindings::Arrows(), TControl::Up, F4, true,
                    TKeyRefusal::MenuKey},
        RefusalCase{"F1 is the help", TKeyBindings::Arrows(), TControl::Up, vk::F1, true,
                    TKeyRefusal::MenuKey},
        RefusalCase{"M mutes", TKeyBindings::Arrows(), TControl::NewGame, 'M', true,
                    TKeyRefusal::MenuKey},
        RefusalCase{"F11 is full screen", TKeyBindings::Arrows(), TControl::Left, F11, true,
                    TKeyRefusal::MenuKey},
        RefusalCase{"Esc leaves full screen", TKeyBindings::Arrows(), TControl::Pause, vk::Escape,
                    true, TKeyRefusal::MenuKey},
        RefusalCase{"Shift alone", TKeyBindings::Arrows(), TControl::Up, vk::Shift, true,
                    TKeyRefusal::NoKey},
        RefusalCase{"Ctrl alone", TKeyBindings::Arrows(), TControl::Up, vk::Control, true,
                    TKeyRefusal::NoKey},
        RefusalCase{"Alt alone", TKeyBindings::Arrows(), TControl::Up, vk::Menu, true,
                    TKeyRefusal::NoKey},
        RefusalCase{"a key with no code", TKeyBindings::Arrows(), TControl::Up, 255, true,
                    TKeyRefusal::NoKey},
        RefusalCase{"no key at all", TKeyBindings::Arrows(), TControl::Up, 0, true,
                    TKeyRefusal::NoKey}),
    [](const auto& info) { return "case_" + std::to_string(info.index); });

// The refused sets go through the same three reasons as RefuseKey: a key another control has, a
// key of the menu, and no key at all.
TEST(Usable, OnlyASetEveryControlMayHave) {
  EXPECT_TRUE(Usable(TKeyBindings::Arrows()));
  EXPECT_TRUE(Usable(TKeyBindings::Wasd()));
  EXPECT_FALSE(Usable(With({{TControl::Up, vk::Down}})));  // two controls, one key
  EXPECT_FALSE(Usable(With({{TControl::Pause, F4}})));
  EXPECT_FALSE(Usable(With({{TControl::NewGame, 0}})));
  // A set made with empty braces is no set to play with; a usable one starts from Arrows() or
  // Wasd().
  EXPECT_FALSE(Usable(TKeyBindings{}));
}

// The keys the player's keys leave alone: the menu's with Ctrl or Alt.
TEST(Usable, TheMenusShortCutsWithAModifierStayTheMenus) {
  // Goes over the real menu, so a new item with a plain short cut is checked without a change
  // here: unless it is a new game or a pause, RefuseKey must turn its key down, or the player
  // could put the hero on a key the menu takes. Items with no short cut have Key 0 and are passed
  // over.
  for (const TMenuItem& item : MainMenu())
    if (item.ShortCut.Key && item.ShortCut.Shift == 0) {
      EXPECT_TRUE(item.Does == TCommand::NewGame || item.Does == TCommand::Pause ||
                  RefuseKey(TKeyBindings::Arrows(), TControl::Up, item.ShortCut.Key))
          << item.Name;
    }
  // M and F1 are no one's in the menu nor the hero's: the window may take them.
  for (TKey key : {kMuteShortCut, kHelpShortCut}) {
    EXPECT_EQ(FindShortCut(key, 0), nullptr);
    for (TControl control : kAllControls) EXPECT_NE(TKeyBindings::Arrows()[control], key);
  }
}

// What reaches the game's door is the game's own input, whatever the keys:
// W with WASD is seen as the Up arrow, a rebound pause key as the Pause command.
TEST(FeedKey, FeedsTheGameTheInputTheKeyStandsFor) {
  struct Case {
    const char* what;
    TKeyBindings keys;
    TKey key;
    TShiftState shift;
    TInput::TKind kind;
    TKey heroKey;
    TCommand does;
  };
  const Case cases[] = {
      {"W with WASD", kWasd, 'W', 0, TInput::Key, vk::Up, TCommand::None},
      {"Shift+D with WASD", kWasd, 'D', ssShift, TInput::Key, vk::Right, TCommand::None},
      {"the up arrow with WASD", kWasd, vk::Up, 0, TInput::Key, 'W', TCommand::None},
      {"the up arrow as it was", TKeyBindings::Arrows(), vk::Up, 0, TInput::Key, vk::Up,
       TCommand::None},
      {"P with the pause on it", kPauseOnP, 'P', 0, TInput::Command, 0, TCommand::Pause},
      {"F3 with the pause on P", kPauseOnP, F3, 0, TInput::Key, 'P', TCommand::None},
      {"Shift+P with the pause on P", kPauseOnP, 'P', ssShift, TInput::Key, F3, TCommand::None},
      {"Ctrl+Q quits whatever Q does", With({{TControl::Pause, 'Q'}}), 'Q', ssCtrl, TInput::Command,
       0, TCommand::Quit},
      {"F4 opens a map", kWasd, F4, 0, TInput::Command, 0, TCommand::OpenMap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::CoreGame core;
    core.WriteMap(1, test::kQuiet);
    core.game.Create();
    core.events.inputs.clear();
    FeedKey(core.game, c.key, c.shift, 0, c.keys);
    ASSERT_EQ(core.events.inputs.size(), 1u);
    const TInput& seen = core.events.inputs[0].first;
    EXPECT_EQ(seen.Kind, c.kind);
    if (c.kind == TInput::Key) {
      EXPECT_EQ(seen.KeyCode, c.heroKey);
    }
    if (c.kind == TInput::Command) {
      EXPECT_EQ(seen.Does, c.does);
    }
  }
}

}  // namespace
