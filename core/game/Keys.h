#pragma once

#include <cstdint>
#include <utility>

// Keys as the game knows them: 16-bit virtual-key codes, with the modifiers apart.
using TKey = std::uint16_t;

// The codes Windows gives the keys; a letter's and a digit's is its capital
// ASCII character.
namespace vk {
constexpr TKey Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19,
               CapsLock = 20, Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35,
               Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Print = 44, Insert = 45,
               Delete = 46, LeftWindows = 91, RightWindows = 92, Apps = 93, Numpad0 = 96,
               Multiply = 106, Add = 107, Subtract = 109, Decimal = 110, Divide = 111, F1 = 112,
               NumLock = 144, ScrollLock = 145, Semicolon = 186, Plus = 187, Comma = 188,
               Minus = 189, Period = 190, Slash = 191, Grave = 192, BracketLeft = 219,
               Backslash = 220, BracketRight = 221, Apostrophe = 222;
// A key Windows has no code for either; the hero does not steer by it.
constexpr TKey Unnamed = 255;
// F1 to F24.
constexpr TKey F(int n) { return TKey(F1 + n - 1); }
}  // namespace vk

// The names a script gives the keys that are no letter or digit, as the
// recorder writes them.
inline constexpr std::pair<TKey, const char*> kKeyNames[] = {
    {vk::Left, "LEFT"},   {vk::Up, "UP"},          {vk::Right, "RIGHT"},
    {vk::Down, "DOWN"},   {vk::Return, "ENTER"},   {vk::Escape, "ESC"},
    {vk::Space, "SPACE"}, {vk::Back, "BACKSPACE"}, {vk::Tab, "TAB"}};

enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = unsigned;
