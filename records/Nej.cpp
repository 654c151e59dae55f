/*
 * Builds the high-score window and keeps its table up to date. While the program runs, the two
 * lists jmena and score are the table itself: LoadTable fills them from the file, ZaradNovyRekord
 * edits them, and SaveTable reads them back to write the file. TopScore and TenthScore are copies
 * of the first and last rows, so they have to be refreshed whenever those rows change. The table
 * must be loaded before a record is ranked, because ranking reads and deletes the tenth row.
 */
#include "records/Nej.h"

#include "app/GameFolders.h"
#include "app/Hltavec.h"
#include "app/Wokno.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "records/HiScoreFile.h"
#include "records/Rek.h"

using namespace platform;

namespace {

constexpr const char* kTableFile = "sources/HiScore.dat";

std::filesystem::path TablePath() {
  return WritableFolder(Application->ExeDir()) / "sources" / "HiScore.dat";
}

TListBox* MakeList(TTabulkaNej* form, const char* name, TRect bounds) {
  auto* list = new TListBox(form);
  list->Name = name;
  list->SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  list->SetEnabled(false);
  list->Font = {16, true, colors::WindowText};
  list->ItemHeight = 20;
  list->Color = colors::BtnHighlight;
  list->SetParent(form);
  return list;
}

TPanel* MakeBar(TTabulkaNej* form, const char* name, TRect bounds) {
  auto* bar = new TPanel(form);
  bar->Name = name;
  bar->SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  bar->Color = colors::Silver;
  bar->SetEnabled(false);
  bar->SetParent(form);
  return bar;
}

std::int32_t ScoreAt(const TListBox& list, int index) {
  // Text that does not parse as a score counts as 0, so such a row ranks below any positive score.
  return ParseScore(list.Items[index]).value_or(0);
}

}  // namespace

TTabulkaNej::TTabulkaNej(TComponent* owner) : TForm(owner) {
  Name = "TabulkaNej";
  SetCaption("Tabulka nej...");
  ClientWidth = 238;
  ClientHeight = 319;
  BorderStyle = TBorderStyle::Single;
  MinimizeButton = false;
  Position = TFormPosition::MainFormCenter;
  Color = colors::BtnHighlight;

  Image1 = new TImage(this);
  Image1->Name = "Image1";
  Image1->SetBounds(96, 8, 49, 57);
  Image1->Center = true;
  Image1->SetTransparent(true);
  Image1->SetParent(this);
  try {
    Image1->LoadPicture(Application->ExeDir() / "images" / "Trophy.bmp");
  } catch (const std::exception&) {
    // The table reads as well without its trophy.
  }
  Panel2 = MakeBar(this, "Panel2", {8, 32, 70, 10});
  Panel1 = MakeBar(this, "Panel1", {160, 32, 70, 10});
  ListBox1 = MakeList(this, "ListBox1", {8, 64, 33, 209});
  for (int place = 1; place <= kTablePlaces; ++place)
    ListBox1->Items.Add(std::to_string(place) + ".");
  jmena = MakeList(this, "jmena", {40, 64, 113, 209});
  score = MakeList(this, "score", {160, 64, 65, 209});

  BitBtn1 = new TBitBtn(this);
  BitBtn1->Name = "BitBtn1";
  BitBtn1->SetBounds(64, 280, 105, 33);
  BitBtn1->ModalResult = mrNone;
  BitBtn1->OnClick = {"BitBtn1Click", [this](TObject* sender) { BitBtn1Click(sender); }};
  BitBtn1->SetParent(this);

  // The lists stay empty until the form raises OnCreate; the constructor itself reads no file.
  OnCreate = {"FormCreate", [this](TObject* sender) { FormCreate(sender); }};
}

void TTabulkaNej::FormCreate(TObject*) { LoadTable(); }

void TTabulkaNej::LoadTable() {
  std::vector<HiScoreEntry> entries;
  bool read = true;
  try {
    entries = ParseHiScores(ReadWholeFile(TablePath()));
  } catch (const EInOutError&) {
    ShowMessage("Nepovedlo se načíst soubor s nejlepšími výsledky!!");
    read = false;
  }
  // Whatever the file held, the game ranks against ten complete places.
  CompleteTable(entries);
  // Rows are appended, so both lists must be empty on entry.
  for (const HiScoreEntry& entry : entries) {
    jmena->Items.Add(entry.Name);
    score->Items.Add(entry.Score);
  }
  // After a failed read the lists show the filled-in rows, but TopScore, TenthScore and the main
  // window's captions keep the values they had.
  if (!read) return;
  TopScore = ScoreAt(*score, 0);
  TenthScore = ScoreAt(*score, kTablePlaces - 1);
  Wokno->HiScorer->SetCaption(jmena->Items[0]);
  Wokno->HiScore->SetCaption(score->Items[0]);
}

void TTabulkaNej::SaveTable() {
  std::vector<HiScoreEntry> entries;
  for (int i = 0; i < jmena->Items.Count(); ++i)
    entries.push_back({jmena->Items[i], i < score->Items.Count() ? score->Items[i] : ""});
  try {
    // If the write fails, the lists still hold the new table for the rest of the run.
    ReplaceFile(TablePath(), FormatHiScores(entries), kTableFile);
  } catch (const EInOutError&) {
    ShowMessage("Nepovedlo se psát do souboru s nejlepšími výsledky!!");
  }
}

// The score must beat the tenth one, or n stays at 9 and the insertion index lies past the
// shortened list. Example: with 100, 90, 80, 70, 60, 50, 40, 30, 20, 10 and a new 55, n stops at
// index 4 (60), the row goes in at index 5 as place 6, and TenthScore becomes 20.
void TTabulkaNej::ZaradNovyRekord(std::int32_t newScore) {
  // The dialog's result is not looked at: however it closes, the text in its box becomes the name.
  Rekord->ShowModal();
  // From place 10 upwards, past every smaller score: a tie goes below its equals.
  int n = kTablePlaces - 1;
  while (n >= 0 && ScoreAt(*score, n) < newScore) --n;
  // The last row goes before the new one comes in, in both lists at the same index, so names and
  // scores stay paired and the count stays at ten.
  score->Items.Delete(kTablePlaces - 1);
  jmena->Items.Delete(kTablePlaces - 1);
  score->Items.Insert(n + 1, std::to_string(newScore));
  jmena->Items.Insert(n + 1, Rekord->MyName->Text());
  if (n + 1 == 0) {
    Wokno->HiScore->SetCaption(std::to_string(newScore));
    Wokno->HiScorer->SetCaption(Rekord->MyName->Text());
    TopScore = newScore;
  }
  TenthScore = ScoreAt(*score, kTablePlaces - 1);
  SaveTable();
}

void TTabulkaNej::BitBtn1Click(TObject*) { SetModalResult(mrOk); }
