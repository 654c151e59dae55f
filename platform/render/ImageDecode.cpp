/*
 * Turns the bytes of picture and cursor files into pixels with the help of Qt's image readers.
 * DecodeImage fills a TBitmap directly. A cursor takes a longer way: ParseCursor checks the
 * directory entry and the sizes, rebuilds the colour part as a bitmap file, lets Qt decode it and
 * then writes the mask into the alpha channel. Bytes that do not decode give false or a cursor
 * with a null image.
 */
#include "platform/render/ImageDecode.h"

#include <cstring>

#include "platform/Files.h"

namespace platform::render {

bool DecodeImage(const std::vector<std::uint8_t>& bytes, TBitmap& out) {
  QImage image;
  // On failure, out keeps what it had.
  if (!image.loadFromData(bytes.data(), int(bytes.size()))) return false;
  image = image.convertToFormat(QImage::Format_ARGB32);
  std::vector<std::uint32_t> pixels(std::size_t(image.width()) * std::size_t(image.height()));
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(pixels.data() + std::size_t(y) * std::size_t(image.width()), image.constScanLine(y),
                std::size_t(image.width()) * 4);
  out.SetPixels(image.width(), image.height(), std::move(pixels), "");
  return true;
}

namespace {

// Low byte first: 28 00 00 00 in hex gives 40. The caller must have checked that four bytes are
// there.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint16_t(b[at] | b[at + 1] << 8);
}

}  // namespace

// The image of a cursor is a DIB of twice its height: the colour image, then the
// one-bit AND mask. Qt decodes the colour part; the mask is applied here.
CursorImage ParseCursor(const std::vector<std::uint8_t>& b) {
  CursorImage cursor;
  // 22 bytes are the 6-byte file header and the first 16-byte entry; type 2 marks a cursor.
  // Further images in the file are not looked at.
  if (b.size() < 22 || U16(b, 0) != 0 || U16(b, 2) != 2 || U16(b, 4) < 1) return cursor;
  const QPoint hotSpot(U16(b, 10), U16(b, 12));
  const std::uint32_t size = U32(b, 14), offset = U32(b, 18);
  // offset is compared with the file size first, so that the subtraction after it cannot wrap
  // round.
  if (offset < 22 || offset > b.size() || size > b.size() - offset || size < 40) return cursor;
  std::vector<std::uint8_t> dib(b.begin() + offset, b.begin() + offset + size);
  if (U32(dib, 0) < 40) return cursor;
  const std::int32_t width = std::int32_t(U32(dib, 4));
  const std::int32_t doubled = std::int32_t(U32(dib, 8));
  const int bitCount = U16(dib, 14);
  if (width <= 0 || width > 256 || doubled <= 0 || doubled > 512 || doubled % 2) return cursor;
  const int height = doubled / 2;
  // A colour count of 0 means the full palette: 16 entries at 4 bits a pixel.
  const std::uint32_t colours = bitCount <= 8 ? (U32(dib, 32) ? U32(dib, 32) : 1u << bitCount) : 0;
  const std::size_t header = U32(dib, 0) + colours * 4;
  // Rows are padded to four bytes. At 32 pixels wide and 4 bits each, a colour row takes 16 bytes
  // and a mask row 4.
  const std::size_t xorRow = std::size_t((width * bitCount + 31) / 32 * 4);
  const std::size_t andRow = std::size_t((width + 31) / 32 * 4);
  const std::size_t xorSize = xorRow * std::size_t(height);
  if (header + xorSize + andRow * std::size_t(height) > dib.size()) return cursor;

  // Rebuild a plain bitmap file of the colour image for Qt's reader.
  std::vector<std::uint8_t> bmp(14);
  std::vector<std::uint8_t> info(dib.begin(), dib.begin() + long(header + xorSize));
  const std::uint32_t h = std::uint32_t(height);
  // The copy gets the single height; with the doubled one, Qt's reader would take the mask for
  // more picture rows.
  std::memcpy(info.data() + 8, &h, 4);
  const std::uint32_t fileSize = std::uint32_t(14 + info.size()),
                      dataAt = std::uint32_t(14 + header);
  // The 14-byte file header: the two letters, the file size at 2 and the start of the pixels at
  // 10. The rest stays zero.
  bmp[0] = 'B';
  bmp[1] = 'M';
  std::memcpy(bmp.data() + 2, &fileSize, 4);
  std::memcpy(bmp.data() + 10, &dataAt, 4);
  bmp.insert(bmp.end(), info.begin(), info.end());
  QImage image;
  if (!image.loadFromData(bmp.data(), int(bmp.size()), "BMP")) return cursor;
  image = image.convertToFormat(QImage::Format_ARGB32);
  const std::size_t maskAt = header + xorSize;
  for (int y = 0; y < height; ++y) {
    // Mask rows are stored bottom up, so the top line of the image reads the last row.
    const std::uint8_t* mask = dib.data() + maskAt + andRow * std::size_t(height - 1 - y);
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      // The leftmost pixel is the highest bit: x = 10 tests 0x20 in byte 1.
      const bool see = mask[x / 8] & (0x80 >> (x % 8));
      // A set bit makes the pixel fully clear, and a clear one makes it opaque, whatever alpha Qt
      // decoded.
      line[x] = see ? 0 : line[x] | 0xFF000000u;
    }
  }
  cursor.Image = image;
  cursor.HotSpot = hotSpot;
  return cursor;
}

CursorImage LoadCursorFile(const std::filesystem::path& path) {
  try {
    return ParseCursor(ReadWholeFile(path, 1 << 20));
  } catch (const std::exception&) {
    // A file that cannot be read gives a null image, which QtBackend::LoadCursorFile reports as id
    // 0.
    return {};
  }
}

}  // namespace platform::render
