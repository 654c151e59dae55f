// The main window's layout: what the form resource creates before FormCreate runs.
#include <functional>

#include "app/Wokno.h"
#include "platform/Application.h"

using namespace platform;

namespace {

constexpr int kPanelFontHeight = 13;

// Makes one panel of the status strip, with the form as both owner and parent. A framed panel
// holds a value, an unframed one is a label laid over it. The font and colour are the same for
// both, so that a label blends into the value panel beneath.
TPanel* MakePanel(TWokno* form, const char* name, TRect bounds, const char* caption,
                  TAlignment alignment, bool framed) {
  auto* panel = new TPanel(form);
  panel->Name = name;
  panel->SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  panel->SetCaption(caption);
  panel->Alignment = alignment;
  panel->SingleBorder = framed;
  panel->Color = colors::CaptionText;
  panel->Font = {kPanelFontHeight, true, colors::WindowText};
  panel->SetParent(form);
  return panel;
}

}  // namespace

// Creates every widget with this window as its owner, and ties the event handlers last, when the
// widgets they use exist. The game objects are not made here: FormCreate does that, and it needs
// the finished status strip, because the life icons are placed from the edge of Points.
TWokno::TWokno(TComponent* owner) : TForm(owner) {
  Name = "Wokno";
  SetCaption("Hltavec");
  ClientWidth = 600;
  ClientHeight = 440;
  Position = TFormPosition::ScreenCenter;
  BorderStyle = TBorderStyle::Single;
  Color = colors::WindowBackground;
  Font = {11, false, colors::WindowText};
  KeyPreview = true;
  try {
    Icon.LoadFromFile(Application->ExeDir() / "images" / "Icon16.bmp");
  } catch (const std::exception&) {
    // The window simply keeps the desktop's default icon.
  }

  BuildMenu();

  NewRecord = new TImage(this);
  NewRecord->Name = "NewRecord";
  // Fills part of the gap between HiScore, which ends at 241, and Points, which starts at 318.
  NewRecord->SetBounds(264, 8, 33, 25);
  NewRecord->Center = true;
  NewRecord->SetTransparent(true);
  NewRecord->SetVisible(false);
  NewRecord->SetParent(this);

  GameOver = new TImage(this);
  GameOver->Name = "GameOver";
  // The middle of the 600 by 440 client area: 200 + 201 leaves 199 on the right, and 195 + 49
  // leaves 196 below.
  GameOver->SetBounds(200, 195, 201, 49);
  GameOver->Center = true;
  GameOver->SetVisible(false);
  GameOver->SetParent(this);
  // The try block is inside the loop, so a missing first picture does not keep the second from
  // loading.
  for (auto [image, file] : {std::pair{NewRecord, "NewRecord.bmp"}, {GameOver, "GameOver.bmp"}}) {
    try {
      image->LoadPicture(Application->ExeDir() / "images" / file);
    } catch (const std::exception&) {
      // A decoration that is missing shows nothing; the game does not need it.
    }
  }

  BuildStatusStrip();

  OpenDlg = new TOpenDialog(this);
  OpenDlg->Name = "OpenDlg";
  // Pairs of a label and a pattern, split by bars: maps first, then files of any name.
  OpenDlg->Filter = "mapy|*.map|všechny soubory|*.*";

  OnCreate = {"FormCreate", [this](TObject* sender) { FormCreate(sender); }};
  OnDestroy = {"FormDestroy", [this](TObject* sender) { FormDestroy(sender); }};
  // The key is handed on by reference, so a change that FormKeyDown makes to it reaches the
  // caller.
  OnKeyDown = [this](TObject* sender, Word& key, TShiftState shift) {
    FormKeyDown(sender, key, shift);
  };
}

// Each label sits one pixel inside its value panel: HiScore starts at 128, 6 and is 25 high, so
// Panel2 starts at 129, 7 and is 23 high. The values of HiScore and Points are aligned right,
// clear of the labels on their left.
void TWokno::BuildStatusStrip() {
  // The value panels first: the label panels lie on top of them, inside their frames.
  HiScore = MakePanel(this, "HiScore", {128, 6, 113, 25}, "", TAlignment::Right, true);
  Points = MakePanel(this, "Points", {318, 6, 91, 25}, "0", TAlignment::Right, true);
  HiScorer = MakePanel(this, "HiScorer", {6, 6, 115, 25}, "", TAlignment::Left, true);
  // This label goes at the other end: HiScorer is aligned left and runs from 6 to 121, so the
  // arrow takes 95 to 120.
  Panel1 = MakePanel(this, "Panel1", {95, 7, 25, 23}, ":->", TAlignment::Left, false);
  Panel2 = MakePanel(this, "Panel2", {129, 7, 64, 23}, "Rekord:", TAlignment::Left, false);
  Panel3 = MakePanel(this, "Panel3", {319, 7, 42, 23}, "Body:", TAlignment::Left, false);
}

