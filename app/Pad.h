#pragma once

#include <cstdint>
#include <optional>
#include <string>

class TGame;

// The buttons of a game controller that the game reads.
enum class TPadButton { Up, Down, Left, Right, Start, Back, A };

// "UP", "START", … as the runner's scripts name them.
std::optional<TPadButton> PadButtonNamed(const std::string& name);

// What a controller's buttons do in the main window: the d-pad steers as the
// arrow keys do, Start pauses and resumes as F3 does, and Back starts a new
// game as F2 does, but only when pressed twice within two seconds, so that a
// stray press on the sofa never ends a game.
class TPadControl {
 public:
  // nowMs: any clock in milliseconds that only goes forward.
  void Press(TGame& game, TPadButton button, std::int64_t nowMs);

 private:
  std::optional<std::int64_t> lastBack_;
};

constexpr std::int64_t kBackTwiceWithinMs = 2000;
