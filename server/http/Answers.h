#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "server/store/Store.h"

// The JSON the contract answers with, built from what the store holds.

// What "verified" does and does not say, in the answers that show scores.
inline constexpr std::string_view kVerifiedMeans =
    "verified: the server played these inputs back to this score by these rules; it does not "
    "show that a person pressed them";

std::string IsoDate(std::int64_t ms);
nlohmann::json GameAnswer(const TGame& game, const std::optional<TRank>& rank);
nlohmann::json BoardAnswer(const std::string& board, int rules, const TBoardPage& page);
// "main", or "map-" and a lowercase hex SHA-256.
bool IsBoardName(std::string_view board);
