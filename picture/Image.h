#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/board/Rect.h"

// A picture in memory: 0xAARRGGBB words, row after row, the layout of Qt's
// 32-bit images, so that a window can show it without copying.
struct TImage {
  int Width = 0, Height = 0;
  std::vector<std::uint32_t> Pixels;

  TImage() = default;
  // Zeroed as a block where it can be: filled a pixel at a time, the page's
  // picture took milliseconds of the start-up.
  TImage(int width, int height, std::uint32_t fill = 0)
      : Width(width), Height(height), Pixels(std::size_t(width) * std::size_t(height)) {
    if (fill) std::fill(Pixels.begin(), Pixels.end(), fill);
  }

  bool Null() const { return Pixels.empty(); }
  TRect Rect() const { return {0, 0, Width, Height}; }
  std::uint32_t* Line(int y) { return Pixels.data() + std::size_t(y) * std::size_t(Width); }
  const std::uint32_t* Line(int y) const {
    return Pixels.data() + std::size_t(y) * std::size_t(Width);
  }
  bool operator==(const TImage&) const = default;
};
