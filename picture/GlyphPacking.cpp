#include "picture/GlyphPacking.h"

#include <cstddef>

namespace glyphs {
namespace {

// A shape's byte at the strip's pixel (x, y), 0 outside it.
int At(const TShape& shape, const std::uint8_t* bytes, int x, int y) {
  x -= shape.Left, y -= shape.Top;
  if (x < 0 || y < 0 || x >= shape.Width || y >= shape.Height) return 0;
  return bytes[y * shape.Width + x];
}

// Walks the glyphs' shapes with bytes of their own, each with the one it is
// told from (null for a glyph's first), in Coverage's order; Step(shape, its
// bytes' offset, the earlier shape, that one's offset).
template <typename Step>
void EachOwnShape(std::span<const TShape> shapes, std::span<const TGlyph> glyphs, Step step) {
  for (const TGlyph& glyph : glyphs) {
    std::size_t offset = glyph.Coverage, earlierOffset = 0;
    const TShape* earlier = nullptr;
    for (std::size_t k = 0; k < glyph.Shapes; ++k) {
      const TShape& shape = shapes[glyph.FirstShape + k];
      if (shape.Like != k) continue;
      step(shape, offset, earlier, earlierOffset);
      earlier = &shape, earlierOffset = offset;
      offset += std::size_t(shape.Width) * shape.Height;
    }
  }
}

}  // namespace

std::vector<std::uint8_t> Differences(std::span<const std::uint8_t> coverage,
                                      std::span<const TShape> shapes,
                                      std::span<const TGlyph> glyphs) {
  std::vector<std::uint8_t> differences(coverage.size());
  EachOwnShape(shapes, glyphs,
               [&](const TShape& shape, std::size_t offset, const TShape* earlier,
                   std::size_t earlierOffset) {
                 for (int y = 0; y < shape.Height; ++y)
                   for (int x = 0; x < shape.Width; ++x) {
                     const std::size_t at = offset + std::size_t(y * shape.Width + x);
                     const int guess = earlier ? At(*earlier, coverage.data() + earlierOffset,
                                                    shape.Left + x, shape.Top + y)
                                               : 0;
                     differences[at] = std::uint8_t(coverage[at] - guess);
                   }
               });
  return differences;
}

void Unpack(const TPacked& packed, TUnpacked& into) {
  const std::size_t shapeCount = packed.Shapes.From.size();
  into.Shapes.resize(shapeCount);
  for (std::size_t i = 0; i < shapeCount; ++i)
    into.Shapes[i] = {packed.Shapes.From[i],  packed.Shapes.Left[i],   packed.Shapes.Top[i],
                      packed.Shapes.Width[i], packed.Shapes.Height[i], packed.Shapes.Like[i]};
  into.Glyphs.resize(packed.Advances.size());
  std::size_t bytes = 0, firstShape = 0;
  for (std::size_t i = 0; i < into.Glyphs.size(); ++i) {
    const std::uint8_t count = packed.ShapeCounts[i];
    into.Glyphs[i] = {std::uint32_t(bytes), packed.Advances[i], std::uint16_t(firstShape), count};
    for (std::size_t k = 0; k < count; ++k) {
      const TShape& shape = into.Shapes[firstShape + k];
      if (shape.Like == k) bytes += std::size_t(shape.Width) * shape.Height;
    }
    firstShape += count;
  }
  into.Kerning.resize(packed.Kerning.Size.size());
  for (std::size_t i = 0; i < into.Kerning.size(); ++i)
    into.Kerning[i] = {packed.Kerning.Size[i], packed.Kerning.First[i], packed.Kerning.Second[i],
                       packed.Kerning.Adjust[i]};
  into.Coverage.assign(packed.Differences.begin(), packed.Differences.end());
  std::uint8_t* coverage = into.Coverage.data();
  EachOwnShape(into.Shapes, into.Glyphs,
               [&](const TShape& shape, std::size_t offset, const TShape* earlier,
                   std::size_t earlierOffset) {
                 if (!earlier) return;
                 for (int y = 0; y < shape.Height; ++y)
                   for (int x = 0; x < shape.Width; ++x)
                     coverage[offset + std::size_t(y * shape.Width + x)] += std::uint8_t(
                         At(*earlier, coverage + earlierOffset, shape.Left + x, shape.Top + y));
               });
  into.Tables = {packed.SmallestSize, packed.LargestSize, packed.TextTop,
                 packed.TextHeight,   packed.Codes,       into.Coverage,
                 into.Shapes,         into.Glyphs,        into.Kerning};
}

}  // namespace glyphs
