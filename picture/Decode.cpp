/*
 * Turns picture files into 0xAARRGGBB pixels and readies those for drawing.
 */
#include "picture/Decode.h"

#include <climits>
#include <memory>

#include "picture/PictureFiles.h"
#include "picture/Stb.h"

std::optional<TImage> DecodePicture(const std::vector<std::uint8_t>& bytes) {
  const bool bitmap = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
  // The decoder takes the length as an int, hence the limit.
  if (bytes.empty() || bytes.size() > INT_MAX || (bitmap && !IsWholeBitmap(bytes)))
    return std::nullopt;
  int width = 0, height = 0, channels = 0;
  // A small file may promise a huge picture: as Qt did, no picture above 256 MiB.
  constexpr std::int64_t kLargestBytes = std::int64_t(256) << 20;
  // The header alone gives the size, before any pixels are allocated: 8192 x 8192 x 4 is exactly
  // 256 MiB and still passes.
  if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels) ||
      std::int64_t(width) * height * 4 > kLargestBytes)
    return std::nullopt;
  const std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
      stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 4),
      stbi_image_free);
  if (!rgba || width <= 0 || height <= 0) return std::nullopt;
  TImage image(width, height);
  const stbi_uc* from = rgba.get();
  for (std::uint32_t& pixel : image.Pixels) {
    // The decoder gives R, G, B, A bytes: 10 20 30 FF becomes 0xFF102030.
    pixel = std::uint32_t(from[3]) << 24 | std::uint32_t(from[0]) << 16 |
            std::uint32_t(from[1]) << 8 | from[2];
    from += 4;
  }
  return image;
}

TImage DrawnPicture(const TImage& picture, bool transparent) {
  TImage image = picture;
  if (image.Null()) return image;
  constexpr std::uint32_t kOpaque = 0xFF000000u;
  // Taken before the loop, which clears this very pixel when transparent, and made opaque so that
  // alpha plays no part in the match.
  const std::uint32_t see = image.Line(image.Height - 1)[0] | kOpaque;
  for (std::uint32_t& pixel : image.Pixels) {
    pixel |= kOpaque;
    if (transparent && pixel == see) pixel = 0;
  }
  return image;
}
