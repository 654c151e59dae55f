/*
 * Hands sounds, tones and pauses to the installed backend, so the headless one can log them in
 * virtual time.
 */
#include "platform/Sound.h"

#include "platform/Backend.h"

namespace platform {

void PlaySoundFromMemory(const std::vector<std::uint8_t>& wave, const std::string& name) {
  Backend::Get().PlayWave(wave, name);
}

void Beep(int frequency, int milliseconds) { Backend::Get().Beep(frequency, milliseconds); }

void Sleep(int milliseconds) { Backend::Get().Sleep(milliseconds); }

}  // namespace platform
