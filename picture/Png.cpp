/*
 * Drops the top byte of each pixel, packs the other three as red, green and blue, and has stb
 * encode the result into memory.
 */
#include "picture/Png.h"

#include "picture/Stb.h"

std::vector<std::uint8_t> EncodePng(const TImage& image) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(image.Pixels.size() * 3);
  for (const std::uint32_t pixel : image.Pixels) {
    rgb.push_back(std::uint8_t(pixel >> 16));
    rgb.push_back(std::uint8_t(pixel >> 8));
    rgb.push_back(std::uint8_t(pixel));
  }
  std::vector<std::uint8_t> png;
  // The callback appends to png, handed in as context. The rows lie unpadded in rgb, so the stride
  // is three bytes times the width.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* bytes = static_cast<const std::uint8_t*>(data);
        static_cast<std::vector<std::uint8_t>*>(context)->insert(
            static_cast<std::vector<std::uint8_t>*>(context)->end(), bytes, bytes + size);
      },
      &png, image.Width, image.Height, 3, rgb.data(), image.Width * 3);
  return png;
}
