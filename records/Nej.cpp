#include "records/Nej.h"

#include "app/Hltavec.h"
#include "app/Wokno.h"
#include "platform/Application.h"
#include "platform/Codepage.h"
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "records/Rek.h"

using namespace platform;

namespace {

constexpr const char* kTableFile = "sources/HiScore.dat";

std::filesystem::path TablePath() { return Application->ExeDir() / "sources" / "HiScore.dat"; }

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
  // Until the file is read the table is ten empty places, so that a record can
  // always be ranked.
  CompleteTable(Entries);
  ShowEntries();

  BitBtn1 = new TBitBtn(this);
  BitBtn1->Name = "BitBtn1";
  BitBtn1->SetBounds(64, 280, 105, 33);
  BitBtn1->ModalResult = mrNone;
  BitBtn1->OnClick = {"BitBtn1Click", [this](TObject* sender) { BitBtn1Click(sender); }};
  BitBtn1->SetParent(this);

  OnCreate = {"FormCreate", [this](TObject* sender) { FormCreate(sender); }};
}

void TTabulkaNej::FormCreate(TObject*) { LoadTable(); }

void TTabulkaNej::LoadTable() {
  std::vector<HiScoreEntry> entries;
  bool read = true;
  try {
    entries = ParseHiScores(ReadWholeFile(TablePath()));
  } catch (const EInOutError&) {
    read = false;
  }
  // Whatever the file held, the game ranks against ten complete places.
  CompleteTable(entries);
  Entries = std::move(entries);
  ShowEntries();
  if (!read) {
    ShowMessage("Nepovedlo se načíst soubor s nejlepšími výsledky!!");
    return;
  }
  TopScore = RankedScore(Entries[0]);
  TenthScore = RankedScore(Entries[kTablePlaces - 1]);
  Wokno->HiScorer->SetCaption(jmena->Items[0]);
  Wokno->HiScore->SetCaption(score->Items[0]);
}

void TTabulkaNej::ShowEntries() {
  jmena->Items.Clear();
  score->Items.Clear();
  for (std::size_t i = 0; i < Entries.size(); ++i) {
    jmena->Items.Add(Cp1250ToUtf8(Entries[i].Name));
    score->Items.Add(Cp1250ToUtf8(i < kTablePlaces ? ShownScore(Entries[i]) : Entries[i].Score));
  }
}

void TTabulkaNej::SaveTable() {
  try {
    ReplaceFile(TablePath(), FormatHiScores(Entries), kTableFile);
  } catch (const EInOutError&) {
    ShowMessage("Nepovedlo se psát do souboru s nejlepšími výsledky!!");
  }
}

void TTabulkaNej::ZaradNovyRekord(std::int32_t newScore) {
  Rekord->ShowModal();
  // From place 10 upwards, past every smaller score: a tie goes below its equals.
  int n = kTablePlaces - 1;
  while (n >= 0 && RankedScore(Entries[std::size_t(n)]) < newScore) --n;
  Entries.erase(Entries.begin() + kTablePlaces - 1);
  const std::string& name = Rekord->MyName->Text();
  Entries.insert(Entries.begin() + n + 1, {Utf8ToCp1250Storable(name), std::to_string(newScore)});
  ShowEntries();
  if (n + 1 == 0) {
    Wokno->HiScore->SetCaption(std::to_string(newScore));
    Wokno->HiScorer->SetCaption(name);
    TopScore = newScore;
  }
  TenthScore = RankedScore(Entries[kTablePlaces - 1]);
  SaveTable();
}

void TTabulkaNej::BitBtn1Click(TObject*) { SetModalResult(mrOk); }
