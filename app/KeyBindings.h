#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/game/Keys.h"

// What the player may put on keys of their own.
enum class TControl : std::uint8_t { Up, Down, Left, Right, Pause, NewGame };
inline constexpr int kControls = 6;
inline constexpr TControl kAllControls[kControls] = {TControl::Up,    TControl::Down,
                                                     TControl::Left,  TControl::Right,
                                                     TControl::Pause, TControl::NewGame};

// The game's own key for a control: the arrows, F3 and F2.
TKey GameKeyOf(TControl control);
// The control's name, as the table of texts has it.
const char* ControlName(TControl control);

// The player's keys for the controls. The game knows only its own keys: a key
// of the player's reaches it as the game's key it stands for (W as the Up
// arrow), so that the game, whoever watches its input and a replay see the same
// inputs whatever the keys.
struct TKeyBindings {
  std::array<TKey, kControls> Keys{};

  TKey operator[](TControl control) const { return Keys[std::size_t(control)]; }
  TKey& operator[](TControl control) { return Keys[std::size_t(control)]; }
  bool operator==(const TKeyBindings&) const = default;

  static TKeyBindings Arrows();  // the game's own keys
  static TKeyBindings Wasd();    // W A S D, with F3 and F2

  // The game's key for a key pressed. A game's key that a control no longer
  // has stands for one of the player's keys that the game has no use for, so
  // that it neither steers nor pauses; every key stands for a key of its own.
  TKey GameKey(TKey pressed) const;
};

// Why a key cannot go to a control.
struct TKeyRefusal {
  enum TWhy : std::uint8_t {
    Taken,    // another control has it: Other
    MenuKey,  // a short cut of the window's that the game needs: Caption is its menu item's
    NoKey,    // a modifier, or a key with no code of its own
  };
  TWhy Why = NoKey;
  TControl Other = TControl::Up;
  const char* Caption = nullptr;
};

// Nothing when control can have key in bindings.
std::optional<TKeyRefusal> RefuseKey(const TKeyBindings& bindings, TControl control, TKey key);
// Every control has a key it may have: what a settings file must hold to be taken.
bool Usable(const TKeyBindings& bindings);

// The window's own short cuts without a modifier, which no control may take.
inline constexpr TKey kHelpShortCut = vk::F1;
inline constexpr TKey kMuteShortCut = 'M';
inline constexpr TKey kFullScreenShortCut = vk::F(11);
