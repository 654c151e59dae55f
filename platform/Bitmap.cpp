/*
 * Fills a bitmap from a file through the backend's decoder and gives each new set of pixels its
 * own serial number.
 */
#include "platform/Bitmap.h"

#include "platform/Backend.h"
#include "platform/Exceptions.h"
#include "platform/Files.h"

namespace platform {

void TBitmap::LoadFromFile(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadWholeFile(path);
  } catch (const EInOutError&) {
    // With an error code, absolute reports a failed lookup without throwing a filesystem error in
    // place of EFOpenError.
    std::error_code ec;
    throw EFOpenError("Nelze otevřít soubor " +
                      std::filesystem::absolute(path, ec).generic_string());
  }
  // Decoding into a temporary leaves this bitmap as it was when the file is no picture.
  TBitmap decoded;
  if (!Backend::Get().DecodeImage(bytes, decoded))
    throw EFOpenError("Soubor " + path.generic_string() + " není obrázek");
  SetPixels(decoded.width_, decoded.height_, std::move(decoded.pixels_), path.stem().string());
}

void TBitmap::SetPixels(int width, int height, std::vector<std::uint32_t> pixels,
                        std::string name) {
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  fileName_ = std::move(name);
  // One counter serves all bitmaps. It starts at 1, so 0 marks a bitmap that was not filled yet.
  static std::uint64_t nextSerial = 0;
  serial_ = ++nextSerial;
}

}  // namespace platform
