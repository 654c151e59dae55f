#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "core/text/Text.h"

// One slot of the saved-game file, in memory. The record on disk is 1972 bytes,
// little-endian, laid out field by field by EncodeSavedGame.
struct TSavedCreature {
  std::int32_t Top = 0, Left = 0, StepX = 0, StepY = 0, Col = 0, Row = 0, StartCol = 0,
               StartRow = 0, Phase = 0;
  bool Frozen = false;
  std::int16_t Direction = 0;
};

struct TSavedGame {
  std::int32_t Level = 0;
  std::string MapName;  // Windows-1250, at most 200 bytes
  std::int16_t DotsLeft = 0;
  std::array<std::int32_t, 384> Tiles{};  // row by row
  TSavedCreature Hero;
  bool Alive = false;
  std::int32_t Lives = 0;
  std::int32_t Score = 0;
  std::array<TSavedCreature, 4> Robots;
  std::array<std::int32_t, 4> TurnBias{};
};

constexpr std::size_t kSavedGameSize = 1972;
constexpr int kSlots = 4;
constexpr std::size_t kMapNameMax = 200;

using TSavedRecord = std::array<std::uint8_t, kSavedGameSize>;

// Spare bytes and the unused bytes of the name are written as zero.
TSavedRecord EncodeSavedGame(const TSavedGame& game);
// A record whose values are out of range comes back as the reason, in Czech.
std::variant<TSavedGame, TText> DecodeSavedGame(const std::uint8_t* record);
