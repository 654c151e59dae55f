// The page's packed sounds: every wave back byte for byte, whatever it holds,
// and a damaged packed file refused without reading past its end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/PackedWave.h"
#include "core/files/Files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A RIFF wave with a format chunk of the given encoding and bits, the data
// chunk claiming dataLength, and the bytes that follow it.
Bytes Wave(int tag, int bits, std::uint32_t dataLength, const Bytes& rest) {
  Bytes wave = Text("RIFF");
  for (int i = 0; i < 4; ++i) wave.push_back(0);
  wave = wave + Text("WAVEfmt ");
  const Bytes format{16, 0, 0, 0, std::uint8_t(tag),  0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC,
                     0,  0, 2, 0, std::uint8_t(bits), 0};
  wave.insert(wave.end(), format.begin(), format.end());
  wave = wave + Text("data");
  for (int shift = 0; shift < 32; shift += 8) wave.push_back(std::uint8_t(dataLength >> shift));
  wave.insert(wave.end(), rest.begin(), rest.end());
  return wave;
}

Bytes Ramp(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = std::uint8_t(i * i * 7 + i / 3);
  return bytes;
}

TEST(PackedWave, EveryWaveComesBackAsItWas) {
  const Bytes list = Text("LIST") + Bytes{4, 0, 0, 0} + Text("INFO");
  const struct {
    const char* What;
    Bytes Wave;
  } cases[] = {
      {"16-bit samples", Wave(1, 16, 400, Ramp(400))},
      {"a chunk after the samples", Wave(1, 16, 400, Ramp(400) + list)},
      {"an odd data chunk", Wave(1, 16, 401, Ramp(401) + Bytes{0} + list)},
      {"data cut short", Wave(1, 16, 5000, Ramp(301))},
      {"8-bit samples, kept as they are", Wave(1, 8, 400, Ramp(400))},
      {"float samples", Wave(3, 16, 400, Ramp(400))},
      {"no samples", Wave(1, 16, 0, {})},
      {"not a wave", Ramp(999)},
      {"nothing", {}},
  };
  for (const auto& c : cases) {
    const Bytes packed = PackWave(c.Wave);
    EXPECT_EQ(UnpackWave(packed), c.Wave) << c.What;
  }
}

TEST(PackedWave, TheGamesOwnSoundsAreStoredAsDifferences) {
  for (const char* name : {"Ham.wav", "Killed.wav"}) {
    const Bytes wave =
        ReadWholeFile(std::filesystem::path(HLTAVEC_DATA_DIR) / "sounds" / name, 1 << 24);
    const Bytes packed = PackWave(wave);
    EXPECT_EQ(UnpackWave(packed), wave) << name;
    // What is kept is what a straight line misses: far smaller than the samples.
    const std::size_t samples = (wave.size() - 44) / 2;
    std::int64_t misses = 0, loudness = 0;
    for (std::size_t i = 0; i < samples; ++i) {
      misses += std::abs(std::int16_t(packed[12 + 44 + i] | packed[12 + 44 + samples + i] << 8));
      loudness += std::abs(std::int16_t(wave[44 + 2 * i] | wave[44 + 2 * i + 1] << 8));
    }
    EXPECT_LT(misses * 4, loudness) << name;
  }
}

TEST(PackedWave, RefusesWhatIsDamaged) {
  const Bytes packed = PackWave(Wave(1, 16, 400, Ramp(400)));
  for (std::size_t size = 0; size < 12 + 44 + 400; size += 7) {
    const Bytes cut(packed.begin(), packed.begin() + std::ptrdiff_t(size));
    EXPECT_EQ(UnpackWave(cut), std::nullopt) << size;
  }
  Bytes foreign = packed;
  foreign[0] = 'X';
  EXPECT_EQ(UnpackWave(foreign), std::nullopt);
  for (const int field : {4, 8}) {
    Bytes claiming = packed;
    claiming[std::size_t(field) + 3] = 0xFF;  // billions of bytes or samples
    EXPECT_EQ(UnpackWave(claiming), std::nullopt) << field;
  }
  EXPECT_EQ(UnpackWave(Ramp(500)), std::nullopt);
}

}  // namespace
