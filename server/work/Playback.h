#pragma once

#include <functional>
#include <string_view>

#include "server/store/Store.h"

// The judge as the workers see it: a replay's bytes in, what the store keeps
// out (Verified with its board and score, or Refused with its reason). Called
// from several threads at once.
using TPlayback = std::function<TGameResult(std::string_view replay)>;
