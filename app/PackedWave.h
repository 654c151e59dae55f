#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// A wave file made smaller for the page to download, and the file back byte
// for byte. 16-bit samples are kept as what a straight line through the two
// before them misses by, low bytes apart from high ones; compressed, a sound
// takes a third less. Any other bytes are kept as they are.
std::vector<std::uint8_t> PackWave(std::span<const std::uint8_t> wave);

// Nothing when the bytes are not a packed wave or are damaged.
std::optional<std::vector<std::uint8_t>> UnpackWave(std::span<const std::uint8_t> packed);
