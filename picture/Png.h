#pragma once

#include <cstdint>
#include <vector>

#include "picture/Image.h"

// The picture as a PNG file's bytes, opaque RGB.
std::vector<std::uint8_t> EncodePng(const TImage& image);
