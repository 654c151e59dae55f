#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Plays a whole wave file held in memory, asynchronously. A sound asked for while
// another one of the program is still playing is skipped. name tells the sound apart.
void PlaySoundFromMemory(const std::vector<std::uint8_t>& wave, const std::string& name);
// A tone of the PC speaker; returns when it has ended.
void Beep(int frequency, int milliseconds);
// Holds the program; it handles nothing meanwhile.
void Sleep(int milliseconds);

}  // namespace platform
