#pragma once

#include <cstdint>
#include <vector>

// Whether a Windows bitmap file holds every byte its headers promise: a decoder
// would otherwise fill the missing part of the picture from nothing.
bool IsWholeBitmap(const std::vector<std::uint8_t>& bytes);

// Whether a cursor file holds its directory and every image the directory names.
bool IsWholeCursor(const std::vector<std::uint8_t>& bytes);

// A whole cursor file's first image as a file of its own: a bitmap file made of
// its colour half, or the PNG it holds. Empty when the image is neither.
std::vector<std::uint8_t> FirstCursorImage(const std::vector<std::uint8_t>& bytes);
