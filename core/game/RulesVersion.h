#pragma once

// The version of the game's rules that a replay is played by. Any change that
// would move where a recorded game ends (its score, its length) is a new
// version: the world table keeps a board per version, and a replay says its own.
inline constexpr int kRulesVersion = 1;
