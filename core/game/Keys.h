#pragma once

#include <cstdint>

// Keys as the game knows them: 16-bit virtual-key codes, with the modifiers apart.
using TKey = std::uint16_t;

namespace vk {
constexpr TKey Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27,
               Space = 32, Left = 37, Up = 38, Right = 39, Down = 40, F1 = 112;
}

enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = unsigned;
