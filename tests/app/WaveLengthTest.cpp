// How long a wave plays, read without SDL, against SDL itself on good and
// damaged waves of every kind SDL knows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/WaveLength.h"
#include "core/files/Files.h"
#include "tests/support/SdlWaveLength.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The left operand is taken by value, so the result grows in a copy and both operands stay as they
// were.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Le16(unsigned value) { return {std::uint8_t(value), std::uint8_t(value >> 8)}; }
// Low byte first, as RIFF wants it: 22050 is 0x5622 and becomes 22 56 00 00.
Bytes Le32(std::uint32_t value) { return Le16(value & 0xFFFF) + Le16(value >> 16); }
// The string must have at least four characters, or the copy runs past its end; this is why "fmt "
// is written with its space.
Bytes Id(const char* id) { return Bytes(id, id + 4); }
Bytes Filled(std::size_t size, std::uint8_t value = 0) { return Bytes(size, value); }

// A chunk with its padding byte; its header may claim another length.
Bytes Chunk(const char* id, const Bytes& body, std::int64_t claimed = -1) {
  // The length counts neither the eight header bytes nor the padding byte. A negative claimed, the
  // default, writes the true size; another value is written as it stands, whether or not it fits
  // the body.
  Bytes chunk = Id(id) + Le32(std::uint32_t(claimed < 0 ? body.size() : claimed)) + body;
  if (body.size() % 2) chunk.push_back(0);
  return chunk;
}

Bytes Riff(const Bytes& chunks, std::int64_t claimed = -1) {
  // The RIFF length also counts the four bytes of "WAVE", hence the + 4.
  return Id("RIFF") + Le32(std::uint32_t(claimed < 0 ? chunks.size() + 4 : claimed)) + Id("WAVE") +
         chunks;
}

// The fields of a format chunk. Left alone they describe 16-bit mono PCM at 22050 frames a second,
// two bytes to a frame.
struct Fmt {
  unsigned Tag = 1, Channels = 1;
  std::uint32_t Rate = 22050;
  unsigned Align = 2, Bits = 16;
  Bytes Extra;  // after the bits, with its size in front when not empty
  Bytes Body() const {
    Bytes body =
        Le16(Tag) + Le16(Channels) + Le32(Rate) + Le32(Rate * Align) + Le16(Align) + Le16(Bits);
    // Without Extra even its size field is left out, and the body is 16 bytes long. A case that
    // wants the field there but nothing useful in it passes Le16(0), which is written with a size
    // of 2.
    return Extra.empty() ? body : body + Le16(unsigned(Extra.size())) + Extra;
  }
};

Fmt Format(unsigned tag, unsigned channels, std::uint32_t rate, unsigned align, unsigned bits,
           Bytes extra = {}) {
  return {tag, channels, rate, align, bits, extra};
}

Bytes Wave(const Fmt& fmt, const Bytes& data) {
  return Riff(Chunk("fmt ", fmt.Body()) + Chunk("data", data));
}

Bytes ExtensibleGuid(unsigned tag) {
  return Le16(tag) + Bytes{0, 0, 0, 0, 16, 0, 128, 0, 0, 170, 0, 56, 155, 113};
}

Fmt Extensible(unsigned tag, unsigned channels, unsigned align, unsigned bits, unsigned validBits) {
  // The 0xFFFE in the tag's own place says that the real tag stands in the GUID. Extra is 22 bytes
  // here: 2 for the valid bits, 4 for the channel mask, left at 0, and 16 for the GUID.
  return {0xFFFE, channels, 22050, align, bits, Le16(validBits) + Le32(0) + ExtensibleGuid(tag)};
}

// A mono block of 256 bytes spends 4 on its header, which holds one sample, and packs two samples
// into each other byte: 1 + 252 * 2 = 505, the number the cases use.
Fmt Ima(unsigned channels, unsigned align, unsigned samplesPerBlock) {
  return {0x11, channels, 22050, align, 4, Le16(samplesPerBlock)};
}

