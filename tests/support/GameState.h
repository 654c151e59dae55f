/*
 * Turns a game into one text, so that a test can compare two moments with a plain string
 * comparison and see in the difference what changed. GameState starts from BoardState and appends
 * the level, clock, hero, robots, strip and table; CreatureState supplies the part the hero and
 * the robots have in common. The game is only read, through const references.
 */
#pragma once

#include <string>

#include "core/game/Game.h"
#include "tests/support/BoardState.h"

namespace test {

// How a creature stands and goes, as one line.
inline std::string CreatureState(const TPotvora& creature) {
  std::string state;
  // Values are told apart by their place alone, so the order has to stay fixed: a creature at Left
  // 25, Top 65 begins "25 65 ". The casts bring the fields to the one type the list needs.
  for (const int value : {creature.Left, creature.Top, int(creature.StepX), int(creature.StepY),
                          creature.Col, creature.Row, creature.StartCol, creature.StartRow,
                          int(creature.Phase), int(creature.Frozen), int(creature.Direction)})
    state += std::to_string(value) + " ";
  return state + creature.Picture.Name();
}

// Everything of the game a player can tell apart, as one text to compare
// before and after: the board, the creatures, the clock, the strip's figures
// and the table.
inline std::string GameState(const TGame& game) {
  const TWorld& world = game.World;
  const THltavec& hero = game.Hero;
  std::string state =
      BoardState(game) + "level " + std::to_string(world.Level) + " " + world.MapFile + " ranked " +
      std::to_string(world.Ranked) + " record " + std::to_string(world.RecordReached) + "\nclock " +
      std::to_string(world.Timer.Enabled()) + " " + std::to_string(world.Timer.Interval()) + " " +
      HandlerName(world.Timer.Handler()) + "\nhero " + CreatureState(hero) + " " +
      std::to_string(hero.Alive) + " " + std::to_string(hero.Lives) + " " +
      std::to_string(hero.Score) + " " + std::to_string(hero.LastKey) + " " +
      std::to_string(hero.Transparent) + "\n";
  for (int n = 1; n <= 4; ++n) {
    const TRobot& robot = game.Roboti.Robots[n];
    state += "robot " + robot.Name + " " + CreatureState(robot) + " " +
             std::to_string(robot.TurnBias) + "\n";
  }
  state += "paused " + std::to_string(game.Paused) + " badge " +
           std::to_string(game.NewRecordShown) + " plate " + std::to_string(game.GameOverShown) +
           " sound " + std::to_string(game.SoundMode) + " lives shown";
  for (int icon = 1; icon <= 4; ++icon) state += " " + std::to_string(game.LifeIconShown(icon));
  const TTabulkaNej& table = game.Table;
  state += "\ntable " + table.HiScorer + " " + table.HiScore + " " +
           std::to_string(table.TopScore) + " " + std::to_string(table.TenthScore) + " " +
           table.MyName + "\n";
  // The count comes from score(), so jmena() must hold at least as many entries.
  for (std::size_t place = 0; place < table.score().size(); ++place)
    state += table.jmena()[place] + " " + table.score()[place] + "\n";
  return state;
}

}  // namespace test
