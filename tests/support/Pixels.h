#pragma once

#include "picture/Image.h"

namespace test {

// The part of a picture inside area.
inline TImage Crop(const TImage& image, const TRect& area) {
  TImage part(area.Width, area.Height);
  for (int y = 0; y < area.Height; ++y)
    for (int x = 0; x < area.Width; ++x) part.Line(y)[x] = image.Line(area.Top + y)[area.Left + x];
  return part;
}

inline std::uint32_t Pixel(const TImage& image, int x, int y) { return image.Line(y)[x]; }

}  // namespace test
