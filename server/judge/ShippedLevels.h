#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The numbered levels a version of the rules plays, named as the game folder
// has them ("maps/level_1.map"), each with the SHA-256 of its bytes.
struct TShippedLevel {
  const char* File;
  const char* Sha256;  // lowercase hex
};
const std::vector<TShippedLevel>& ShippedLevels(int rules);

// The levels' bytes as the program was built with them (the game's data folder).
struct TLevelBytes {
  std::string File;
  std::vector<std::uint8_t> Bytes;
};
const std::vector<TLevelBytes>& BuiltLevels();

// Lowercase hex SHA-256.
std::string Sha256Hex(const std::vector<std::uint8_t>& bytes);

// Empty when the built levels are exactly the rules' levels (no more, no
// fewer, the same bytes); otherwise what differs, for the server's log.
std::string LevelsDiffer(int rules);
