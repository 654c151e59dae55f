/*
 * Checks bitmap and cursor files by their headers and rebuilds a cursor's image as a bitmap file.
 * Numbers are read byte by byte at fixed offsets, low byte first, so the result does not hang on
 * the machine's byte order. U16 and U32 check no bounds: the callers compare sizes first, and
 * FirstCursorImage relies on IsWholeCursor having passed the file.
 */
#include "picture/PictureFiles.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::uint32_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at] | b[at + 1] << 8);
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}

constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kCoreHeader = 12;  // the old OS/2 header, 16-bit sizes
constexpr std::uint32_t kInfoHeader = 40;
constexpr std::int64_t kLargestSide = 1 << 14;

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

}  // namespace

bool IsWholeBitmap(const std::vector<std::uint8_t>& b) {
  if (b.size() < kFileHeader + kCoreHeader || b[0] != 'B' || b[1] != 'M') return false;
  const std::uint64_t pixelsAt = U32(b, 10);
  const std::uint32_t header = U32(b, 14);
  std::int64_t width = 0, height = 0;
  std::uint32_t bits = 0, compression = kRgb, imageSize = 0, colours = 0;
  if (header == kCoreHeader) {
    width = U16(b, 18);
    height = U16(b, 20);
    bits = U16(b, 24);
  } else {
    if (header < kInfoHeader || b.size() < kFileHeader + header) return false;
    width = std::int32_t(U32(b, 18));
    // A negative height marks rows stored top down. It is widened before abs, as the lowest 32-bit
    // value has no positive partner.
    height = std::abs(std::int64_t(std::int32_t(U32(b, 22))));
    bits = U16(b, 28);
    compression = U32(b, 30);
    imageSize = U32(b, 34);
    colours = U32(b, 46);
  }
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  if (bits <= 8) {
    // A colour count of 0, or one too large, means the full table: 256 entries at 8 bits.
    const std::uint64_t entries = colours && colours < (1u << bits) ? colours : 1u << bits;
    const std::uint64_t entrySize = header == kCoreHeader ? 3 : 4;
    if (kFileHeader + header + entries * entrySize > b.size()) return false;
  }
  if (pixelsAt > b.size()) return false;
  const std::uint64_t available = b.size() - pixelsAt;
  switch (compression) {
    case kRgb:
    case kBitFields: {
      // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, and 151 / 32 * 4 gives 16.
      const std::uint64_t row = (std::uint64_t(width) * bits + 31) / 32 * 4;
      return row * std::uint64_t(height) <= available;
    }
    case kRle8:
    case kRle4:
      // The size of run-length data does not follow from width and height, so the header's own
      // figure is needed.
      return imageSize > 0 && imageSize <= available;
    default:
      return false;
  }
}

bool IsWholeCursor(const std::vector<std::uint8_t>& b) {
  constexpr std::size_t kDirectory = 6, kEntry = 16;
  if (b.size() < kDirectory + kEntry || U16(b, 0) != 0 || U16(b, 2) != 2) return false;
  const std::size_t count = U16(b, 4);
  if (count == 0 || kDirectory + count * kEntry > b.size()) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = kDirectory + i * kEntry;
    // 64 bits keep at + size from wrapping round to a small number.
    const std::uint64_t size = U32(b, entry + 8), at = U32(b, entry + 12);
    if (size == 0 || at + size > b.size()) return false;
  }
  return true;
}

std::vector<std::uint8_t> FirstCursorImage(const std::vector<std::uint8_t>& b) {
  constexpr std::size_t kEntrySize = 6 + 8, kEntryAt = 6 + 12;
  const std::size_t size = U32(b, kEntrySize), at = U32(b, kEntryAt);
  std::vector<std::uint8_t> image(b.begin() + long(at), b.begin() + long(at + size));
  static const std::uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
  if (image.size() >= 4 && std::equal(kPng, kPng + 4, image.begin())) return image;
  if (image.size() < kInfoHeader || U32(image, 0) < kInfoHeader) return {};
  // The bitmap's height counts the mask below the colours: half of it is the picture.
  const std::int32_t height = std::int32_t(U32(image, 8)) / 2;
  // Writes the halved height back, so 64 becomes 32; the mask's bytes stay at the end, beyond the
  // rows it counts.
  for (int k = 0; k < 4; ++k) image[8 + k] = std::uint8_t(std::uint32_t(height) >> (8 * k));
  const std::uint32_t bits = U16(image, 14), colours = U32(image, 32);
  std::uint32_t palette =
      bits <= 8 ? 4 * (colours && colours < (1u << bits) ? colours : 1u << bits) : 0;
  // With the 40-byte header, three 4-byte colour masks stand between header and pixels.
  if (U32(image, 16) == kBitFields && U32(image, 0) == kInfoHeader) palette += 12;
  const std::uint32_t fileSize = std::uint32_t(kFileHeader + image.size());
  // With 4 bits, a colour count of 0 and a 40-byte header this is 14 + 40 + 64 = 118.
  const std::uint32_t pixelsAt = std::uint32_t(kFileHeader) + U32(image, 0) + palette;
  std::vector<std::uint8_t> file = {'B', 'M'};
  for (std::uint32_t value : {fileSize, 0u, pixelsAt})
    for (int k = 0; k < 4; ++k) file.push_back(std::uint8_t(value >> (8 * k)));
  file.insert(file.end(), image.begin(), image.end());
  return file;
}
