/*
 * Brings the game up inside the main window and takes it down again. The create handler builds the
 * hero, the robots and then the world before it asks for a level; the destroy handler deletes them
 * in a different order and nulls each global pointer. Key presses go to the hero while there is
 * one.
 */
#include "app/Wokno.h"

#include "app/GameFolders.h"
#include "app/Hltavec.h"
#include "board/World.h"
#include "creatures/Hltavec.h"
#include "creatures/Roboti.h"
#include "platform/Application.h"

using namespace platform;

namespace {
constexpr int kGameCursor = 20;
constexpr int kLifeIconSize = 21;
}  // namespace

void TWokno::FormCreate(TObject*) {
  // The cursor and the life icon come from the working directory in a build.
  if (int cursor = LoadCursorFromFile(WorkingFolder() / "images" / "cursor.cur")) {
    Screen().Cursors[kGameCursor] = cursor;
    SetCursor(kGameCursor);
  } else {
    ShowMessage("Nepodařilo se najít kurzor!");
  }
  SoundMode = 1;
  CreateLifeIcons();
  Hero = new THltavec(this);
  Roboti = new TRoboti(this);
  World = new TWorld(this);
  World->NextLevel();
  // Raised once the level is set up, in this order, so the hero lies over the robots and the
  // game-over picture over both.
  for (int n = 1; n <= 4; ++n) Roboti->Robots[n]->BringToFront();
  Hero->BringToFront();
  GameOver->BringToFront();
}

void TWokno::CreateLifeIcons() {
  for (int i = 1; i <= 4; ++i) {
    auto* icon = new TImage(this);
    LifeIcons[i] = icon;
    icon->SetParent(this);
    // With Points at 318 and 91 wide the icons start at 318 + 91 + 20 = 429, then 450, 471 and
    // 492.
    icon->SetBounds(Points->Left() + Points->Width() + 20 + (i - 1) * kLifeIconSize, 8,
                    kLifeIconSize, kLifeIconSize);
    icon->LoadPicture(WorkingFolder() / "images" / "Life.bmp");
    icon->SetTransparent(true);
    icon->SetVisible(true);
  }
}

void TWokno::FormKeyDown(TObject* sender, Word& key, TShiftState shift) {
  if (Hero) Hero->KeyPressed(sender, key, shift);
}

void TWokno::FormDestroy(TObject*) {
  delete Roboti;
  Roboti = nullptr;
  delete Hero;
  Hero = nullptr;
  for (int i = 1; i <= 4; ++i) {
    delete LifeIcons[i];
    LifeIcons[i] = nullptr;
  }
  delete World;
  World = nullptr;
}
