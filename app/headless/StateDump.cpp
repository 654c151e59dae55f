#include "app/Hltavec.h"
#include "app/Wokno.h"
#include "app/headless/Session.h"
#include "board/World.h"
#include "creatures/Hltavec.h"
#include "creatures/Roboti.h"
#include "records/Nej.h"
#include "records/Rek.h"

using nlohmann::ordered_json;

namespace {

std::string PictureName(const platform::TImage& image) {
  return image.Picture() ? image.Picture()->FileName() : "";
}

void AddCreature(ordered_json& j, const TPotvora& c) {
  j["Left"] = c.Left();
  j["Top"] = c.Top();
  j["StepX"] = c.StepX;
  j["StepY"] = c.StepY;
  j["Col"] = c.Col;
  j["Row"] = c.Row;
  j["StartCol"] = c.StartCol;
  j["StartRow"] = c.StartRow;
  j["Phase"] = c.Phase;
  j["Frozen"] = c.Frozen;
  j["Direction"] = c.Direction;
}

ordered_json WorldState() {
  ordered_json tile = ordered_json::array(), passable = ordered_json::array(),
               empty = ordered_json::array();
  for (int row = 1; row <= kRows; ++row) {
    ordered_json t = ordered_json::array(), p = ordered_json::array(), e = ordered_json::array();
    for (int col = 1; col <= kCols; ++col) {
      const TPole& cell = *World->Cells[row][col];
      t.push_back(cell.Tile);
      p.push_back(cell.Passable);
      e.push_back(cell.Empty);
    }
    tile.push_back(t);
    passable.push_back(p);
    empty.push_back(e);
  }
  const platform::TTimer& timer = *World->Timer;
  return {{"Level", World->Level},
          {"MapFile", World->MapFile},
          {"DotsLeft", World->DotsLeft},
          {"Ranked", World->Ranked},
          {"RecordReached", World->RecordReached},
          {"Timer",
           {{"Enabled", timer.Enabled()},
            {"Interval", timer.Interval()},
            {"Handler", timer.OnTimer() ? timer.OnTimer().Name : ""}}},
          {"Tile", tile},
          {"Passable", passable},
          {"Empty", empty}};
}

ordered_json HeroState() {
  ordered_json hero = ordered_json::object();
  AddCreature(hero, *Hero);
  hero["Alive"] = Hero->Alive;
  hero["Lives"] = Hero->Lives;
  hero["Score"] = Hero->Score;
  hero["LastKey"] = Hero->LastKey;
  hero["Picture"] = PictureName(*Hero);
  hero["Transparent"] = Hero->Transparent();
  hero["Visible"] = Hero->Visible();
  return hero;
}

ordered_json RobotsState() {
  ordered_json robots = ordered_json::array();
  for (int n = 1; n <= 4; ++n) {
    const TRobot& robot = *Roboti->Robots[n];
    ordered_json r = {{"Name", robot.Name}};
    AddCreature(r, robot);
    r["TurnBias"] = robot.TurnBias;
    r["Picture"] = PictureName(robot);
    robots.push_back(r);
  }
  return robots;
}

ordered_json WindowState() {
  ordered_json icons = ordered_json::array();
  for (int i = 1; i <= 4; ++i) icons.push_back(LifeIcons[i] && LifeIcons[i]->Visible());
  std::string soundItem;
  for (platform::TMenuItem* item : {Wokno->None1, Wokno->PCspeaker1, Wokno->SoundBlaster1})
    if (item->Checked()) soundItem = item->Name;
  return {{"Caption", Wokno->Caption()},
          {"Pause1", Wokno->Pause1->Caption()},
          {"Points", Wokno->Points->Caption()},
          {"HiScorer", Wokno->HiScorer->Caption()},
          {"HiScore", Wokno->HiScore->Caption()},
          {"NewRecord", Wokno->NewRecord->Visible()},
          {"GameOver", Wokno->GameOver->Visible()},
          {"LifeIcons", icons},
          {"SoundMode", Wokno->SoundMode},
          {"SoundItem", soundItem}};
}

ordered_json TableState() {
  return {{"jmena", TabulkaNej->jmena->Items.Items()},
          {"score", TabulkaNej->score->Items.Items()},
          {"TopScore", TabulkaNej->TopScore},
          {"TenthScore", TabulkaNej->TenthScore},
          {"MyName", Rekord->MyName->Text()}};
}

}  // namespace

ordered_json HeadlessSession::Dump() {
  ordered_json modal = ordered_json::array();
  for (const auto* window : backend_.Modals()) modal.push_back(window->Kind);
  ordered_json state = {{"time", backend_.Now()}};
  // During start-up some objects may not exist yet; their parts are left out.
  if (World) state["world"] = WorldState();
  if (Hero) state["hero"] = HeroState();
  if (Roboti) state["robots"] = RobotsState();
  if (Wokno) state["window"] = WindowState();
  if (TabulkaNej && Rekord) state["table"] = TableState();
  state["modal"] = modal;
  state["log"] = backend_.TakeLog();
  return state;
}
