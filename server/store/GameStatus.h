#pragma once

#include <optional>
#include <string_view>

#include "server/store/Store.h"

// How both stores and the answers spell a game's status.
std::string_view StatusName(EGameStatus status);
std::optional<EGameStatus> StatusFromName(std::string_view name);
