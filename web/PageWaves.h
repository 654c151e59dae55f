#pragma once

#include <filesystem>

// The page downloads its sounds packed (app/PackedWave.h): each NAME.packed
// in the folder becomes NAME once, before anything reads a sound. A damaged
// one is left out, and that sound plays as a missing one does.
void UnpackPageWaves(const std::filesystem::path& sounds);
