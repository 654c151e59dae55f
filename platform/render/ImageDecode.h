#pragma once

#include <QImage>
#include <QPoint>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/Bitmap.h"

namespace platform::render {

bool DecodeImage(const std::vector<std::uint8_t>& bytes, TBitmap& out);

// A Windows cursor file: its first image and hot spot. Null image when the file
// is missing or not a cursor.
struct CursorImage {
  QImage Image;
  QPoint HotSpot;
};
CursorImage LoadCursorFile(const std::filesystem::path& path);
CursorImage ParseCursor(const std::vector<std::uint8_t>& bytes);

}  // namespace platform::render