// Builds the menu from the root down; a parent has to exist before its children, since its pointer
// is passed to them.
void TWokno::BuildMenu() {
  MainMenu = new TMainMenu(this);
  MainMenu->Name = "MainMenu";
  Menu = MainMenu;
  // A null handler leaves OnClick unset, as for submenu parents and the separator.
  auto item = [this](TMenuItem* parent, const char* name, const char* caption, TShortCut shortCut,
                     void (TWokno::*handler)(TObject*)) {
    auto* menuItem = new TMenuItem(this, parent);
    menuItem->Name = name;
    menuItem->SetCaption(caption);
    menuItem->ShortCut = shortCut;
    // The member pointer is captured by value, because the click comes long after this function
    // has returned.
    if (handler) menuItem->OnClick = {name, [this, handler](TObject* s) { (this->*handler)(s); }};
    return menuItem;
  };
  // Takes no shortcut, so an item that needs one, such as Pause1, gets it afterwards.
  auto radio = [&](TMenuItem* parent, const char* name, const char* caption,
                   void (TWokno::*handler)(TObject*)) {
    TMenuItem* menuItem = item(parent, name, caption, 0, handler);
    menuItem->RadioItem = true;
    return menuItem;
  };

  TMenuItem* root = MainMenu->Root();
  Hra1 = item(root, "Hra1", "&Hra", 0, nullptr);
  // F1 + 1 is the F2 key; Pause1 and Open1 follow with F3 and F4.
  Nov1 = item(Hra1, "Nov1", "&Nová", vk::F1 + 1, &TWokno::Nov1Click);
  Nov1->Default = true;
  Pause1 = radio(Hra1, "Pause1", kPauseCaption, &TWokno::Pause1Click);
  Pause1->ShortCut = vk::F1 + 2;
  Open1 = item(Hra1, "Open1", "&Otevřít...", vk::F1 + 3, &TWokno::Open1Click);
  Save1 = item(Hra1, "Save1", "&Uložit", scCtrl | 'S', nullptr);
  Hra11 = radio(Save1, "Hra11", "Hra &1", &TWokno::Save);
  Hra21 = radio(Save1, "Hra21", "Hra &2", &TWokno::Save);
  Hra31 = radio(Save1, "Hra31", "Hra &3", &TWokno::Save);
  Hra41 = radio(Save1, "Hra41", "Hra &4", &TWokno::Save);
  Load1 = item(Hra1, "Load1", "N&ačíst", scCtrl | 'L', nullptr);
  Hra12 = radio(Load1, "Hra12", "Hra &1", &TWokno::Load);
  Hra22 = radio(Load1, "Hra22", "Hra &2", &TWokno::Load);
  Hra32 = radio(Load1, "Hra32", "Hra &3", &TWokno::Load);
  Hra42 = radio(Load1, "Hra42", "Hra &4", &TWokno::Load);
  // A dash as caption stands for a separator line, disabled so that it cannot be chosen.
  N1 = item(Hra1, "N1", "-", 0, nullptr);
  N1->Enabled = false;
  Konec1 = item(Hra1, "Konec1", "&Konec", scCtrl | 'Q', &TWokno::Konec1Click);
  Nastaven1 = item(root, "Nastaven1", "&Nastavení", scCtrl | 'N', nullptr);
  Zvuk1 = item(Nastaven1, "Zvuk1", "&Zvuk", 0, nullptr);
  Zvuk1->RadioItem = true;
  None1 = radio(Zvuk1, "None1", "žádný", &TWokno::None1Click);
  PCspeaker1 = radio(Zvuk1, "PCspeaker1", "PC-speaker", &TWokno::PCspeaker1Click);
  SoundBlaster1 = radio(Zvuk1, "SoundBlaster1", "Sound Blaster", &TWokno::SoundBlaster1Click);
  // Agrees with the SoundMode of 1 that FormCreate sets. The check mark and the mode are stored
  // apart, so a new default has to be set in both places.
  SoundBlaster1->SetChecked(true);
  Info1 = item(root, "Info1", "&Info", 0, nullptr);
  abulka1 = item(Info1, "abulka1", "&Tabulka...", 0, &TWokno::abulka1Click);
  About1 = item(Info1, "About1", "&O aplikaci...", 0, &TWokno::About1Click);
}
