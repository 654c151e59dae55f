#pragma once

#include <cstdint>
#include <string>

// The score the runner's last dump shows when it plays text from the game
// folder, as a player's runner plays a published replay: at its end, or just
// before the player's Quit.
std::int64_t RunnerScore(const std::string& text);
