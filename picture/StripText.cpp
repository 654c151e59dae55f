#include "picture/StripText.h"

#include <algorithm>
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

// A character the tables lack is drawn as U+FFFD.
const glyphs::TGlyph& Glyph(int size, char32_t code) {
  const auto glyphs = glyphs::Strip().Glyphs;
  auto less = [](const glyphs::TGlyph& g, std::pair<int, char32_t> key) {
    return std::pair<int, char32_t>(g.Size, g.Code) < key;
  };
  auto found = std::lower_bound(glyphs.begin(), glyphs.end(), std::pair(size, code), less);
  if (found == glyphs.end() || found->Size != size || found->Code != code)
    found = std::lower_bound(glyphs.begin(), glyphs.end(), std::pair(size, kReplacement), less);
  return *found;
}

int Kerning(int size, char32_t first, char32_t second) {
  const auto kerning = glyphs::Strip().Kerning;
  const auto key = std::tuple<int, char32_t, char32_t>(size, first, second);
  auto found = std::lower_bound(
      kerning.begin(), kerning.end(), key, [](const glyphs::TKerning& k, const auto& key) {
        return std::tuple<int, char32_t, char32_t>(k.Size, k.First, k.Second) < key;
      });
  return found != kerning.end() && std::tuple<int, char32_t, char32_t>(found->Size, found->First,
                                                                       found->Second) == key
             ? found->Adjust
             : 0;
}

struct Placed {
  const glyphs::TGlyph* Glyph;
  int Pen;  // in 64ths of a pixel from the line's start
};

std::vector<Placed> Lay(const std::u32string& codes, int size, int& width) {
  std::vector<Placed> line;
  int pen = 0;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const glyphs::TGlyph& glyph = Glyph(size, codes[i]);
    line.push_back({&glyph, pen});
    pen += glyph.Advance;
    if (i + 1 < codes.size()) pen += Kerning(size, glyph.Code, Glyph(size, codes[i + 1]).Code);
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
    const glyphs::TShape* shape = &tables.Shapes[placed.Glyph->FirstShape];
    for (int k = 1; k < placed.Glyph->Shapes; ++k)
      if (tables.Shapes[placed.Glyph->FirstShape + std::size_t(k)].From <= part)
        shape = &tables.Shapes[placed.Glyph->FirstShape + std::size_t(k)];
    const std::uint8_t* coverage = tables.Coverage.data() + shape->Coverage;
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
