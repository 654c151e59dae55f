#pragma once

#include <cstdint>
#include <vector>

// Whether a Windows bitmap file holds every byte its headers promise: a decoder
// would otherwise fill the missing part of the picture from nothing.
bool IsWholeBitmap(const std::vector<std::uint8_t>& bytes);

// Whether a cursor file holds its directory and every image the directory names.
bool IsWholeCursor(const std::vector<std::uint8_t>& bytes);