const Bytes kMsPresets = Le16(256) + Le16(0) + Le16(512) + Le16(0xFF00) + Le16(0) + Le16(0) +
                         Le16(192) + Le16(64) + Le16(240) + Le16(0) + Le16(460) + Le16(0xFF30) +
                         Le16(392) + Le16(0xFF18);

// A coefficient pair takes four bytes, so the 28 bytes of presets give a count of 7, and the cut
// to 24 bytes gives 6. A mono block of 256 bytes holds 2 samples in its 7 header bytes and 249 * 2
// after them, 500 in all.
Fmt Ms(unsigned channels, unsigned align, unsigned samplesPerBlock,
       Bytes coefficients = kMsPresets) {
  return {0x02,  channels,
          22050, align,
          4,     Le16(samplesPerBlock) + Le16(unsigned(coefficients.size() / 4)) + coefficients};
}

// MS ADPCM blocks whose headers name coefficient `index` for each channel.
Bytes MsBlocks(std::size_t blocks, std::size_t channels, std::size_t align, std::uint8_t index) {
  Bytes data;
  // A block begins with one index byte for each channel, and the filler 0x11 serves as the rest of
  // the header and the samples, bringing the block to align bytes.
  for (std::size_t i = 0; i < blocks; ++i)
    data = data + Filled(channels, index) + Filled(align - channels, 0x11);
  return data;
}

Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

struct Case {
  std::string Name;
  Bytes Wave;
  bool Plays;
};

