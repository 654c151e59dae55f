#pragma once

#include <cstdint>

// The window's game time: milliseconds on a monotonic clock since the program
// started, which the game stamps every input and every fall of its clock with.
std::int64_t GameTimeNow();
