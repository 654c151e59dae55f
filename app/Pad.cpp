#include "app/Pad.h"

#include "app/Menu.h"
#include "core/game/Keys.h"

std::optional<TPadButton> PadButtonNamed(const std::string& name) {
  static const std::pair<const char*, TPadButton> kNames[] = {
      {"UP", TPadButton::Up},       {"DOWN", TPadButton::Down},   {"LEFT", TPadButton::Left},
      {"RIGHT", TPadButton::Right}, {"START", TPadButton::Start}, {"BACK", TPadButton::Back},
      {"A", TPadButton::A}};
  for (const auto& [text, button] : kNames)
    if (name == text) return button;
  return std::nullopt;
}

void TPadControl::Press(TGame& game, TPadButton button, std::int64_t nowMs) {
  switch (button) {
    case TPadButton::Up:
      MainWindowKey(game, vk::Up, 0);
      break;
    case TPadButton::Down:
      MainWindowKey(game, vk::Down, 0);
      break;
    case TPadButton::Left:
      MainWindowKey(game, vk::Left, 0);
      break;
    case TPadButton::Right:
      MainWindowKey(game, vk::Right, 0);
      break;
    case TPadButton::Start:
      RunMenuItem(game, *FindMenuItem("Pause1"));
      break;
    case TPadButton::Back:
      if (lastBack_ && nowMs - *lastBack_ <= kBackTwiceWithinMs) {
        lastBack_.reset();
        RunMenuItem(game, *FindMenuItem("Nov1"));
      } else {
        lastBack_ = nowMs;
      }
      break;
    case TPadButton::A:
      break;  // it answers the game's message boxes only
  }
}
