/*
 * Packs a game into a record of fixed layout and unpacks it again. Numbers go through Writer and
 * Reader byte by byte, low byte first, so the record depends on neither the machine's byte order
 * nor struct padding. Decoding checks raw fields before it fills a game, and gives back either the
 * game or the text of the first fault found. Both directions share the same offsets, so a change
 * to one needs the same change in the other, and records already saved would be misread.
 */
#include "core/records/SavedGame.h"

#include <cstring>

#include "core/board/Geometry.h"
#include "core/text/Texts.h"

namespace {

constexpr std::int32_t kMaxScore = 999'999'999, kMaxLevel = 1'000'000;
// The blocks follow one another: 384 tiles of 4 bytes from 208 end at 1744, the hero's 52 bytes
// end at 1796, and four robots of 44 bytes end at 1972.
constexpr std::size_t kNameLength = 4, kName = 5, kDotsLeft = 206, kTiles = 208, kHero = 1744,
                      kRobots = 1796, kRobotBlock = 44;

class Writer {
 public:
  explicit Writer(TSavedRecord& record) : r_(record) {}
  void U8(std::size_t at, std::uint8_t v) { r_[at] = v; }
  void I16(std::size_t at, std::int16_t v) {
    auto u = std::uint16_t(v);
    r_[at] = std::uint8_t(u);
    r_[at + 1] = std::uint8_t(u >> 8);
  }
  void I32(std::size_t at, std::int32_t v) {
    auto u = std::uint32_t(v);
    // 1000 is 0x3E8 and is stored as E8 03 00 00.
    for (int i = 0; i < 4; ++i) r_[at + std::size_t(i)] = std::uint8_t(u >> (8 * i));
  }

 private:
  TSavedRecord& r_;
};

class Reader {
 public:
  explicit Reader(const std::uint8_t* record) : r_(record) {}
  std::uint8_t U8(std::size_t at) const { return r_[at]; }
  std::int16_t I16(std::size_t at) const {
    return std::int16_t(std::uint16_t(r_[at] | (r_[at + 1] << 8)));
  }
  std::int32_t I32(std::size_t at) const {
    std::uint32_t u = 0;
    // Starts from the highest byte, so that the first one stored ends up lowest.
    for (int i = 3; i >= 0; --i) u = (u << 8) | r_[at + std::size_t(i)];
    return std::int32_t(u);
  }

 private:
  const std::uint8_t* r_;
};

// The nine fields every creature has, from top edge to Phase, then Frozen and Direction.
void WriteCreature(Writer& w, std::size_t at, const TSavedCreature& c) {
  // The order here is the file's order and must match the list in ReadCreature.
  const std::int32_t values[] = {c.Top, c.Left,     c.StepX,    c.StepY, c.Col,
                                 c.Row, c.StartCol, c.StartRow, c.Phase};
  for (std::size_t i = 0; i < 9; ++i) w.I32(at + 4 * i, values[i]);
  w.U8(at + 36, c.Frozen ? 1 : 0);
  w.I16(at + 38, c.Direction);
}

// Checks nothing itself: CheckCreature must have passed the same block first.
TSavedCreature ReadCreature(const Reader& r, std::size_t at) {
  TSavedCreature c;
  std::int32_t* fields[] = {&c.Top, &c.Left,     &c.StepX,    &c.StepY, &c.Col,
                            &c.Row, &c.StartCol, &c.StartRow, &c.Phase};
  for (std::size_t i = 0; i < 9; ++i) *fields[i] = r.I32(at + 4 * i);
  c.Frozen = r.U8(at + 36) == 1;
  c.Direction = r.I16(at + 38);
  return c;
}

// Reads the raw block at the offsets WriteCreature uses; Phase, the ninth number, lies at 8 * 4 =
// 32. An empty text means the creature is sound.
TText CheckCreature(const Reader& r, std::size_t at, const TText& who) {
  const std::int32_t phase = r.I32(at + 32);
  const std::int16_t direction = r.I16(at + 38);
  const std::uint8_t frozen = r.U8(at + 36);
  if (phase < 1 || phase > 4) return TText(texts::kBadPhase, {who, std::to_string(phase)});
  if (direction < 1 || direction > 4)
    return TText(texts::kBadDirection, {who, std::to_string(direction)});
  if (frozen > 1) return TText(texts::kBadFrozen, {who, std::to_string(frozen)});
  // Play moves a creature from cell to neighbouring cell; one cell past each edge
  // is allowed, as before any map the hero stands just off the board. Anything
  // further would overflow the pixel arithmetic of the next tick.
  const std::int32_t col = r.I32(at + 16), row = r.I32(at + 20);
  const struct {
    std::int32_t value, last;
    const char* name;
  } cells[] = {{col, kCols + 1, texts::kColumn},
               {row, kRows + 1, texts::kRow},
               {r.I32(at + 24), kCols + 1, texts::kStartColumn},
               {r.I32(at + 28), kRows + 1, texts::kStartRow}};
  for (const auto& cell : cells)
    if (cell.value < 0 || cell.value > cell.last)
      return TText(texts::kBadCell,
                   {who, cell.name, std::to_string(cell.value), std::to_string(cell.last)});
  for (const std::int32_t step : {r.I32(at + 8), r.I32(at + 12)})
    if (step < -kCellSize || step > kCellSize)
      return TText(texts::kBadStep, {who, std::to_string(step)});
  // In 64 bits, because the stored edge can still be any 32-bit number and the subtraction could
  // overflow. The column and row were checked above, so the cell's own place is within reach of
  // the board.
  const std::int64_t dx = std::int64_t(r.I32(at + 4)) - CellLeft(col);
  const std::int64_t dy = std::int64_t(r.I32(at)) - CellTop(row);
  if (dx < -kCellSize || dx > kCellSize || dy < -kCellSize || dy > kCellSize)
    return TText(texts::kTooFar, {who});
  return {};
}

}  // namespace

