#pragma once

#include <cstdint>

#include "core/creatures/Potvora.h"
#include "core/game/Keys.h"

class TWorld;

// What one step of the hero came to; the game acts on it.
enum class THeroStep : std::uint8_t {
  Nothing,
  Ate,      // a dot, and the step went on
  AteLast,  // the last dot: the step stops there until the game knows whether a level begins
  Died,     // the last death picture: the life is over
};

// The player's creature.
class THltavec : public TPotvora {
 public:
  THltavec();

  bool Alive = true;
  std::int32_t Lives = 4;
  std::int32_t Score = 0;
  TKey LastKey = 0;

  void Reset();
  void KeyPressed(TKey key) { LastKey = key; }
  THeroStep Move(TWorld& world);
  // After the last dot when no next level began: the hero goes on over the cleared board.
  void GoOn(const TWorld& world);
  // A life is over and another is left: back to the start cell, alive again.
  void Revive();

  // The walking picture (index 1 to 4, by direction) or the death picture
  // (index 0) of a phase; none outside them (only a damaged saved game holds such).
  static TPicture Frame(int phase, int index);

 private:
  bool Eat(TWorld& world);
  void CellStep(const TWorld& world);
  THeroStep Die();
  void TryTurn(const TWorld& world);
};
