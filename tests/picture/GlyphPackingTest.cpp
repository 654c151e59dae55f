// The strip's letters packed as the build keeps them and unpacked as the game
// draws them: every byte and every count back as it was.
#include <gtest/gtest.h>

#include <vector>

#include "picture/GlyphPacking.h"

namespace {

using namespace glyphs;

// Two glyphs: the first with a shape reaching left of the pen, one a pixel
// further right (overlapping, and with a byte beyond the earlier shape), one
// that repeats the first's bytes; the second begins afresh.
struct TTiny {
  std::vector<std::uint8_t> Coverage{
      10,  200, 255, 0,         // shape 0: 2x2 at (-1, 3)
      250, 9,   128, 77,        // shape 1: 2x2 at (0, 3)
      1,   2,   3,   4,  5, 6,  // glyph 1 shape 0: 3x2 at (2, 5)
  };
  std::vector<TShape> Shapes{
      {0, -1, 3, 2, 2, 0},
      {20, 0, 3, 2, 2, 1},
      {40, 0, 3, 2, 2, 0},
      {0, 2, 5, 3, 2, 0},
  };
  std::vector<TGlyph> Glyphs{{0, 300, 0, 3}, {8, -5, 3, 1}};
  std::vector<TKerning> Kerning{{7, 0, 1, -12}, {7, 1, 0, 3}};
};

TEST(GlyphPacking, UnpacksWhatWasPacked) {
  const TTiny tiny;
  const std::vector<std::uint8_t> differences =
      Differences(tiny.Coverage, tiny.Shapes, tiny.Glyphs);
  // Told from the first shape where the two overlap: 250 - 200 and 128 - 0.
  EXPECT_EQ(differences[4], 50);
  EXPECT_EQ(differences[6], 128);
  EXPECT_EQ(differences[5], std::uint8_t(9 - 0));
  EXPECT_EQ(differences[8], 1);  // a glyph's first shape is told from nothing

  std::vector<std::uint8_t> from, top, width, height, like, sizes, firsts, seconds, counts;
  std::vector<std::int8_t> left, adjusts;
  std::vector<std::int16_t> advances;
  for (const TShape& s : tiny.Shapes) {
    from.push_back(s.From), left.push_back(s.Left), top.push_back(s.Top);
    width.push_back(s.Width), height.push_back(s.Height), like.push_back(s.Like);
  }
  for (const TGlyph& g : tiny.Glyphs) advances.push_back(g.Advance), counts.push_back(g.Shapes);
  for (const TKerning& k : tiny.Kerning) {
    sizes.push_back(k.Size), firsts.push_back(k.First), seconds.push_back(k.Second);
    adjusts.push_back(k.Adjust);
  }
  const char32_t codes[] = {U'A', U'B'};
  const TPacked packed{7,
                       7,
                       1,
                       23,
                       codes,
                       differences,
                       {from, left, top, width, height, like},
                       advances,
                       counts,
                       {sizes, firsts, seconds, adjusts}};
  TUnpacked unpacked;
  Unpack(packed, unpacked);

  EXPECT_EQ(unpacked.Coverage, tiny.Coverage);
  ASSERT_EQ(unpacked.Glyphs.size(), tiny.Glyphs.size());
  for (std::size_t i = 0; i < tiny.Glyphs.size(); ++i) {
    EXPECT_EQ(unpacked.Glyphs[i].Coverage, tiny.Glyphs[i].Coverage) << i;
    EXPECT_EQ(unpacked.Glyphs[i].Advance, tiny.Glyphs[i].Advance) << i;
    EXPECT_EQ(unpacked.Glyphs[i].FirstShape, tiny.Glyphs[i].FirstShape) << i;
    EXPECT_EQ(unpacked.Glyphs[i].Shapes, tiny.Glyphs[i].Shapes) << i;
  }
  ASSERT_EQ(unpacked.Shapes.size(), tiny.Shapes.size());
  EXPECT_EQ(unpacked.Shapes[1].Left, 0);
  EXPECT_EQ(unpacked.Shapes[0].Left, -1);
  EXPECT_EQ(unpacked.Shapes[2].Like, 0);
  ASSERT_EQ(unpacked.Kerning.size(), 2u);
  EXPECT_EQ(unpacked.Kerning[0].Adjust, -12);
  EXPECT_EQ(unpacked.Kerning[1].First, 1);
  EXPECT_EQ(unpacked.Tables.Coverage.data(), unpacked.Coverage.data());
  EXPECT_EQ(unpacked.Tables.Codes.size(), 2u);
}

}  // namespace
