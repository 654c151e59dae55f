#pragma once

#include <filesystem>

// Removes the replays in folder in which nothing was played: a visit of the
// page that only looked (or was only opened) leaves no entry in its list. Such
// a replay holds no line but comments, waits, answers to the game's messages
// and the menu's items that only look or set (the pause, the sound, the table,
// About).
void RemoveIdleReplays(const std::filesystem::path& folder);
