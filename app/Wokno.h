/*
 * Declares the main window, whose menu items, pictures and panels are public so that other code
 * can read and change them directly. The constructor creates these widgets and ties the event
 * handlers to them; FormCreate then fills the window with the game objects and FormDestroy removes
 * them again.
 */
#pragma once

#include <cstdint>

#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/Menu.h"

// The main window: status strip, life icons, board and menu.
class TWokno : public platform::TForm {
 public:
  explicit TWokno(platform::TComponent* owner);

  platform::TMainMenu* MainMenu;
  // Save1 and Load1 are submenus of four slots each: Hra11 to Hra41 save, Hra12 to Hra42 load.
  platform::TMenuItem *Hra1, *Nov1, *Pause1, *Open1, *Save1, *Hra11, *Hra21, *Hra31, *Hra41, *Load1,
      *Hra12, *Hra22, *Hra32, *Hra42, *N1, *Konec1, *Nastaven1, *Zvuk1, *None1, *PCspeaker1,
      *SoundBlaster1, *Info1, *abulka1, *About1;
  platform::TImage* NewRecord;
  platform::TImage* GameOver;
  platform::TPanel *HiScore, *Points, *Panel1, *HiScorer, *Panel2, *Panel3;
  platform::TOpenDialog* OpenDlg;

  // Zero lasts only until FormCreate puts in 1.
  std::uint8_t SoundMode = 0;  // 0 none, 1 wave sounds, 2 PC speaker

  void FormCreate(platform::TObject* sender);
  void FormKeyDown(platform::TObject* sender, platform::Word& key, platform::TShiftState shift);
  void FormDestroy(platform::TObject* sender);
  void CreateLifeIcons();

  void Nov1Click(platform::TObject* sender);
  void Pause1Click(platform::TObject* sender);
  void Open1Click(platform::TObject* sender);
  void Konec1Click(platform::TObject* sender);
  void None1Click(platform::TObject* sender);
  void PCspeaker1Click(platform::TObject* sender);
  void SoundBlaster1Click(platform::TObject* sender);
  void abulka1Click(platform::TObject* sender);
  void About1Click(platform::TObject* sender);
  // One handler serves all four slots, and only sender differs between them; the same holds for
  // Load.
  void Save(platform::TObject* sender);
  void Load(platform::TObject* sender);
  bool Paused() const;

 private:
  void ShowPausing(platform::TForm& window, platform::TObject* sender);
  void BuildMenu();
  void BuildStatusStrip();
};

// The pause state lives in the caption of the Pause item.
inline constexpr const char* kPauseCaption = "&Pause";
inline constexpr const char* kResumeCaption = "&Pokracovat";
