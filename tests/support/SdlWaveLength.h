#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>

namespace test {

// How long SDL itself plays a wave, rounded up to whole milliseconds: what
// app/WaveLength.h must agree with.
inline std::int64_t SdlWaveLength(std::span<const std::uint8_t> wave) {
  std::int64_t length = 0;
  SDL_AudioSpec format;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (SDL_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), int(wave.size())), 1, &format, &buffer,
                     &bytes)) {
    const std::int64_t frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    if (frameBytes > 0 && format.freq > 0)
      length = (std::int64_t(bytes) / frameBytes * 1000 + format.freq - 1) / format.freq;
    SDL_FreeWAV(buffer);
  }
  return length;
}

}  // namespace test
