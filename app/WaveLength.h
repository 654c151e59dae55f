#pragma once

#include <cstdint>
#include <span>

// How long SDL plays a wave, rounded up to whole milliseconds, read from the
// file's chunks without decoding it: what SDL_LoadWAV accepts (PCM of 8, 16, 24
// or 32 bits, 32-bit float, A-law, µ-law, IMA and MS ADPCM, plain or extensible)
// and what it makes of a damaged file. A sound SDL refuses plays as silence of
// no length.
std::int64_t WaveLength(std::span<const std::uint8_t> wave);
