#include "picture/Glyphs.h"

#include "picture/GlyphPacking.h"

namespace glyphs {
namespace {

// Unpacked in place: the tables point into their own storage.
struct TStrip {
  TUnpacked Unpacked;
  TStrip() { Unpack(Packed(), Unpacked); }
};

}  // namespace

const TTables& Strip() {
  static const TStrip strip;
  return strip.Unpacked.Tables;
}

}  // namespace glyphs
