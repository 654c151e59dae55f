#include "app/KeyBindings.h"

#include <algorithm>
#include <vector>

#include "app/Menu.h"
#include "core/text/Texts.h"

namespace {

struct TWindowKey {
  TKey Key;
  const char* Caption;
};

// Esc leaves full screen.
constexpr TWindowKey kWindowKeys[] = {{kHelpShortCut, texts::kMenuHelp},
                                      {kMuteShortCut, texts::kMenuMute},
                                      {kFullScreenShortCut, texts::kMenuFullScreen},
                                      {vk::Escape, texts::kMenuFullScreen}};

// Keys that are held with another (Shift, Ctrl, Alt, the Windows keys, the
// context menu key, the locks) or that the window cannot tell apart.
bool NoKeyOfItsOwn(TKey key) {
  constexpr TKey held[] = {0,
                           vk::Shift,
                           vk::Control,
                           vk::Menu,
                           vk::CapsLock,
                           vk::LeftWindows,
                           vk::RightWindows,
                           vk::Apps,
                           vk::NumLock,
                           vk::ScrollLock,
                           vk::Unnamed};
  return std::find(std::begin(held), std::end(held), key) != std::end(held);
}

bool Has(const TKeyBindings& bindings, TKey key) {
  return std::find(bindings.Keys.begin(), bindings.Keys.end(), key) != bindings.Keys.end();
}

}  // namespace

TKey GameKeyOf(TControl control) {
  static constexpr TKey keys[kControls] = {vk::Up,    vk::Down, vk::Left,
                                           vk::Right, vk::F(3), vk::F(2)};
  return keys[std::size_t(control)];
}

const char* ControlName(TControl control) {
  static constexpr const char* names[kControls] = {texts::kControlUp,    texts::kControlDown,
                                                   texts::kControlLeft,  texts::kControlRight,
                                                   texts::kControlPause, texts::kControlNewGame};
  return names[std::size_t(control)];
}

TKeyBindings TKeyBindings::Arrows() {
  TKeyBindings bindings;
  for (TControl control : kAllControls) bindings[control] = GameKeyOf(control);
  return bindings;
}

TKeyBindings TKeyBindings::Wasd() {
  TKeyBindings bindings = Arrows();
  bindings[TControl::Up] = 'W';
  bindings[TControl::Down] = 'S';
  bindings[TControl::Left] = 'A';
  bindings[TControl::Right] = 'D';
  return bindings;
}

TKey TKeyBindings::GameKey(TKey pressed) const {
  std::vector<TKey> freed;   // game's keys no control has, in the controls' order
  std::vector<TKey> unused;  // the player's keys that are no game's key
  TKeyBindings game = Arrows();
  for (TControl control : kAllControls) {
    if ((*this)[control] == pressed) return GameKeyOf(control);
    if (!Has(*this, GameKeyOf(control))) freed.push_back(GameKeyOf(control));
    if (!Has(game, (*this)[control])) unused.push_back((*this)[control]);
  }
  // As many of one as of the other: six keys each side, the ones in common aside.
  for (std::size_t i = 0; i < freed.size() && i < unused.size(); ++i)
    if (freed[i] == pressed) return unused[i];
  return pressed;
}

std::optional<TKeyRefusal> RefuseKey(const TKeyBindings& bindings, TControl control, TKey key) {
  if (NoKeyOfItsOwn(key)) return TKeyRefusal{TKeyRefusal::NoKey};
  for (const TWindowKey& window : kWindowKeys)
    if (window.Key == key) return TKeyRefusal{TKeyRefusal::MenuKey, control, window.Caption};
  // The menu's short cuts without a modifier, but those of the controls
  // themselves (F2 and F3 are free once their controls have other keys).
  if (const TMenuItem* item = FindShortCut(key, 0))
    if (item->Does != TCommand::NewGame && item->Does != TCommand::Pause)
      return TKeyRefusal{TKeyRefusal::MenuKey, control, item->Caption};
  for (TControl other : kAllControls)
    if (other != control && bindings[other] == key) return TKeyRefusal{TKeyRefusal::Taken, other};
  return std::nullopt;
}

bool Usable(const TKeyBindings& bindings) {
  return std::all_of(std::begin(kAllControls), std::end(kAllControls), [&](TControl control) {
    return !RefuseKey(bindings, control, bindings[control]);
  });
}
