#include "picture/StripText.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "picture/Glyphs.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Malformed bytes read as U+FFFD, one each.
std::u32string Decode(const std::string& text) {
  std::u32string codes;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80       ? 1
                       : lead >> 5 == 6  ? 2
                       : lead >> 4 == 14 ? 3
                       : lead >> 3 == 30 ? 4
                                         : 0;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    bool whole = length > 0 && i + std::size_t(length) <= text.size();
    for (int k = 1; whole && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
      whole = next >> 6 == 2;
      code = code << 6 | (next & 0x3F);
    }
    codes.push_back(whole ? code : kReplacement);
    i += whole ? std::size_t(length) : 1;
  }
  return codes;
}

// A letter's place in the tables' codes; one the tables lack is drawn as U+FFFD.
std::size_t Letter(char32_t code) {
  const auto codes = glyphs::Strip().Codes;
  auto found = std::lower_bound(codes.begin(), codes.end(), code);
  if (found == codes.end() || *found != code)
    found = std::lower_bound(codes.begin(), codes.end(), kReplacement);
  return std::size_t(found - codes.begin());
}

const glyphs::TGlyph& Glyph(int size, std::size_t letter) {
  const auto& tables = glyphs::Strip();
  return tables.Glyphs[std::size_t(size - tables.SmallestSize) * tables.Codes.size() + letter];
}

int Kerning(int size, std::size_t first, std::size_t second) {
  const auto kerning = glyphs::Strip().Kerning;
  const auto key = std::tuple<int, std::size_t, std::size_t>(size, first, second);
  auto keyOf = [](const glyphs::TKerning& k) {
    return std::tuple<int, std::size_t, std::size_t>(k.Size, k.First, k.Second);
  };
  auto found =
      std::lower_bound(kerning.begin(), kerning.end(), key,
                       [&](const glyphs::TKerning& k, const auto& key) { return keyOf(k) < key; });
  return found != kerning.end() && keyOf(*found) == key ? found->Adjust : 0;
}

struct Placed {
  const glyphs::TGlyph* Glyph;
  int Pen;  // in 64ths of a pixel from the line's start
};

std::vector<Placed> Lay(const std::u32string& codes, int size, int& width) {
  std::vector<Placed> line;
  int pen = 0;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::size_t letter = Letter(codes[i]);
    const glyphs::TGlyph& glyph = Glyph(size, letter);
    line.push_back({&glyph, pen});
    pen += glyph.Advance;
    if (i + 1 < codes.size()) pen += Kerning(size, letter, Letter(codes[i + 1]));
  }
  width = pen;
  return line;
}

// Whole pixels, halves up, as the width of a text is told.
int Rounded(int sixtyfourths) { return (sixtyfourths + 32) >> 6; }

std::uint32_t Blend(std::uint32_t dst, int coverage) {
  // Black over an opaque pixel: each channel keeps (255 - coverage)/255 of itself,
  // rounded as Qt's raster engine rounds.
  const std::uint32_t keep = 255u - std::uint32_t(coverage);
  std::uint32_t t = (dst & 0xFF00FFu) * keep;
  t = ((t + ((t >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
  std::uint32_t g = ((dst >> 8) & 0xFF00FFu) * keep;
  g = (g + ((g >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
  return (std::uint32_t(coverage) << 24) + (g | t);
}

// A soft hyphen shows only at the end of a text, as a hyphen, and is not
// counted in the text's width; elsewhere it is nothing at all.
std::u32string Shown(const std::string& text, bool drawn) {
  std::u32string codes = Decode(text);
  constexpr char32_t kSoftHyphen = 0xAD;
  const bool last = !codes.empty() && codes.back() == kSoftHyphen;
  std::erase(codes, kSoftHyphen);
  if (last && drawn) codes.push_back(U'-');
  return codes;
}

}  // namespace

int TextWidth(const std::string& text, int size) {
  int width = 0;
  Lay(Shown(text, false), size, width);
  return Rounded(width);
}

int FittedSize(const std::string& text, int width) {
  int size = kStripFontSize;
  while (size > glyphs::Strip().SmallestSize && TextWidth(text, size) > width) --size;
  return size;
}

void DrawStripText(TImage& target, const std::string& text, const TRect& box, bool rightAligned,
                   const TRect& area, const TRect& clip) {
  const TRect visible = area & clip & target.Rect();
  if (visible.Empty()) return;
  const int size = FittedSize(text, area.Width);
  int width = 0;
  const std::vector<Placed> line = Lay(Shown(text, true), size, width);
  const int start = rightAligned ? box.Right() * 64 - width : box.Left * 64;
  const auto& tables = glyphs::Strip();
  for (const Placed& placed : line) {
    const int pen = start + placed.Pen;
    const int whole = pen >> 6, part = pen & 63;
    // The last shape that starts at or left of the pen's part of a pixel, and
    // where its bytes are: after those of the shapes with bytes of their own before it.
    const glyphs::TShape* shapes = &tables.Shapes[placed.Glyph->FirstShape];
    std::size_t offset = placed.Glyph->Coverage, chosen = 0;
    std::array<std::size_t, 64> offsets{};
    for (std::size_t k = 0; k < placed.Glyph->Shapes; ++k) {
      offsets[k] = shapes[k].Like == k ? offset : offsets[shapes[k].Like];
      if (shapes[k].Like == k) offset += std::size_t(shapes[k].Width) * shapes[k].Height;
      if (shapes[k].From <= part) chosen = k;
    }
    const glyphs::TShape* shape = &shapes[chosen];
    const std::uint8_t* coverage = tables.Coverage.data() + offsets[chosen];
    const int left = whole + shape->Left;
    for (int y = 0; y < shape->Height; ++y) {
      const int row = box.Top - tables.TextTop + shape->Top + y;
      if (row < visible.Top || row >= visible.Bottom()) continue;
      std::uint32_t* line = target.Line(row);
      for (int x = 0; x < shape->Width; ++x) {
        const int column = left + x;
        const int c = coverage[y * shape->Width + x];
        if (c == 0 || column < visible.Left || column >= visible.Right()) continue;
        line[column] = c == 255 ? 0xFF000000u : Blend(line[column], c);
      }
    }
  }
}
