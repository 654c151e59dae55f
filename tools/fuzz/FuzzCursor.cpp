// The cursor file reader, fed anything: a cursor comes back with its picture,
// or the reader says there is none; it never crashes.
#include <cstddef>
#include <cstdint>

#include "tools/fuzz/FuzzGame.h"
#include "view/Pictures.h"

using namespace fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFile("fuzz.cur", data, size);
  TPictures pictures;
  if (pictures.LoadCursor(Folder() / "fuzz.cur")) {
    Check(!pictures.Cursor.isNull(), "a cursor without a picture");
    Check(pictures.Cursor.format() == QImage::Format_ARGB32, "a cursor in another format");
  }
  return 0;
}
