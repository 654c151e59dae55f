// The runner's dump: the game's state under the names the game uses.
#include "app/Menu.h"
#include "core/text/Texts.h"
#include "session/script/Session.h"
#include "view/Language.h"

using nlohmann::ordered_json;

namespace {

void AddCreature(ordered_json& j, const TPotvora& c) {
  j["Left"] = c.Left;
  j["Top"] = c.Top;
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

ordered_json WorldState(const TWorld& world) {
  ordered_json tile = ordered_json::array(), passable = ordered_json::array(),
               empty = ordered_json::array();
  for (int row = 1; row <= kRows; ++row) {
    ordered_json t = ordered_json::array(), p = ordered_json::array(), e = ordered_json::array();
    for (int col = 1; col <= kCols; ++col) {
      const TPole& cell = world.Cells[row][col];
      t.push_back(cell.Tile);
      p.push_back(cell.Passable);
      e.push_back(cell.Empty);
    }
    tile.push_back(t);
    passable.push_back(p);
    empty.push_back(e);
  }
  const TClock& timer = world.Timer;
  return {{"Level", world.Level},
          {"MapFile", world.MapFile},
          {"DotsLeft", world.DotsLeft},
          {"Ranked", world.Ranked},
          {"RecordReached", world.RecordReached},
          {"Timer",
           {{"Enabled", timer.Enabled()},
            {"Interval", timer.Interval()},
            {"Handler", HandlerName(timer.Handler())}}},
          {"Tile", tile},
          {"Passable", passable},
          {"Empty", empty}};
}

ordered_json HeroState(const THltavec& hero) {
  ordered_json state = ordered_json::object();
  AddCreature(state, hero);
  state["Alive"] = hero.Alive;
  state["Lives"] = hero.Lives;
  state["Score"] = hero.Score;
  state["LastKey"] = hero.LastKey;
  state["Picture"] = hero.Picture.Name();
  state["Transparent"] = hero.Transparent;
  state["Visible"] = true;
  return state;
}

ordered_json RobotsState(const TRoboti& pack) {
  ordered_json robots = ordered_json::array();
  for (int n = 1; n <= 4; ++n) {
    const TRobot& robot = pack.Robots[n];
    ordered_json r = {{"Name", robot.Name}};
    AddCreature(r, robot);
    r["TurnBias"] = robot.TurnBias;
    r["Picture"] = robot.Picture.Name();
    robots.push_back(r);
  }
  return robots;
}

ordered_json WindowState(const TGame& game) {
  ordered_json icons = ordered_json::array();
  for (int i = 1; i <= 4; ++i) icons.push_back(game.LifeIconShown(i));
  return {{"Caption", Tr(texts::kTitle)},
          {"Pause1", Shown(MenuCaption(*FindMenuItem("Pause1"), game))},
          {"Points", std::to_string(game.Hero.Score)},
          {"HiScorer", game.Table.HiScorer},
          {"HiScore", game.Table.HiScore},
          {"NewRecord", game.NewRecordShown},
          {"GameOver", game.GameOverShown},
          {"LifeIcons", icons},
          {"SoundMode", game.SoundMode},
          {"SoundItem", CheckedSoundItem(game).Name},
          {"MenuOpen", game.HeldByMenu},
          {"PausedOnLeave", game.PausedOnLeave}};
}

}  // namespace

ordered_json HeadlessSession::Dump() {
  ordered_json modal = ordered_json::array();
  for (const ModalWindow* window : modals_) modal.push_back(window->Kind);
  const TTabulkaNej& table = game_.Table;
  ordered_json state = {{"time", Now()}};
  state["world"] = WorldState(game_.World);
  state["hero"] = HeroState(game_.Hero);
  state["robots"] = RobotsState(game_.Roboti);
  state["window"] = WindowState(game_);
  state["table"] = {{"jmena", table.jmena()},     {"score", table.score()},
                    {"TopScore", table.TopScore}, {"TenthScore", table.TenthScore},
                    {"MyName", MyName()},         {"JustEntered", table.JustEntered}};
  state["modal"] = modal;
  // Only a log that has dropped events says so: every other dump stays as it was.
  const std::uint64_t dropped = log_.Dropped();
  state["log"] = TakeLog();
  if (dropped > 0) state["logDropped"] = dropped;
  return state;
}

ordered_json HeadlessSession::TakeLog() {
  ordered_json log = log_.Json();
  log_.Clear();
  return log;
}
