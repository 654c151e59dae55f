#include "app/Pad.h"

std::optional<TPadButton> PadButtonNamed(const std::string& name) {
  static const std::pair<const char*, TPadButton> kNames[] = {
      {"UP", TPadButton::Up},       {"DOWN", TPadButton::Down},   {"LEFT", TPadButton::Left},
      {"RIGHT", TPadButton::Right}, {"START", TPadButton::Start}, {"BACK", TPadButton::Back},
      {"A", TPadButton::A}};
  for (const auto& [text, button] : kNames)
    if (name == text) return button;
  return std::nullopt;
}
