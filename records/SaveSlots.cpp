/*
 * Saves the running game into one slot of a single file and loads it back. Save gathers the live
 * objects into a TSavedGame, encodes it as a record of fixed size and rewrites the whole file with
 * it. Load decodes its record completely before it touches a live object, so a refused record
 * leaves the current game as it was. Slots count from 1, and the record of slot i starts at (i -
 * 1) * kSavedGameSize. Snapshot and Restore have to cover the same fields.
 */
#include <filesystem>
#include <variant>

#include "app/GameFolders.h"
#include "app/Hltavec.h"
#include "app/Wokno.h"
#include "board/World.h"
#include "creatures/Hltavec.h"
#include "creatures/Roboti.h"
#include "platform/Codepage.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "records/SavedGame.h"

using namespace platform;

namespace {

constexpr const char* kSavesName = "sources/saves.sav";

// In a build relative to the working directory, not to the game's folder.
std::filesystem::path SavesPath() { return WritableFolder({}) / "sources" / "saves.sav"; }

// The slot is the fourth character of the item's name: Hra11 to Hra41, Hra12 to Hra42.
int SlotOf(TObject* sender) {
  // Hra31 gives '3' - '0' = 3. A name too short gives 0, which Save and Load both turn away.
  const std::string& name = static_cast<TComponent*>(sender)->Name;
  return name.size() > 3 ? name[3] - '0' : 0;
}

// Characters that Windows-1250 cannot store become '?', one byte each.
std::string MapNameBytes(const std::string& path) {
  std::string bytes;
  for (std::size_t i = 0; i < path.size() && bytes.size() < kMapNameMax;) {
    std::size_t len = 1;
    const auto lead = static_cast<unsigned char>(path[i]);
    // The lead byte tells how many bytes the UTF-8 character takes, so that it is converted as a
    // whole: č is two bytes here and one in the result. The limit kMapNameMax counts converted
    // bytes, not those of the path.
    if (lead >= 0xF0)
      len = 4;
    else if (lead >= 0xE0)
      len = 3;
    else if (lead >= 0xC0)
      len = 2;
    auto converted = Utf8ToCp1250(path.substr(i, len));
    bytes += converted && converted->size() == 1 ? *converted : "?";
    i += len;
  }
  return bytes;
}

TSavedCreature Snapshot(const TPotvora& c) {
  // The values are matched by position, so their order must follow the fields of TSavedCreature.
  return {c.Top(),    c.Left(),   c.StepX, c.StepY,  c.Col,      c.Row,
          c.StartCol, c.StartRow, c.Phase, c.Frozen, c.Direction};
}

void Restore(TPotvora& c, const TSavedCreature& s) {
  c.SetTop(s.Top);
  c.SetLeft(s.Left);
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

TSavedGame CurrentGame() {
  TSavedGame game;
  game.Hero = Snapshot(*Hero);
  game.Alive = Hero->Alive;
  game.Lives = Hero->Lives;
  game.Score = Hero->Score;
  for (int n = 1; n <= 4; ++n) {
    // The live robots count from 1, the saved arrays from 0.
    game.Robots[std::size_t(n - 1)] = Snapshot(*Roboti->Robots[n]);
    game.TurnBias[std::size_t(n - 1)] = Roboti->Robots[n]->TurnBias;
  }
  game.Level = World->Level;
  game.MapName = MapNameBytes(World->MapFile);
  game.DotsLeft = World->DotsLeft;
  // Tiles are stored row by row: row 2, column 3 goes to index kCols + 2. Load uses the same
  // formula.
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col)
      game.Tiles[std::size_t((row - 1) * kCols + (col - 1))] = World->Cells[row][col]->Tile;
  return game;
}

}  // namespace

