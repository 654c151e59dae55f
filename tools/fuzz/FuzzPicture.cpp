// The picture reader, fed anything: a picture comes back whole, or the reader
// refuses the file as no picture; it never crashes nor draws from memory that
// the file did not fill.
#include <cstddef>
#include <cstdint>

#include "core/Errors.h"
#include "picture/PictureFiles.h"
#include "picture/Pictures.h"
#include "tools/fuzz/FuzzGame.h"

using namespace fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFile("fuzz.bmp", data, size);
  const std::vector<std::uint8_t> bytes(data, data + size);
  try {
    const TImage picture = LoadPicture(Folder() / "fuzz.bmp");
    Check(!picture.Null(), "a picture without pixels");
    if (size >= 2 && data[0] == 'B' && data[1] == 'M')
      Check(IsWholeBitmap(bytes), "a bitmap cut short was taken");
  } catch (const EFOpenError&) {
  }
  return 0;
}