TSavedRecord EncodeSavedGame(const TSavedGame& game) {
  // Zeroed first, so the gaps between fields and the bytes after a short name are 0 and equal
  // games give equal records.
  TSavedRecord record{};
  Writer w(record);
  w.I32(0, game.Level);
  // A longer name is cut here, which also keeps it from running into the fields behind it.
  const std::size_t nameLength = std::min(game.MapName.size(), kMapNameMax);
  w.U8(kNameLength, std::uint8_t(nameLength));
  std::memcpy(record.data() + kName, game.MapName.data(), nameLength);
  w.I16(kDotsLeft, game.DotsLeft);
  for (std::size_t i = 0; i < game.Tiles.size(); ++i) w.I32(kTiles + 4 * i, game.Tiles[i]);
  WriteCreature(w, kHero, game.Hero);
  // The hero's own fields follow the 40 bytes all creatures share.
  w.U8(kHero + 40, game.Alive ? 1 : 0);
  w.I32(kHero + 44, game.Lives);
  w.I32(kHero + 48, game.Score);
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t at = kRobots + i * kRobotBlock;
    WriteCreature(w, at, game.Robots[i]);
    // Takes the place behind the shared 40 bytes, where the hero's block has Alive.
    w.I32(at + 40, game.TurnBias[i]);
  }
  return record;
}

// The record carries no length, so the caller must make sure that a whole one lies behind the
// pointer, as Load and SlotHolds do by the file's size.
std::variant<TSavedGame, TText> DecodeSavedGame(const std::uint8_t* record) {
  const Reader r(record);
  const std::uint8_t nameLength = r.U8(kNameLength);
  if (nameLength > kMapNameMax) return TText(texts::kBadNameLength, {std::to_string(nameLength)});
  // Tiles lie row by row, 24 to a row, and the message counts from 1: tile 25 is row 2, column 2.
  for (std::size_t i = 0; i < 384; ++i) {
    const std::int32_t tile = r.I32(kTiles + 4 * i);
    if (tile < 0 || tile > 10)
      return TText(texts::kBadTile,
                   {std::to_string(i / 24 + 1), std::to_string(i % 24 + 1), std::to_string(tile)});
  }
  if (TText why = CheckCreature(r, kHero, texts::kHero); !why.Empty()) return why;
  const std::uint8_t alive = r.U8(kHero + 40);
  if (alive > 1) return TText(texts::kBadAlive, {std::to_string(alive)});
  // Values no game reaches, and past which a lost life, an eaten dot or the
  // next level would overflow.
  if (const std::int32_t lives = r.I32(kHero + 44); lives < -1 || lives > 4)
    return TText(texts::kBadLives, {std::to_string(lives)});
  if (const std::int32_t score = r.I32(kHero + 48); score < 0 || score > kMaxScore)
    return TText(texts::kBadScore, {std::to_string(score), std::to_string(kMaxScore)});
  // Level -1 has to pass, as a level below 0 marks a map opened by hand.
  if (const std::int32_t level = r.I32(0); level < -1 || level > kMaxLevel)
    return TText(texts::kBadLevel, {std::to_string(level), std::to_string(kMaxLevel)});
  for (std::size_t i = 0; i < 4; ++i) {
    const TText who(texts::kRobot, {std::to_string(i + 1)});
    if (TText why = CheckCreature(r, kRobots + i * kRobotBlock, who); !why.Empty()) return why;
  }

  // The game is filled from the same bytes that were checked above.
  TSavedGame game;
  game.Level = r.I32(0);
  game.MapName.assign(reinterpret_cast<const char*>(record) + kName, nameLength);
  game.DotsLeft = r.I16(kDotsLeft);
  for (std::size_t i = 0; i < 384; ++i) game.Tiles[i] = r.I32(kTiles + 4 * i);
  game.Hero = ReadCreature(r, kHero);
  game.Alive = alive == 1;
  game.Lives = r.I32(kHero + 44);
  game.Score = r.I32(kHero + 48);
  for (std::size_t i = 0; i < 4; ++i) {
    game.Robots[i] = ReadCreature(r, kRobots + i * kRobotBlock);
    game.TurnBias[i] = r.I32(kRobots + i * kRobotBlock + 40);
  }
  // A living hero must stand on the board, or eating would look outside it.
  if (game.Alive &&
      (game.Hero.Col < 1 || game.Hero.Col > 24 || game.Hero.Row < 1 || game.Hero.Row > 16))
    return TText(texts::kHeroOffBoard,
                 {std::to_string(game.Hero.Row), std::to_string(game.Hero.Col)});
  return game;
}
