#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "creatures/Potvora.h"
#include "platform/Bitmap.h"
#include "platform/Types.h"

// The player's creature.
class THltavec : public TPotvora {
 public:
  explicit THltavec(platform::TComponent* owner);

  std::vector<std::uint8_t> EatSound;
  std::string EatSoundPath;
  std::vector<std::uint8_t> KillSound;
  std::string KillSoundPath;
  // [phase 1..4][0 death picture, 1..4 walking picture by direction]
  platform::TBitmap Frames[5][5];
  bool Alive = true;
  std::int32_t Lives = 4;
  std::int32_t Score = 0;
  platform::Word LastKey = 0;

  void Reset();
  void KeyPressed(platform::TObject* sender, platform::Word key, platform::TShiftState shift);
  bool Eat();
  void Move();

  void ShowLives();
  void PlayEatSound();
  void PlayKillSound();
  bool LoseLife();

  // The walking or death picture, or nullptr for a phase or direction that no
  // picture exists for (only a damaged saved game holds one).
  const platform::TBitmap* Frame(int phase, int index) const;

 private:
  void CellStep();
  void Die();
  void TryTurn();
};
