#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace platform {

// Pixels in memory, 0xAARRGGBB, rows top to bottom.
class TBitmap {
 public:
  TBitmap() = default;

  // Raises EFOpenError when the file is missing or not a picture.
  void LoadFromFile(const std::filesystem::path& path);
  void Assign(const TBitmap& other) { *this = other; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  std::uint32_t Pixel(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
  // The see-through colour of a transparent picture.
  std::uint32_t TransparentColor() const { return Empty() ? 0 : Pixel(0, height_ - 1); }
  // The base name of the file it was loaded from, without extension.
  const std::string& FileName() const { return fileName_; }
  // Changes whenever the pixels do, so that drawing caches can tell pictures apart.
  std::uint64_t Serial() const { return serial_; }

  void SetPixels(int width, int height, std::vector<std::uint32_t> pixels, std::string name);

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
  std::string fileName_;
  std::uint64_t serial_ = 0;
};

}  // namespace platform
