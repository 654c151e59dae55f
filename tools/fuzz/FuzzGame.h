#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "session/script/Session.h"

namespace fuzz {

// One headless game for the whole run, started on first use in a folder of its
// own that holds the shipped data; the working directory is that folder, as the
// game reads its saves from there.
HeadlessSession& Game();
inline TGame& Core() { return Game().Game(); }
// For LLVMFuzzerInitialize: starts the game, first making the inputs and corpus
// folders named on the command line absolute, as the game changes the working directory.
void Start(int* argc, char*** argv);
const std::filesystem::path& Folder();

void WriteFile(const std::filesystem::path& relative, const std::uint8_t* data, std::size_t size);

// Back to a fresh game on level 1, running, with no window open, so that every
// input starts from the same state and a finding replays from its input alone.
void NewGame();

// Plays on with what the bytes say, one step a byte: an arrow key, the pause key,
// or a few ticks of waiting. A modal window that opens is answered with OK.
void Play(const std::uint8_t* steps, std::size_t count);

// A broken promise of the game: prints why and aborts, so the fuzzer keeps the input.
[[noreturn]] void Fail(const std::string& why);
inline void Check(bool condition, const char* why) {
  if (!condition) Fail(why);
}

}  // namespace fuzz
