#include "window/WallTime.h"

#include <chrono>

namespace {
const auto started = std::chrono::steady_clock::now();
}

std::int64_t WallTimeNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               started)
      .count();
}
