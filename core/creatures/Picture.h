#pragma once

#include <string>

// Which picture a creature shows. The pictures themselves belong to whoever
// draws the game; the game only says which one.
struct TPicture {
  enum TKind { None, Walk, Dead, Robot };
  TKind Kind = None;
  int Phase = 0;      // 1 to 4
  int Direction = 0;  // for Walk: 1 up, 2 down, 3 left, 4 right

  // The picture file's base name: "Hltavec_41", "Dead_2", "Robot_3", or "".
  std::string Name() const {
    switch (Kind) {
      case Walk:
        return "Hltavec_" + std::to_string(Direction) + std::to_string(Phase);
      case Dead:
        return "Dead_" + std::to_string(Phase);
      case Robot:
        return "Robot_" + std::to_string(Phase);
      default:
        return "";
    }
  }
  bool operator==(const TPicture&) const = default;
};
