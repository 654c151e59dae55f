// The cursor file reader, fed anything: a cursor comes back with its file, or
// the reader says there is none; it never crashes, nor does Qt decoding what it took.
#include <QImage>
#include <cstddef>
#include <cstdint>

#include "picture/Pictures.h"
#include "tools/fuzz/FuzzGame.h"

using namespace fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFile("fuzz.cur", data, size);
  TPictures pictures;
  if (pictures.LoadCursor(Folder() / "fuzz.cur")) {
    Check(!pictures.CursorFile.empty(), "a cursor without its file");
    const auto& file = pictures.CursorFile;
    QImage::fromData(file.data(), int(file.size()), "CUR");
  }
  return 0;
}
