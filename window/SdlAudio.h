#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One audio device, opened at start. Wave images play in the background; a
// sound asked for while another still plays is skipped.
class SdlAudio {
 public:
  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void PlayWave(const std::vector<std::uint8_t>& wave);
  // A square-wave tone; returns when it has been heard.
  void Beep(int frequency, int milliseconds);

 private:
  bool Open();
  const std::vector<std::uint8_t>& Converted(const std::vector<std::uint8_t>& wave);

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec output_{};
  std::map<std::pair<const void*, std::size_t>, std::vector<std::uint8_t>> converted_;
};