std::vector<Case> Cases() {
  const Fmt pcm16;
  // 44100 bytes are 22050 frames of two bytes, one second at the default rate.
  const Bytes second = Filled(44100);
  const Bytes good = Wave(pcm16, second);
  const Bytes fmt = Chunk("fmt ", pcm16.Body());
  // In the RIFF length cases the form takes 4 bytes and the format chunk 8 + 16, so the data chunk
  // starts at 28: a length of 24 ends before it, 30 inside its header and 60 after 24 bytes of its
  // sound. A last ADPCM block cut short does no harm after whole ones, as with 512 * 3 + 100
  // bytes, but a wave with nothing else does not play. Coefficient index 7 plays beside seven
  // pairs and 8 does not, since the measure is what SDL accepts.
  return {
      {"16-bit PCM", good, true},
      {"8-bit stereo PCM", Wave(Format(1, 2, 11025, 2, 8), Filled(1001)), true},
      {"24-bit PCM", Wave(Format(1, 2, 48000, 6, 24), Filled(6 * 4801)), true},
      {"32-bit PCM", Wave(Format(1, 1, 8000, 4, 32), Filled(4 * 8001)), true},
      {"32-bit float", Wave(Format(3, 1, 44100, 4, 32, Le16(0)), Filled(4 * 44101)), true},
      {"64-bit float", Wave(Format(3, 1, 44100, 8, 64), Filled(800)), false},
      {"12-bit PCM", Wave(Format(1, 1, 22050, 2, 12), Filled(800)), false},
      {"a block larger than a frame", Wave(Format(1, 1, 22050, 4, 16), Filled(800)), false},
      {"16-bit PCM in blocks of one byte", Wave(Format(1, 1, 22050, 1, 16), Filled(4411)), true},
      {"24-bit stereo PCM in blocks of 3 bytes", Wave(Format(1, 2, 22050, 3, 24), Filled(999)),
       true},
      {"a frame not whole blocks", Wave(Format(1, 1, 22050, 3, 16), Filled(800)), false},
      {"A-law", Wave(Format(6, 1, 8000, 1, 8), Filled(8001)), true},
      {"mu-law stereo", Wave(Format(7, 2, 8000, 2, 8), Filled(999)), true},
      {"A-law in 16 bits", Wave(Format(6, 1, 8000, 2, 16), Filled(800)), false},
      {"MPEG", Wave(Format(0x55, 1, 22050, 1, 0), Filled(800)), false},
      {"an unknown tag", Wave(Format(0x1234, 1, 22050, 2, 16), Filled(800)), false},
      {"extensible PCM", Wave(Extensible(1, 2, 4, 16, 16), Filled(4001)), true},
      {"extensible float", Wave(Extensible(3, 1, 4, 32, 32), Filled(4001)), true},
      {"extensible, unknown GUID", Wave(Extensible(0x55, 1, 2, 16, 16), Filled(800)), false},
      {"extensible, header too short",
       Wave(Format(0xFFFE, 1, 22050, 2, 16, Le16(16) + Le32(0) + Filled(8)), Filled(800)), false},
      {"no channels", Wave(Format(1, 0, 22050, 0, 16), Filled(800)), false},
      {"256 channels", Wave(Format(1, 256, 22050, 512, 16), Filled(5120)), false},
      {"no rate", Wave(Format(1, 1, 0, 2, 16), Filled(800)), false},
      {"a rate past INT_MAX", Wave(Format(1, 1, 0x80000000u, 2, 16), Filled(800)), false},
      {"no bits", Wave(Format(1, 1, 22050, 2, 0), Filled(800)), false},
      {"no block", Wave(Format(1, 1, 22050, 0, 16), Filled(800)), false},
      {"one frame", Wave(pcm16, Filled(2)), true},
      {"no frames", Wave(pcm16, {}), false},
      {"an odd data chunk", Wave(Format(1, 1, 22050, 2, 16), Filled(4411)), true},
      {"IMA ADPCM", Wave(Ima(1, 256, 505), Filled(256 * 7)), true},
      {"IMA ADPCM stereo", Wave(Ima(2, 512, 505), Filled(512 * 3 + 100)), true},
      {"IMA ADPCM, samples per block unsaid", Wave(Ima(1, 256, 0), Filled(256 * 3)), true},
      {"IMA ADPCM without the extra field", Wave(Format(0x11, 1, 22050, 256, 4), Filled(256 * 3)),
       true},
      {"IMA ADPCM, more samples than the block holds", Wave(Ima(1, 256, 600), Filled(1024)), false},
      {"IMA ADPCM, a block not in words", Wave(Ima(1, 258, 0), Filled(1024)), false},
      {"IMA ADPCM, 3 bits", Wave(Format(0x11, 1, 22050, 256, 3, Le16(0)), Filled(1024)), false},
      {"IMA ADPCM stereo, a block too small for eight", Wave(Ima(2, 12, 0), Filled(120)), false},
      {"IMA ADPCM, a block cut short", Wave(Ima(1, 256, 505), Filled(100)), false},
      {"extensible IMA ADPCM", Wave(Extensible(0x11, 1, 256, 4, 505), Filled(256 * 2)), true},
      {"MS ADPCM", Wave(Ms(1, 256, 500), MsBlocks(5, 1, 256, 3)), true},
      {"MS ADPCM stereo", Wave(Ms(2, 512, 0), MsBlocks(2, 2, 512, 6) + Filled(30)), true},
      {"MS ADPCM, a coefficient past the table", Wave(Ms(1, 256, 500), MsBlocks(3, 1, 256, 8)),
       false},
      {"MS ADPCM, the last coefficient index", Wave(Ms(1, 256, 500), MsBlocks(3, 1, 256, 7)), true},
      {"MS ADPCM, a wrong preset",
       Wave(Ms(1, 256, 500, Le16(255) + Cut(kMsPresets, 26)), MsBlocks(3, 1, 256, 0)), false},
      {"MS ADPCM, too few coefficients", Wave(Ms(1, 256, 500, Cut(kMsPresets, 24)), Filled(512)),
       false},
      {"MS ADPCM, three channels", Wave(Ms(3, 256, 0), Filled(512)), false},
      {"MS ADPCM, one sample a block", Wave(Ms(1, 256, 1), Filled(512)), false},
      {"MS ADPCM extensible", Wave(Extensible(2, 1, 256, 4, 500), Filled(512)), false},
      {"a fact chunk", Riff(fmt + Chunk("fact", Le32(5)) + Chunk("data", second)), true},
      {"an odd chunk before the format",
       Riff(Chunk("LIST", Filled(5, 'x')) + fmt + Chunk("data", second)), true},
      {"data before the format", Riff(Chunk("data", second) + fmt), false},
      {"a second format after the data", Riff(fmt + Chunk("data", second) + fmt), true},
      {"a second data chunk", Riff(fmt + Chunk("data", Filled(10)) + Chunk("data", second)), true},
      {"no data chunk", Riff(fmt + Chunk("LIST", Filled(8))), false},
      {"no format chunk", Riff(Chunk("data", second)), false},
      {"a format of 14 bytes", Riff(Chunk("fmt ", Cut(pcm16.Body(), 14)) + Chunk("data", second)),
       false},
      {"a float format of 14 bytes",
       Riff(Chunk("fmt ", Cut(Format(3, 1, 22050, 4, 32).Body(), 14)) + Chunk("data", second)),
       false},
      {"a format cut by the file's end", Cut(Riff(fmt), 30), false},
      {"a data chunk longer than the file", Riff(fmt + Chunk("data", second, 88200)), true},
      {"a data chunk cut in a frame", Cut(good, good.size() - 1), true},
      {"a chunk reaching past the file before the data",
       Riff(Chunk("LIST", Filled(4), 1000) + fmt + Chunk("data", second)), false},
      {"a RIFF length of 0", Riff(fmt + Chunk("data", second), 0), true},
      {"a RIFF length ending before the data", Riff(fmt + Chunk("data", second), 24), false},
      {"a RIFF length ending in the data's header", Riff(fmt + Chunk("data", second), 30), true},
      {"a RIFF length ending inside the data", Riff(fmt + Chunk("data", second), 60), true},
      {"a RIFF length past the file", Riff(fmt + Chunk("data", second), 1000000), true},
      {"WAVE without RIFF", Id("WAVE") + fmt + Chunk("data", second), true},
      {"RIFF of another form", Id("RIFF") + Le32(100) + Id("AVI ") + fmt + Chunk("data", second),
       false},
      {"a header cut short", Cut(good, 7), false},
      {"a form cut short", Cut(good, 10), false},
      {"nothing", {}, false},
      {"not a wave", Bytes(100, 'x'), false},
  };
}

