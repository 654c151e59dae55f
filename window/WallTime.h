#pragma once

#include <cstdint>

// The wall clock: milliseconds on a monotonic clock since the program started.
std::int64_t WallTimeNow();