void TWokno::Save(TObject* sender) {
  const int slot = SlotOf(sender);
  if (slot < 1 || slot > kSlots) return;
  const TSavedRecord current = EncodeSavedGame(CurrentGame());

  // Every whole record already in the file is kept; only missing slots take this game.
  std::vector<std::uint8_t> old;
  // A file that cannot be read leaves old empty, and every slot then takes this game.
  try {
    old = ReadWholeFile(SavesPath(), kSavedGameSize * kSlots);
  } catch (const std::exception&) {
  }
  std::vector<std::uint8_t> file;
  for (int i = 1; i <= kSlots; ++i) {
    const std::size_t at = kSavedGameSize * std::size_t(i - 1);
    // If the old file holds two whole records and the slot is 4, records 1 and 2 are copied, and 3
    // and 4 both take the current game. The new file therefore has all kSlots records.
    if (i != slot && old.size() >= at + kSavedGameSize)
      file.insert(file.end(), old.begin() + long(at), old.begin() + long(at + kSavedGameSize));
    else
      file.insert(file.end(), current.begin(), current.end());
  }
  // A failed write reaches the default error report; the old file stays whole.
  ReplaceFile(SavesPath(), file, kSavesName);
}

void TWokno::Load(TObject* sender) {
  const int slot = SlotOf(sender);
  if (slot < 1 || slot > kSlots) return;
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadWholeFile(SavesPath(), kSavedGameSize * std::size_t(slot));
  } catch (const std::exception&) {
  }
  // A failed read leaves bytes empty and ends here too. Slot 3 needs three whole records, since
  // its own is the third; past this check the record can be decoded in full.
  if (bytes.size() < kSavedGameSize * std::size_t(slot)) {
    ShowMessage("Soubor nelze otevřít!");
    return;
  }
  auto decoded = DecodeSavedGame(bytes.data() + kSavedGameSize * std::size_t(slot - 1));
  if (auto* why = std::get_if<std::string>(&decoded)) {
    ShowMessage("Uloženou hru nelze nahrát, záznam je poškozený: " + *why);
    return;
  }
  const TSavedGame& game = std::get<TSavedGame>(decoded);

  Restore(*Hero, game.Hero);
  Hero->Alive = game.Alive;
  Hero->Lives = game.Lives;
  Hero->Score = game.Score;
  // The last key is not part of the record, and one from the game being replaced must not carry
  // over.
  Hero->LastKey = 0;
  for (int n = 1; n <= 4; ++n) {
    Restore(*Roboti->Robots[n], game.Robots[std::size_t(n - 1)]);
    Roboti->Robots[n]->TurnBias = game.TurnBias[std::size_t(n - 1)];
  }
  World->Level = game.Level;
  World->MapFile = Cp1250ToUtf8(game.MapName);
  World->DotsLeft = game.DotsLeft;
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      TPole& cell = *World->Cells[row][col];
      cell.Tile = game.Tiles[std::size_t((row - 1) * kCols + (col - 1))];
      // Only the tile number is saved; the picture and both flags are derived from it. Empty means
      // "no dot", so it is also true for tiles that cannot be walked on.
      cell.SetPicture(&World->Tiles[cell.Tile]);
      cell.Passable = cell.Tile == kFloorTile || cell.Tile == kDotTile;
      cell.Empty = cell.Tile != kDotTile;
    }
  Hero->SetPicture(Hero->Frame(Hero->Phase, Hero->Direction));
  Hero->ShowLives();
  Points->SetCaption(std::to_string(Hero->Score));
  // A game saved with the hero dead and no lives left is over, so it gets no ready phase.
  if (Hero->Alive || Hero->Lives > 0) {
    World->GetReady(kReadyInterval);
    Hero->SetTransparent(true);
  }
  World->RecordReached = false;
  World->Ranked = false;
  NewRecord->SetVisible(false);
  // The menu item's caption serves as the pause state: unless it reads kPauseCaption, the timer
  // stays off after loading.
  World->Timer->SetEnabled(Pause1->Caption() == kPauseCaption);
}