TEST(WaveLength, AgreesWithSdlOnGoodAndDamagedWaves) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.Name);
    const std::int64_t sdl = test::SdlWaveLength(c.Wave);
    EXPECT_EQ(WaveLength(c.Wave), sdl);
    // Checks the table against SDL itself. Without this, a case meant to play would pass unnoticed
    // if both readers refused it.
    EXPECT_EQ(sdl > 0, c.Plays) << sdl;
  }
}

TEST(WaveLength, RoundsUpToWholeMilliseconds) {
  // At 22050 frames a second, 22072 frames last 1000.998 ms and 22073 last 1001.04, so they fall
  // on either side of a whole millisecond. A single frame, 0.045 ms long, still counts as 1.
  const std::pair<std::size_t, std::int64_t> cases[] = {
      {1, 1}, {22050, 1000}, {22051, 1001}, {22072, 1001}, {22073, 1002}};
  for (const auto& [frames, milliseconds] : cases)
    EXPECT_EQ(WaveLength(Wave(Fmt{}, Filled(frames * 2))), milliseconds) << frames;
}

TEST(WaveLength, TheGamesOwnSounds) {
  for (const char* name : {"Ham.wav", "Killed.wav"}) {
    const Bytes wave =
        ReadWholeFile(std::filesystem::path(HLTAVEC_DATA_DIR) / "sounds" / name, 1 << 24);
    // The equality below would also hold if both readers refused the sound, so the length must be
    // above 0 too.
    EXPECT_GT(WaveLength(wave), 0) << name;
    EXPECT_EQ(WaveLength(wave), test::SdlWaveLength(wave)) << name;
  }
}

}  // namespace
