#include "window/SdlAudio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace {

// The audio libraries under SDL report a missing sound card on standard error;
// a game without sound has nothing to say about it.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      close(null);
    }
  }
  ~QuietStandardError() {
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }

 private:
  int saved_;
};

}  // namespace

SdlAudio::SdlAudio() {
  // SDL must not turn the terminal's signals into events nobody reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  QuietStandardError quiet;
  // A machine without sound falls back to the dummy driver: silent, same timing.
  if (!Open()) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    Open();
  }
}

SdlAudio::~SdlAudio() {
  if (device_) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &output_,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (!device_) return false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

const std::vector<std::uint8_t>& SdlAudio::Converted(const std::vector<std::uint8_t>& wave) {
  const auto key = std::make_pair(static_cast<const void*>(wave.data()), wave.size());
  auto found = converted_.find(key);
  if (found != converted_.end()) return found->second;
  std::vector<std::uint8_t> samples;
  SDL_AudioSpec sampleFormat;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), int(wave.size())), 1, &sampleFormat, &buffer,
                     &length)) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, sampleFormat.format, sampleFormat.channels, sampleFormat.freq,
                          output_.format, output_.channels, output_.freq) >= 0) {
      std::vector<std::uint8_t> work(std::size_t(length) * std::size_t(cvt.len_mult));
      std::memcpy(work.data(), buffer, length);
      cvt.buf = work.data();
      cvt.len = int(length);
      if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
        work.resize(cvt.needed ? std::size_t(cvt.len_cvt) : length);
        samples = std::move(work);
      }
    }
    SDL_FreeWAV(buffer);
  }
  // A wave that SDL cannot read simply makes no sound.
  return converted_.emplace(key, std::move(samples)).first->second;
}

void SdlAudio::PlayWave(const std::vector<std::uint8_t>& wave) {
  if (!device_ || SDL_GetQueuedAudioSize(device_) > 0) return;
  const auto& samples = Converted(wave);
  if (!samples.empty()) SDL_QueueAudio(device_, samples.data(), Uint32(samples.size()));
}

void SdlAudio::Beep(int frequency, int milliseconds) {
  if (milliseconds <= 0) return;
  if (device_ && frequency > 0 && output_.format == AUDIO_S16SYS) {
    const int frames = output_.freq * milliseconds / 1000;
    std::vector<Sint16> tone(std::size_t(frames) * output_.channels);
    const int half = std::max(1, output_.freq / (2 * frequency));
    for (int i = 0; i < frames; ++i)
      for (int c = 0; c < output_.channels; ++c)
        tone[std::size_t(i * output_.channels + c)] = Sint16((i / half) % 2 ? -6000 : 6000);
    SDL_QueueAudio(device_, tone.data(), Uint32(tone.size() * sizeof(Sint16)));
  }
  // The speaker holds the program for the length of its tone.
  SDL_Delay(Uint32(milliseconds));
}
