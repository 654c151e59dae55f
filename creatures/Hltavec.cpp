/*
 * Loads the hero and walks it over the board in quarter-cell steps. Move takes Phase round from 1
 * to 4: phases 2 to 4 only shift the picture, while phase 1 enters the next cell, where Eat takes
 * the dot and CellStep handles walls and turns. KeyPressed stores the key for the next cell, so a
 * turn never happens between two. Reset puts steps, direction, phase and place back together.
 */
#include "creatures/Hltavec.h"

#include "app/Hltavec.h"
#include "app/Wokno.h"
#include "board/World.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/Files.h"

using namespace platform;

THltavec::THltavec(TComponent* owner) : TPotvora(owner) {
  SetParent(dynamic_cast<TForm*>(owner));
  SetBounds(0, kStripHeight, kCellSize, kCellSize);
  SetTransparent(true);
  OnClick = {"Pause1Click", [](TObject* sender) { Wokno->Pause1Click(sender); }};
  // No map has placed the hero yet: this puts it just off the board.
  Reset();
  Col = 1;
  Row = 1;
  Score = 0;
  Alive = true;
  Lives = 4;
  ShowLives();
  SetVisible(true);

  const auto folder = Application->ExeDir();
  for (int phase = 1; phase <= 4; ++phase)
    Frames[phase][0].LoadFromFile(folder / "images" / ("Dead_" + std::to_string(phase) + ".bmp"));
  // The file name puts direction before phase, the array phase before direction: Hltavec_23.bmp
  // goes to Frames[3][2].
  for (int phase = 1; phase <= 4; ++phase)
    for (int direction = 1; direction <= 4; ++direction)
      Frames[phase][direction].LoadFromFile(
          folder / "images" /
          ("Hltavec_" + std::to_string(direction) + std::to_string(phase) + ".bmp"));

  EatSoundPath = (folder / "sounds" / "Ham.wav").generic_string();
  // A file that holds no wave data plays as silence; only a missing one stops the start.
  EatSound = ReadWholeFile(EatSoundPath);
  KillSoundPath = (folder / "sounds" / "Killed.wav").generic_string();
  KillSound = ReadWholeFile(KillSoundPath);
}

const TBitmap* THltavec::Frame(int phase, int index) const {
  if (phase < 1 || phase > 4 || index < 0 || index > 4) return nullptr;
  const TBitmap& frame = Frames[phase][index];
  return frame.Empty() ? nullptr : &frame;
}

void THltavec::Reset() {
  Direction = kRight;
  StepX = 0;
  StepY = 0;
  Col = StartCol;
  Row = StartRow;
  SetLeft(CellLeft(Col));
  SetTop(CellTop(Row));
  Alive = true;
  LastKey = vk::Right;
  Phase = 1;
  Frozen = false;
  SetPicture(Frame(1, kRight));
}

void THltavec::KeyPressed(TObject* sender, Word key, TShiftState) {
  LastKey = key;
  // Any key ends the get-ready wait, paused or not.
  if (World->Timer->Interval() != kPlayInterval) {
    TNotifyEvent handler = World->Timer->OnTimer();
    if (handler) handler(sender);
  }
}

void THltavec::Move() {
  if (Frozen) return;
  // At most one step is non-zero, so the sum tells whether the hero walks; a standing hero keeps
  // its phase. A catch sets Phase to 1, and the moves after it go through 2, 3 and 4.
  if (StepX + StepY != 0 || !Alive) Phase = Phase % 4 + 1;
  if (!Alive) {
    Die();
    return;
  }
  // On cells 25 wide the step is 6: three shifts cover 18 pixels and the snap in CellStep the last
  // 7, so the rounding does not add up.
  if (Phase != 1 && StepX + StepY != 0) {
    SetTop(Top() + StepY);
    SetLeft(Left() + StepX);
  } else {
    Col += Sign(StepX);
    Row += Sign(StepY);
    if (Eat()) return;  // the next level has already placed the hero
    CellStep();
  }
  if (StepX + StepY != 0) SetPicture(Frame(Phase, Direction));
}

// On a cell: stop at a wall ahead, take the buffered turn, snap onto the cell.
void THltavec::CellStep() {
  if (!World->IsPassable(Row + Sign(StepY), Col + Sign(StepX))) {
    SetPicture(Frame(Phase, Direction));
    // Stopping comes before TryTurn, which may set the hero going again on the same tick.
    StepX = 0;
    StepY = 0;
  }
  TryTurn();
  SetTop(CellTop(Row));
  SetLeft(CellLeft(Col));
}

// A turn into a wall changes nothing and LastKey stays, so a key pressed early is tried again on
// each cell until the way opens.
void THltavec::TryTurn() {
  const int step = Width() / 4;
  switch (LastKey) {
    case vk::Left:
      if (World->IsPassable(Row, Col - 1)) {
        Direction = kLeft;
        StepX = -step;
        StepY = 0;
      }
      break;
    case vk::Up:
      if (World->IsPassable(Row - 1, Col)) {
        Direction = kUp;
        StepX = 0;
        StepY = -(Height() / 4);
      }
      break;
    case vk::Right:
      if (World->IsPassable(Row, Col + 1)) {
        Direction = kRight;
        StepX = step;
        StepY = 0;
      }
      break;
    case vk::Down:
      if (World->IsPassable(Row + 1, Col)) {
        Direction = kDown;
        StepX = 0;
        StepY = Height() / 4;
      }
      break;
    default:
      break;
  }
}

bool THltavec::Eat() {
  if (Row < 1 || Row > kRows || Col < 1 || Col > kCols) return false;
  TPole& cell = *World->Cells[Row][Col];
  if (cell.Empty) return false;
  ++Score;
  --World->DotsLeft;
  PlayEatSound();
  World->CheckRecord();
  Wokno->Points->SetCaption(std::to_string(Score));
  // The cell is emptied before NextLevel is called, so this cannot touch a cell of the new map.
  cell.Empty = true;
  cell.SetPicture(&World->Tiles[kFloorTile]);
  cell.Tile = kFloorTile;
  if (World->DotsLeft == 0) {
    World->NextLevel();
    return true;
  }
  return false;
}
