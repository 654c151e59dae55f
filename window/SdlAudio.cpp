#include "window/SdlAudio.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include "window/SdlLibrary.h"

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

namespace {
// How long the device stays open after its last sound, for the next one.
constexpr int kIdleCloseMs = 1000;
// SDL's audio thread wakes once a buffer: 2048 samples at 44.1 kHz is 46 ms,
// about 22 wake-ups a second while a sound plays, and a sound asked for while
// the device is open waits for the next buffer at most that long. The first
// sound after a quiet spell opens the device and goes out in its first buffer.
constexpr Uint16 kBufferSamples = 2048;
}  // namespace

SdlAudio::SdlAudio() {
  idle_.setSingleShot(true);
  QObject::connect(&idle_, &QTimer::timeout, [this] { CloseWhenDone(); });
}

SdlAudio::~SdlAudio() {
  Closed();
  Release(true);
}

// SDL's audio is in use only while the device is open: its ALSA driver keeps
// a thread looking for new cards ten times a second for as long as it is.
// Whether a card is there is found out here, once, so that the first sound of
// a machine without one does not hold the game while the driver looks.
void SdlAudio::Prepare() {
  if (prepared_ || noCard_) return;
  sdl_ = Sdl();
  if (!sdl_) {
    noCard_ = true;
    return;
  }
  // SDL must not turn the terminal's signals into events nobody reads.
  sdl_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  QuietStandardError quiet;
  if (sdl_->InitSubSystem(SDL_INIT_AUDIO) != 0) {
    noCard_ = true;
    return;
  }
  // The driver found is asked for by name from now on, so that opening the
  // device again need not try the others first.
  sdl_->SetHint(SDL_HINT_AUDIODRIVER, sdl_->GetCurrentAudioDriver());
  prepared_ = true;
  if (!OpenDevice()) {
    // A machine without sound plays nothing, and keeps no audio thread waking
    // to feed silence.
    noCard_ = true;
    sdl_->QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Release(true);
}

bool SdlAudio::Open() {
  if (device_) return true;
  Prepare();
  if (noCard_) return false;
  Closed();
  QuietStandardError quiet;
  if (sdl_->InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (OpenDevice()) return true;
    sdl_->QuitSubSystem(SDL_INIT_AUDIO);
  }
  noCard_ = true;
  return false;
}

bool SdlAudio::OpenDevice() {
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  SDL_AudioSpec got{};
  device_ = sdl_->OpenAudioDevice(
      nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (!device_) return false;
  // Samples converted for another format are of no use now.
  if (got.freq != output_.freq || got.format != output_.format || got.channels != output_.channels)
    converted_.clear();
  output_ = got;
  sdl_->PauseAudioDevice(device_, 0);
  return true;
}

// Closing waits for SDL's audio thread to finish its buffer, and ALSA's driver
// for its thread that looks for new cards: a tenth of a second in which the
// game would stand still. So it is done beside the game.
void SdlAudio::Release(bool now) {
  idle_.stop();
  if (!device_) return;
  const SDL_AudioDeviceID device = std::exchange(device_, 0);
  const TSdlLibrary* sdl = sdl_;
  auto close = [this, sdl, device] {
    sdl->CloseAudioDevice(device);
    sdl->QuitSubSystem(SDL_INIT_AUDIO);
    closing_ = false;
  };
  if (now) {
    close();
    return;
  }
  Closed();
  closing_ = true;
  closer_ = std::thread(close);
}

// Waits for the device closed in the background, if it is not closed yet.
void SdlAudio::Closed() {
  if (closer_.joinable()) closer_.join();
}

void SdlAudio::CloseWhenDone() {
  if (!device_) return;
  const Uint32 frameBytes = SDL_AUDIO_BITSIZE(output_.format) / 8 * output_.channels;
  const Uint32 queued = sdl_->GetQueuedAudioSize(device_);
  if (queued == 0) {
    Release();
    return;
  }
  const int playing =
      frameBytes && output_.freq ? int(queued / frameBytes * 1000 / output_.freq) : 0;
  idle_.start(playing + kIdleCloseMs);
}

const std::vector<std::uint8_t>& SdlAudio::Converted(const std::vector<std::uint8_t>& wave) {
  const auto key = std::make_pair(static_cast<const void*>(wave.data()), wave.size());
  auto found = converted_.find(key);
  if (found != converted_.end()) return found->second;
  std::vector<std::uint8_t> samples;
  SDL_AudioSpec sampleFormat;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (sdl_->LoadWAV_RW(sdl_->RWFromConstMem(wave.data(), int(wave.size())), 1, &sampleFormat,
                       &buffer, &length)) {
    SDL_AudioCVT cvt;
    if (sdl_->BuildAudioCVT(&cvt, sampleFormat.format, sampleFormat.channels, sampleFormat.freq,
                            output_.format, output_.channels, output_.freq) >= 0) {
      std::vector<std::uint8_t> work(std::size_t(length) * std::size_t(cvt.len_mult));
      std::memcpy(work.data(), buffer, length);
      cvt.buf = work.data();
      cvt.len = int(length);
      if (cvt.needed == 0 || sdl_->ConvertAudio(&cvt) == 0) {
        work.resize(cvt.needed ? std::size_t(cvt.len_cvt) : length);
        samples = std::move(work);
      }
    }
    sdl_->FreeWAV(buffer);
  }
  // A wave that SDL cannot read simply makes no sound.
  return converted_.emplace(key, std::move(samples)).first->second;
}

void SdlAudio::SetVolume(int percent) { volume_ = std::clamp(percent, 0, 100); }

// The device is opened for 16-bit samples, which SDL converts to the card's.
void SdlAudio::Queue(const void* samples, Uint32 bytes) {
  if (volume_ == 100 || output_.format != AUDIO_S16SYS) {
    sdl_->QueueAudio(device_, samples, bytes);
    return;
  }
  std::vector<Sint16> quieter(bytes / sizeof(Sint16));
  std::memcpy(quieter.data(), samples, quieter.size() * sizeof(Sint16));
  for (Sint16& sample : quieter) sample = Sint16(sample * volume_ / 100);
  sdl_->QueueAudio(device_, quieter.data(), Uint32(quieter.size() * sizeof(Sint16)));
}

void SdlAudio::PlayWave(const std::vector<std::uint8_t>& wave) {
  if (volume_ == 0 || (device_ && sdl_->GetQueuedAudioSize(device_) > 0)) return;
  if (!Open()) return;
  const auto& samples = Converted(wave);
  if (!samples.empty()) Queue(samples.data(), Uint32(samples.size()));
  CloseWhenDone();
}

void SdlAudio::Beep(int frequency, int milliseconds) {
  if (milliseconds <= 0) return;
  if (frequency > 0 && volume_ > 0 && Open() && output_.format == AUDIO_S16SYS) {
    const int frames = output_.freq * milliseconds / 1000;
    std::vector<Sint16> tone(std::size_t(frames) * output_.channels);
    const int half = std::max(1, output_.freq / (2 * frequency));
    for (int i = 0; i < frames; ++i)
      for (int c = 0; c < output_.channels; ++c)
        tone[std::size_t(i * output_.channels + c)] = Sint16((i / half) % 2 ? -6000 : 6000);
    Queue(tone.data(), Uint32(tone.size() * sizeof(Sint16)));
  }
  // The speaker holds the program for the length of its tone.
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  CloseWhenDone();
}
