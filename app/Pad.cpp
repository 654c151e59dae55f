/*
 * Translates between pad buttons and their script names through one table searched both ways, so
 * the two directions agree.
 */
#include "app/Pad.h"

namespace {

const std::pair<const char*, TPadButton> kNames[] = {
    {"UP", TPadButton::Up},       {"DOWN", TPadButton::Down},   {"LEFT", TPadButton::Left},
    {"RIGHT", TPadButton::Right}, {"START", TPadButton::Start}, {"BACK", TPadButton::Back},
    {"A", TPadButton::A}};

}  // namespace

std::optional<TPadButton> PadButtonNamed(const std::string& name) {
  // Names must match exactly, capitals included.
  for (const auto& [text, button] : kNames)
    if (name == text) return button;
  return std::nullopt;
}

const char* PadButtonName(TPadButton button) {
  for (const auto& [text, named] : kNames)
    if (named == button) return text;
  // Reached only by a value without a row.
  return "A";
}
