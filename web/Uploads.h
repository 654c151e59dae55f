#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Whether a file the player loads into the page is one the game wrote: the
// high-score table or the saved games. A file that is not is refused whole, so
// that what the page keeps is never replaced by something the game cannot read.
struct TUploadCheck {
  enum TProblem { None, Empty, TooLarge, NotScores, NotSaves, DamagedSlot };
  TProblem Problem = None;
  int Place = 0;    // NotScores: the place whose score is no number; DamagedSlot: the slot
  std::string Why;  // DamagedSlot: what is wrong with it, as the game says it
};

TUploadCheck CheckTableUpload(const std::vector<std::uint8_t>& bytes);
TUploadCheck CheckSavesUpload(const std::vector<std::uint8_t>& bytes);
