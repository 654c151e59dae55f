// How soon a sound is heard: the game's sound through SDL's disk driver, which
// writes what the card would play to a file, one buffer at a time, at the pace
// of a card. Prints the time from asking for the eat sound until its first
// non-silent samples are in the file, and checks that the whole sound is there.
//
//   hltavec_sound_latency [WAVE [RUNS]]   WAVE defaults to the shipped Ham.wav
#include <SDL.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/files/FileCaps.h"
#include "core/files/Files.h"
#include "window/SdlAudio.h"

namespace {

namespace fs = std::filesystem;

std::vector<char> Recorded(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Byte offset of the first non-silent byte at or after from, or -1.
long FirstSound(const std::vector<char>& bytes, std::size_t from) {
  for (std::size_t i = from; i < bytes.size(); ++i)
    if (bytes[i] != 0) return long(i);
  return -1;
}

// Milliseconds until the file holds sound after byte from; -1 after a second.
double WaitForSound(const fs::path& file, std::size_t from, const QElapsedTimer& asked) {
  while (asked.elapsed() < 1000) {
    if (FirstSound(Recorded(file), from) >= 0) return double(asked.nsecsElapsed()) / 1e6;
    QThread::usleep(200);
  }
  return -1;
}

// Lets the device close after its sound, as it does in a quiet game.
bool WaitClosed(const SdlAudio& audio) {
  QElapsedTimer waited;
  waited.start();
  while (audio.DeviceOpen() && waited.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
  return !audio.DeviceOpen();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path wave =
      argc > 1 ? fs::path(argv[1]) : fs::path(HLTAVEC_DATA_DIR) / "sounds" / "Ham.wav";
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const fs::path file = fs::temp_directory_path() / ("hltavec-latency-" + std::to_string(getpid()));
  qputenv("SDL_AUDIODRIVER", "disk");
  qputenv("SDL_DISKAUDIOFILE", file.c_str());
  QCoreApplication app(argc, argv);
  const std::vector<std::uint8_t> sound = ReadWholeFile(wave, kSoundFileCap);

  // The sound's own length, to find it whole in the recording.
  SDL_AudioSpec format;
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(sound.data(), int(sound.size())), 1, &format, &samples,
                      &length)) {
    fprintf(stderr, "%s is no wave\n", wave.c_str());
    return 1;
  }
  SDL_FreeWAV(samples);
  const double soundMs =
      1000.0 * length / (SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels) / format.freq;

  SdlAudio audio;
  audio.Prepare();
  // As in the game, where the card is found with the first frame and the first
  // sound comes after the wait for the player.
  QThread::msleep(300);
  std::vector<double> quiet, open;
  double heardMs = 0;
  for (int run = 0; run < runs; ++run) {
    // After a quiet spell: the device is closed and opens for the sound.
    if (!WaitClosed(audio)) return 1;
    QElapsedTimer asked;
    asked.start();
    audio.PlayWave(sound);
    quiet.push_back(WaitForSound(file, 0, asked));
    // The device still open from it: the next sound waits for the next buffer.
    QThread::msleep(Uint32(soundMs) + 100 + 17 * run);
    const std::vector<char> before = Recorded(file);
    // The recording of the first sound, from its first to its last sound sample.
    const long first = FirstSound(before, 0);
    long last = long(before.size()) - 1;
    while (last > first && before[std::size_t(last)] == 0) --last;
    heardMs = first < 0 ? 0 : 1000.0 * double(last - first + 1) / 2 / 44100;
    asked.start();
    audio.PlayWave(sound);
    open.push_back(WaitForSound(file, before.size(), asked));
  }
  WaitClosed(audio);
  std::error_code ec;
  fs::remove(file, ec);

  printf(
      "sound: first after a quiet spell heard after %.1f ms (median of %d, worst %.1f ms);"
      " while the device is open %.1f ms (worst %.1f ms)\n",
      Median(quiet), runs, *std::max_element(quiet.begin(), quiet.end()), Median(open),
      *std::max_element(open.begin(), open.end()));
  printf("sound: the eat sound recorded %.0f ms long (the wave: %.0f ms)\n", heardMs, soundMs);
  const bool whole = heardMs > soundMs * 0.9 && heardMs < soundMs * 1.1;
  const bool found = *std::min_element(quiet.begin(), quiet.end()) >= 0 &&
                     *std::min_element(open.begin(), open.end()) >= 0;
  return whole && found ? 0 : 1;
}
