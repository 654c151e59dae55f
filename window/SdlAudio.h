#pragma once

#include <SDL.h>

#include <QTimer>
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

// The sound card, open only while it has something to play: an open device
// keeps SDL's audio thread waking many times a second. Wave images play in the
// background; a sound asked for while another still plays is skipped.
class SdlAudio {
 public:
  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Finds SDL's audio driver, so that the first sound need not look for it;
  // best called once the first frame is on the screen.
  void Prepare();
  void PlayWave(const std::vector<std::uint8_t>& wave);
  // A square-wave tone; returns when it has been heard.
  void Beep(int frequency, int milliseconds);
  // Open, or still closing.
  bool DeviceOpen() const { return device_ != 0 || closing_; }
  // Closes the device once what it has to play has been heard.
  void CloseWhenDone();
  // Per cent of the full amplitude, for the sounds from now on; at 0 nothing
  // is played and no device opened.
  void SetVolume(int percent);

 private:
  bool Open();
  bool OpenDevice();
  // Closes the device and SDL's audio; in the background unless now.
  void Release(bool now = false);
  void Closed();
  const std::vector<std::uint8_t>& Converted(const std::vector<std::uint8_t>& wave);
  // Samples of the output's format, at the volume.
  void Queue(const void* samples, Uint32 bytes);

  const struct TSdlLibrary* sdl_ = nullptr;
  bool prepared_ = false;
  bool noCard_ = false;  // no device would open: sounds stay silent
  SDL_AudioDeviceID device_ = 0;
  QTimer idle_;
  std::thread closer_;
  std::atomic<bool> closing_ = false;
  SDL_AudioSpec output_{};
  int volume_ = 100;
  std::map<std::pair<const void*, std::size_t>, std::vector<std::uint8_t>> converted_;
};
