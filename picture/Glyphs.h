#pragma once

#include <cstdint>
#include <span>

// The status strip's letters, rendered once when the game is built
// (tools/glyphs) so that the strip looks the same on every machine. Lengths
// are in 64ths of a pixel, as the pen moves.
namespace glyphs {

// The letter drawn with the pen From/64 of a pixel or more right of a whole
// pixel: Width x Height coverage bytes, with its top-left corner Left pixels
// right of that whole pixel and at row Top of the strip. The bytes are those
// of the glyph's shape Like (an earlier one when only the place differs), and
// each shape with bytes of its own follows the previous one's in Coverage.
struct TShape {
  std::uint8_t From;
  std::int8_t Left;
  std::uint8_t Top, Width, Height;
  std::uint8_t Like;  // within the glyph
};

struct TGlyph {
  std::uint32_t Coverage;  // where its first shape's bytes begin
  std::int16_t Advance;
  std::uint16_t FirstShape;
  std::uint8_t Shapes;
};

// How much nearer the second letter stands to the first (negative) or further;
// letters by their place in Codes.
struct TKerning {
  std::uint8_t Size;
  std::uint8_t First, Second;
  std::int8_t Adjust;
};

struct TTables {
  int SmallestSize, LargestSize;
  int TextTop, TextHeight;          // the rows the strip's texts are centred in
  std::span<const char32_t> Codes;  // ascending, the same at every size
  std::span<const std::uint8_t> Coverage;
  std::span<const TShape> Shapes;
  std::span<const TGlyph> Glyphs;     // by size, then as Codes
  std::span<const TKerning> Kerning;  // by size, first, second
};

// Unpacked once from what tools/glyphs generated (picture/GlyphPacking.h).
const TTables& Strip();

}  // namespace glyphs
