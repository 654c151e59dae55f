#pragma once

#include <cstdint>

#include "core/creatures/Potvora.h"
#include "core/game/Keys.h"

class TGame;

// The player's creature.
class THltavec : public TPotvora {
 public:
  explicit THltavec(TGame& game);

  bool Alive = true;
  std::int32_t Lives = 4;
  std::int32_t Score = 0;
  TKey LastKey = 0;

  void Reset();
  void KeyPressed(TKey key);
  bool Eat();
  void Move();

  void PlayEatSound();
  void PlayKillSound();
  bool LoseLife();

  // The walking picture (index 1 to 4, by direction) or the death picture
  // (index 0) of a phase; none outside them (only a damaged saved game holds such).
  static TPicture Frame(int phase, int index);

 private:
  void CellStep();
  void Die();
  void TryTurn();
  TGame& game_;
};
