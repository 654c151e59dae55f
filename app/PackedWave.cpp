#include "app/PackedWave.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kMagic[4] = {'H', 'W', 'A', 'V'};
constexpr std::size_t kHeader = 12;  // the magic, the bytes before the samples, the samples

std::uint32_t Le32(const std::uint8_t* at) {
  return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
         std::uint32_t(at[3]) << 24;
}

void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(value >> shift));
}

std::uint16_t Guess(std::uint16_t before, std::uint16_t twoBefore) {
  return std::uint16_t(2 * before - twoBefore);
}

struct TSamples {
  std::size_t Start = 0, Count = 0;
};

// Where the 16-bit PCM samples lie; none in anything else.
TSamples FindSamples(std::span<const std::uint8_t> wave) {
  if (wave.size() < 12 || std::memcmp(wave.data(), "RIFF", 4) != 0 ||
      std::memcmp(wave.data() + 8, "WAVE", 4) != 0)
    return {};
  bool pcm16 = false;
  for (std::size_t at = 12; wave.size() - at >= 8;) {
    const std::uint32_t length = Le32(&wave[at + 4]);
    const std::size_t body = at + 8;
    if (std::memcmp(&wave[at], "fmt ", 4) == 0 && length >= 16 && wave.size() - body >= 16)
      pcm16 =
          wave[body] == 1 && wave[body + 1] == 0 && wave[body + 14] == 16 && wave[body + 15] == 0;
    if (std::memcmp(&wave[at], "data", 4) == 0)
      return pcm16 ? TSamples{body, std::min<std::size_t>(length, wave.size() - body) / 2}
                   : TSamples{};
    if (length > wave.size() - body) return {};
    at = body + length + (length & 1);
  }
  return {};
}

}  // namespace

std::vector<std::uint8_t> PackWave(std::span<const std::uint8_t> wave) {
  const TSamples samples = FindSamples(wave);
  std::vector<std::uint8_t> packed(kMagic, kMagic + 4);
  PutLe32(packed, std::uint32_t(samples.Start));
  PutLe32(packed, std::uint32_t(samples.Count));
  packed.insert(packed.end(), wave.begin(), wave.begin() + std::ptrdiff_t(samples.Start));
  const std::uint8_t* at = wave.data() + samples.Start;
  auto sample = [&](std::size_t i) { return std::uint16_t(at[2 * i] | at[2 * i + 1] << 8); };
  std::vector<std::uint8_t> high;
  std::uint16_t before = 0, twoBefore = 0;
  for (std::size_t i = 0; i < samples.Count; ++i) {
    const std::uint16_t miss = std::uint16_t(sample(i) - Guess(before, twoBefore));
    packed.push_back(std::uint8_t(miss));
    high.push_back(std::uint8_t(miss >> 8));
    twoBefore = before, before = sample(i);
  }
  packed.insert(packed.end(), high.begin(), high.end());
  packed.insert(packed.end(), wave.begin() + std::ptrdiff_t(samples.Start + 2 * samples.Count),
                wave.end());
  return packed;
}

std::optional<std::vector<std::uint8_t>> UnpackWave(std::span<const std::uint8_t> packed) {
  if (packed.size() < kHeader || std::memcmp(packed.data(), kMagic, 4) != 0) return std::nullopt;
  const std::size_t start = Le32(&packed[4]), count = Le32(&packed[8]);
  const std::size_t body = packed.size() - kHeader;
  if (start > body || count > (body - start) / 2) return std::nullopt;
  const std::uint8_t* low = packed.data() + kHeader + start;
  const std::uint8_t* high = low + count;
  std::vector<std::uint8_t> wave(body);
  std::copy_n(packed.begin() + kHeader, start, wave.begin());
  std::uint8_t* out = wave.data() + start;
  std::uint16_t before = 0, twoBefore = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint16_t sample = std::uint16_t(Guess(before, twoBefore) + (low[i] | high[i] << 8));
    out[2 * i] = std::uint8_t(sample);
    out[2 * i + 1] = std::uint8_t(sample >> 8);
    twoBefore = before, before = sample;
  }
  std::copy(high + count, packed.data() + packed.size(), out + 2 * count);
  return wave;
}
