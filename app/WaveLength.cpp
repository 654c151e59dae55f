#include "app/WaveLength.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>

// The rules below are SDL_LoadWAV's with no hints set: where SDL gives up the
// wave is silence, and a data chunk cut short plays as far as it goes.
namespace {

enum Encoding : std::uint16_t {
  kUnknown = 0x0000,
  kPcm = 0x0001,
  kMsAdpcm = 0x0002,
  kFloat = 0x0003,
  kALaw = 0x0006,
  kMuLaw = 0x0007,
  kImaAdpcm = 0x0011,
  kExtensible = 0xFFFE,
};

constexpr std::uint32_t FourCc(const char (&id)[5]) {
  return std::uint32_t(std::uint8_t(id[0])) | std::uint32_t(std::uint8_t(id[1])) << 8 |
         std::uint32_t(std::uint8_t(id[2])) << 16 | std::uint32_t(std::uint8_t(id[3])) << 24;
}

// SDL looks at no more chunks than this, nor at more of the format chunk.
constexpr int kChunkLimit = 10000;
constexpr std::int64_t kFormatRead = 1046;

std::uint16_t Le16(const std::uint8_t* at) { return std::uint16_t(at[0] | at[1] << 8); }
std::uint32_t Le32(const std::uint8_t* at) { return Le16(at) | std::uint32_t(Le16(at + 2)) << 16; }

struct Chunk {
  std::uint32_t Id = 0;
  std::int64_t Position = 0;  // of its data, after the header
  std::uint32_t Length = 0;
};

enum class Step { Read, End, Beyond };

// The chunk after this one (a chunk of odd length has a padding byte): none
// when its header is cut short, and a broken file when this one claims to
// reach past the file's end.
Step NextChunk(std::span<const std::uint8_t> wave, Chunk& chunk) {
  const std::int64_t next = chunk.Position + chunk.Length + (chunk.Length & 1);
  const std::int64_t size = std::int64_t(wave.size());
  if (next > size) return Step::Beyond;
  if (size - next < 8) return Step::End;
  chunk = {Le32(&wave[next]), next + 8, Le32(&wave[next + 4])};
  return Step::Read;
}

struct Chunks {
  Chunk Format, Data;
};

std::optional<Chunks> FindChunks(std::span<const std::uint8_t> wave) {
  Chunk riff;
  if (NextChunk(wave, riff) != Step::Read) return std::nullopt;
  if (riff.Id == FourCc("RIFF")) {
    if (std::int64_t(wave.size()) - riff.Position < 4 ||
        Le32(&wave[riff.Position]) != FourCc("WAVE"))
      return std::nullopt;
  } else if (riff.Id == FourCc("WAVE")) {
    // A file without its RIFF header: its length is unknown.
    riff = {};
  } else {
    return std::nullopt;
  }
  // A RIFF length of 0 means unknown, not empty.
  const std::int64_t riffEnd = riff.Position + (riff.Length ? riff.Length : UINT32_MAX);
  Chunk chunk{0, riff.Position + 4, 0};
  std::optional<Chunk> format, data;
  for (int count = 0; riffEnd > chunk.Position + chunk.Length + (chunk.Length & 1); ++count) {
    if (count >= kChunkLimit) return std::nullopt;
    const Step step = NextChunk(wave, chunk);
    if (step == Step::End) break;
    if (step == Step::Beyond) return std::nullopt;
    if (chunk.Id == FourCc("fmt ") && !format) {
      if (data) return std::nullopt;
      format = chunk;
    } else if (chunk.Id == FourCc("data") && !data) {
      data = chunk;
    }
    if (format && data) break;
  }
  if (!format || !data) return std::nullopt;
  return Chunks{*format, *data};
}

// The part of the format chunk SDL reads.
struct Format {
  std::span<const std::uint8_t> Bytes;
  std::uint16_t Tag = 0, Encoding = 0, Channels = 0, BlockAlign = 0, Bits = 0, ExtraSize = 0;
  std::uint32_t Frequency = 0, SamplesPerBlock = 0;
};

// The GUIDs of the extensible header for the encodings SDL knows: the old
// format tag in the first two bytes, then the same fourteen bytes.
constexpr std::array<std::uint8_t, 14> kGuidTail = {0, 0, 0,   0, 16, 0,   128,
                                                    0, 0, 170, 0, 56, 155, 113};

std::uint16_t GuidEncoding(const std::uint8_t* guid) {
  const std::uint16_t tag = Le16(guid);
  const bool known = tag == kPcm || tag == kMsAdpcm || tag == kFloat || tag == kALaw ||
                     tag == kMuLaw || tag == kImaAdpcm;
  return known && std::equal(kGuidTail.begin(), kGuidTail.end(), guid + 2)
             ? tag
             : std::uint16_t(kUnknown);
}

std::optional<Format> ReadFormat(std::span<const std::uint8_t> bytes) {
  Format format;
  format.Bytes = bytes;
  const std::uint8_t* at = bytes.data();
  format.Tag = format.Encoding = Le16(at);
  format.Channels = Le16(at + 2);
  format.Frequency = Le32(at + 4);
  format.BlockAlign = Le16(at + 12);
  if (bytes.size() >= 16) format.Bits = Le16(at + 14);
  if (bytes.size() >= 18) format.ExtraSize = Le16(at + 16);
  if (format.Tag == kExtensible) {
    if (bytes.size() < 40 || format.ExtraSize < 22) return std::nullopt;
    format.SamplesPerBlock = Le16(at + 18);
    format.Encoding = GuidEncoding(at + 24);
  }
  return format;
}

// Sample frames of PCM, float and the two laws: whole frames of the data read.
std::optional<std::int64_t> PlainFrames(const Format& format, std::int64_t dataSize) {
  if (format.Encoding == kPcm && format.Bits != 8 && format.Bits != 16 && format.Bits != 24 &&
      format.Bits != 32)
    return std::nullopt;
  if (format.Encoding == kFloat && format.Bits != 32) return std::nullopt;
  const bool law = format.Encoding == kALaw || format.Encoding == kMuLaw;
  if (law && (format.Bits != 8 || format.BlockAlign != format.Channels)) return std::nullopt;
  // A block smaller than a frame passes when a frame is whole blocks: SDL then
  // counts blocks as frames, and plays them as fewer frames of the full size.
  if (!law && format.Channels * format.Bits % (format.BlockAlign * 8) != 0) return std::nullopt;
  return dataSize / format.BlockAlign;
}

// MS ADPCM: whole blocks only, each of the samples the header promises; a block
// naming a coefficient the header does not have spoils the whole wave.
std::optional<std::int64_t> MsAdpcmFrames(Format format, std::span<const std::uint8_t> data) {
  static constexpr std::int16_t kPresets[14] = {256, 0,   512, -256, 0,    0,   192,
                                                64,  240, 0,   460,  -208, 392, -232};
  const std::size_t channels = format.Channels, headerSize = channels * 7;
  if (channels > 2 || format.Bits != 4 || std::size_t(format.BlockAlign) < headerSize ||
      format.Tag == kExtensible || format.Bytes.size() < 22)
    return std::nullopt;
  const std::uint8_t* at = format.Bytes.data();
  format.SamplesPerBlock = Le16(at + 18);
  const std::size_t coefficients = std::min<std::size_t>(Le16(at + 20), 256);
  if (format.Bytes.size() < 22 + coefficients * 4 ||
      std::size_t(format.ExtraSize) < 4 + coefficients * 4 || coefficients < 7)
    return std::nullopt;
  for (std::size_t i = 0; i < 14; ++i)
    if (std::int16_t(Le16(at + 22 + i * 2)) != kPresets[i]) return std::nullopt;
  const std::size_t blockSamples = (format.BlockAlign - headerSize) * 8 / (4 * channels);
  if (format.SamplesPerBlock == 0) format.SamplesPerBlock = std::uint32_t(blockSamples + 2);
  if (format.SamplesPerBlock == 1 || blockSamples < format.SamplesPerBlock - 2) return std::nullopt;
  const std::size_t blocks = data.size() / format.BlockAlign;
  for (std::size_t block = 0; block < blocks; ++block)
    for (std::size_t channel = 0; channel < channels; ++channel)
      if (std::size_t(data[block * format.BlockAlign + channel]) > coefficients)
        return std::nullopt;
  return std::int64_t(blocks) * format.SamplesPerBlock;
}

// IMA ADPCM: whole blocks only. A block too small for the samples it promises
// in groups of eight ends the decoding at the first block, with nothing.
std::optional<std::int64_t> ImaAdpcmFrames(Format format, std::size_t dataSize) {
  const std::size_t channels = format.Channels, headerSize = channels * 4;
  if (format.Bits != 4 || std::size_t(format.BlockAlign) < headerSize || format.BlockAlign % 4)
    return std::nullopt;
  if (format.Tag != kExtensible && format.Bytes.size() >= 20 && format.ExtraSize >= 2)
    format.SamplesPerBlock = Le16(format.Bytes.data() + 18);
  const std::size_t blockData = format.BlockAlign - headerSize;
  const std::size_t blockSamples = blockData * 8 / (4 * channels);
  if (format.SamplesPerBlock == 0) format.SamplesPerBlock = std::uint32_t(blockSamples + 1);
  if (blockSamples < format.SamplesPerBlock - 1) return std::nullopt;
  const std::size_t needed = (format.SamplesPerBlock - 1 + 7) / 8 * channels * 4;
  if (needed > blockData) return 0;
  return std::int64_t(dataSize / format.BlockAlign) * format.SamplesPerBlock;
}

// The bytes SDL hands over for the frames it decoded.
std::int64_t OutputBytes(const Format& format, std::int64_t frames) {
  if (format.Encoding == kPcm && format.Bits == 24) return frames * format.Channels * 4;
  if (format.Encoding == kPcm || format.Encoding == kFloat) return frames * format.BlockAlign;
  return frames * format.Channels * 2;
}

// The bytes of one sample in what SDL hands over.
std::int64_t SampleBytes(const Format& format) {
  switch (format.Encoding) {
    case kPcm:
      return format.Bits == 24 ? 4 : format.Bits / 8;
    case kFloat:
      return 4;
    default:
      return 2;
  }
}

std::optional<std::int64_t> Frames(const Format& format, std::span<const std::uint8_t> data) {
  if (format.Channels == 0 || format.Channels > 255 || format.Frequency == 0 ||
      format.Frequency > INT_MAX)
    return std::nullopt;
  if (format.Bytes.size() < 16 || format.Bits == 0 || format.BlockAlign == 0) return std::nullopt;
  switch (format.Encoding) {
    case kPcm:
    case kFloat:
    case kALaw:
    case kMuLaw:
      return PlainFrames(format, std::int64_t(data.size()));
    case kMsAdpcm:
      return MsAdpcmFrames(format, data);
    case kImaAdpcm:
      return ImaAdpcmFrames(format, data.size());
    default:
      return std::nullopt;
  }
}

}  // namespace

std::int64_t WaveLength(std::span<const std::uint8_t> wave) {
  const std::optional<Chunks> chunks = FindChunks(wave);
  if (!chunks) return 0;
  const auto Read = [wave](const Chunk& chunk, std::int64_t most) {
    const std::int64_t size =
        std::min({std::int64_t(chunk.Length), most, std::int64_t(wave.size()) - chunk.Position});
    return wave.subspan(std::size_t(chunk.Position), std::size_t(size));
  };
  const std::span<const std::uint8_t> formatBytes = Read(chunks->Format, kFormatRead);
  if (chunks->Format.Length < 14 || formatBytes.size() < 14) return 0;
  const std::optional<Format> format = ReadFormat(formatBytes);
  if (!format) return 0;
  const std::optional<std::int64_t> frames = Frames(*format, Read(chunks->Data, INT64_MAX));
  if (!frames) return 0;
  const std::int64_t bytes = OutputBytes(*format, *frames);
  if (bytes > UINT32_MAX) return 0;
  const std::int64_t played = bytes / (SampleBytes(*format) * format->Channels);
  return (played * 1000 + format->Frequency - 1) / format->Frequency;
}
