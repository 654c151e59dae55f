// A wave's length read without SDL, fed anything: it never crashes nor reads
// past the file, and it is what SDL itself makes of the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/WaveLength.h"
#include "tests/support/SdlWaveLength.h"
#include "tools/fuzz/FuzzGame.h"

using namespace fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> wave(data, size);
  const std::int64_t ours = WaveLength(wave), sdl = test::SdlWaveLength(wave);
  if (ours != sdl)
    Fail("the wave lasts " + std::to_string(ours) + " ms, SDL plays it " + std::to_string(sdl) +
         " ms");
  return 0;
}
