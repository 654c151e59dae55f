// The four slots of the saved-game file: the game taken into a record and back.
#include <string>
#include <variant>

#include "core/files/FileCaps.h"
#include "core/files/Files.h"
#include "core/game/Game.h"
#include "core/records/SavedGame.h"
#include "core/text/Codepage.h"
#include "core/text/Texts.h"

namespace {

TSavedCreature Snapshot(const TPotvora& c) {
  return {c.Top,      c.Left,     c.StepX, c.StepY,  c.Col,      c.Row,
          c.StartCol, c.StartRow, c.Phase, c.Frozen, c.Direction};
}

void Restore(TPotvora& c, const TSavedCreature& s) {
  c.Top = s.Top;
  c.Left = s.Left;
  c.StepX = s.StepX;
  c.StepY = s.StepY;
  c.Col = s.Col;
  c.Row = s.Row;
  c.StartCol = s.StartCol;
  c.StartRow = s.StartRow;
  c.Phase = s.Phase;
  c.Frozen = s.Frozen;
  c.Direction = s.Direction;
}

TSavedGame CurrentGame(const TGame& game) {
  TSavedGame saved;
  saved.Hero = Snapshot(game.Hero);
  saved.Alive = game.Hero.Alive;
  saved.Lives = game.Hero.Lives;
  saved.Score = game.Hero.Score;
  for (int n = 1; n <= 4; ++n) {
    saved.Robots[std::size_t(n - 1)] = Snapshot(game.Roboti.Robots[n]);
    saved.TurnBias[std::size_t(n - 1)] = game.Roboti.Robots[n].TurnBias;
  }
  saved.Level = game.World.Level;
  saved.MapName = Utf8ToCp1250Storable(game.World.MapFile, kMapNameMax);
  saved.DotsLeft = game.World.DotsLeft;
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col)
      saved.Tiles[std::size_t((row - 1) * kCols + (col - 1))] = game.World.Cells[row][col].Tile;
  return saved;
}

}  // namespace

void TGame::Save(int slot) {
  if (slot < 1 || slot > kSaveSlots) return;
  const TSavedRecord record = EncodeSavedGame(CurrentGame(*this));

  // Every whole record already in the file is kept; only missing slots take this
  // game. The file is read again under the folder's lock, so that a slot another
  // copy of the game saved meanwhile stays as that copy saved it. A failed write
  // raises and reaches the error report; the old file stays whole.
  paths_.Store().Update(paths_.SavesFile, kSavesFileCap,
                        [&](const std::optional<std::vector<std::uint8_t>>& current) {
                          const std::vector<std::uint8_t> old =
                              current.value_or(std::vector<std::uint8_t>{});
                          std::vector<std::uint8_t> file;
                          for (int i = 1; i <= kSaveSlots; ++i) {
                            const std::size_t at = kSavedGameSize * std::size_t(i - 1);
                            if (i != slot && old.size() >= at + kSavedGameSize)
                              file.insert(file.end(), old.begin() + long(at),
                                          old.begin() + long(at + kSavedGameSize));
                            else
                              file.insert(file.end(), record.begin(), record.end());
                          }
                          return std::optional(file);
                        });
  events_.FileWritten(kSavesFileName);
  events_.Confirm(TText(texts::kSavedToSlot, {std::to_string(slot)}));
}

std::optional<TGame::TSlotHolds> TGame::SlotHolds(int slot) const {
  if (slot < 1 || slot > kSaveSlots) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  try {
    bytes = paths_.Store().Read(paths_.SavesFile, kSavesFileCap);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (bytes.size() < kSavedGameSize * std::size_t(slot)) return std::nullopt;
  auto decoded = DecodeSavedGame(bytes.data() + kSavedGameSize * std::size_t(slot - 1));
  const auto* saved = std::get_if<TSavedGame>(&decoded);
  if (!saved) return std::nullopt;
  return TSlotHolds{saved->Level, saved->Score};
}

void TGame::Load(int slot) {
  if (slot < 1 || slot > kSaveSlots) return;
  // A first load before any save is no fault of the file; nor is a folder or
  // the like where the file would be, which saving reports.
  if (!paths_.Store().IsFile(paths_.SavesFile)) {
    events_.ShowMessage(texts::kNothingSaved);
    return;
  }
  std::vector<std::uint8_t> bytes;
  try {
    bytes = paths_.Store().Read(paths_.SavesFile, kSavesFileCap);
  } catch (const std::exception&) {
  }
  if (bytes.size() < kSavedGameSize * std::size_t(slot)) {
    events_.ShowMessage(texts::kSavesUnreadable);
    return;
  }
  auto decoded = DecodeSavedGame(bytes.data() + kSavedGameSize * std::size_t(slot - 1));
  if (auto* why = std::get_if<TText>(&decoded)) {
    events_.ShowMessage(TText(texts::kSavedGameDamaged, {*why}));
    return;
  }
  const TSavedGame& saved = std::get<TSavedGame>(decoded);

  Restore(Hero, saved.Hero);
  Hero.Alive = saved.Alive;
  Hero.Lives = saved.Lives;
  Hero.Score = saved.Score;
  Hero.LastKey = 0;
  for (int n = 1; n <= 4; ++n) {
    Restore(Roboti.Robots[n], saved.Robots[std::size_t(n - 1)]);
    Roboti.Robots[n].TurnBias = saved.TurnBias[std::size_t(n - 1)];
  }
  World.Level = saved.Level;
  World.MapFile = Cp1250ToUtf8(saved.MapName);
  World.DotsLeft = saved.DotsLeft;
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      TPole& cell = World.Cells[row][col];
      cell.SetTile(saved.Tiles[std::size_t((row - 1) * kCols + (col - 1))]);
      cell.Passable = cell.Tile == kFloorTile || cell.Tile == kDotTile;
      cell.Empty = cell.Tile != kDotTile;
    }
  Hero.Picture = THltavec::Frame(Hero.Phase, Hero.Direction);
  if (Hero.Alive || Hero.Lives > 0) {
    GetReady(kReadyInterval);
    Hero.Transparent = true;
  }
  World.RecordReached = false;
  World.Ranked = false;
  NewRecordShown = false;
  World.Timer.SetEnabled(!Paused);
}
