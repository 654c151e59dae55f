/*
 * Turns the current state of the game into one JSON object. Dump puts together five sections from
 * the helpers here, which read the global objects, and adds the time, the open modal windows and
 * the log. The helpers for the world, hero, robots and table have a second branch for objects that
 * do not exist yet, with the same keys in the same order, so a reader meets one shape before and
 * after start-up. The window section has no such branch and needs Wokno to exist.
 */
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

// An image with no picture gives an empty name, which is also what the branches without objects
// write.
std::string PictureName(const platform::TImage& image) {
  return image.Picture() ? image.Picture()->FileName() : "";
}

// Adds the fields that the hero and the robots share. They go in after whatever j already holds,
// and ordered_json keeps that order, so moving a line here changes the text of the dump.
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

// Before start-up has built the world, its parts show the values they start with.
ordered_json WorldState() {
  if (!World) {
    ordered_json tile = ordered_json::array(), passable = ordered_json::array(),
                 empty = ordered_json::array();
    // Each row is alike, so the loop only has to give the right size: kRows rows of kCols values.
    for (int r = 0; r < kRows; ++r) {
      tile.push_back(std::vector<int>(kCols, 0));
      passable.push_back(std::vector<bool>(kCols, true));
      empty.push_back(std::vector<bool>(kCols, false));
    }
    return {{"Level", 0},
            {"MapFile", ""},
            {"DotsLeft", 0},
            {"Ranked", true},
            {"RecordReached", false},
            {"Timer", {{"Enabled", false}, {"Interval", kPlayInterval}, {"Handler", "Tick"}}},
            {"Tile", tile},
            {"Passable", passable},
            {"Empty", empty}};
  }
  // Three grids of the same size, filled side by side. Cells counts from 1 and JSON arrays from 0,
  // so Cells[1][1] ends up as the first value of the first row.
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
  // Handler tells by name which function the timer calls, and is empty when none is tied to it.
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
  // A field added to the hero below has to be added here too, or the dump changes its shape once
  // the hero exists.
  if (!Hero)
    return {
        {"Left", -25},    {"Top", 15},           {"StepX", 0},     {"StepY", 0}, {"Col", 1},
        {"Row", 1},       {"StartCol", 0},       {"StartRow", 0},  {"Phase", 1}, {"Frozen", false},
        {"Direction", 4}, {"Alive", true},       {"Lives", 4},     {"Score", 0}, {"LastKey", 39},
        {"Picture", ""},  {"Transparent", true}, {"Visible", true}};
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
  if (!Roboti) {
    // TurnBias alternates with the number: 1 for R1 and R3, -1 for R2 and R4.
    for (int n = 1; n <= 4; ++n)
      robots.push_back({{"Name", "R" + std::to_string(n)},
                        {"Left", -25},
                        {"Top", 15},
                        {"StepX", 0},
                        {"StepY", -6},
                        {"Col", 1},
                        {"Row", 1},
                        {"StartCol", 1},
                        {"StartRow", 1},
                        {"Phase", 1},
                        {"Frozen", false},
                        {"Direction", 1},
                        {"TurnBias", n % 2 ? 1 : -1},
                        {"Picture", ""}});
    return robots;
  }
  for (int n = 1; n <= 4; ++n) {
    const TRobot& robot = *Roboti->Robots[n];
    // The double braces make an object with one key; single ones would make an array of two
    // strings. Name is put in before AddCreature so that it comes first, as in the branch above.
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
  // The icons are null until CreateLifeIcons has run and again after FormDestroy, and a null icon
  // is reported as not visible.
  for (int i = 1; i <= 4; ++i) icons.push_back(LifeIcons[i] && LifeIcons[i]->Visible());
  // Stays empty when no item is checked; if several were, the last in the list would win. It is
  // reported next to SoundMode because the two are stored separately and a dump can show whether
  // they agree.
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
  // One missing window is enough for the empty table, since the other branch reads from both.
  if (!TabulkaNej || !Rekord)
    return {{"jmena", ordered_json::array()},
            {"score", ordered_json::array()},
            {"TopScore", 0},
            {"TenthScore", 0},
            {"MyName", ""}};
  return {{"jmena", TabulkaNej->jmena->Items.Items()},
          {"score", TabulkaNej->score->Items.Items()},
          {"TopScore", TabulkaNej->TopScore},
          {"TenthScore", TabulkaNej->TenthScore},
          {"MyName", Rekord->MyName->Text()}};
}

}  // namespace

ordered_json HeadlessSession::Dump() {
  // An array even when no window is open, so the key is present in each dump.
  ordered_json modal = ordered_json::array();
  for (const auto* window : backend_.Modals()) modal.push_back(window->Kind);
  ordered_json state = {{"time", backend_.Now()}};
  state["world"] = WorldState();
  state["hero"] = HeroState();
  state["robots"] = RobotsState();
  state["window"] = WindowState();
  state["table"] = TableState();
  state["modal"] = modal;
  state["log"] = backend_.TakeLog();
  return state;
}
