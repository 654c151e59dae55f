// The cursor file reader, fed anything: a cursor comes back whole, or a null
// image; it never reads past the file or writes past the picture.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/ImageDecode.h"
#include "tools/fuzz/FuzzGame.h"

using namespace fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const platform::render::CursorImage cursor =
      platform::render::ParseCursor(std::vector<std::uint8_t>(data, data + size));
  if (!cursor.Image.isNull()) {
    Check(cursor.Image.width() <= 256 && cursor.Image.height() <= 256,
          "a cursor larger than allowed");
    Check(cursor.Image.format() == QImage::Format_ARGB32, "a cursor without its mask applied");
  }
  return 0;
}
