// The sound card through SDL's disk driver, which writes what it plays to a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>
#include <filesystem>
#include <fstream>

#include "core/files/FileCaps.h"
#include "core/files/Files.h"
#include "window/SdlAudio.h"

namespace {

namespace fs = std::filesystem;

bool HeardSomething(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  for (char c; in.get(c);)
    if (c != 0) return true;
  return false;
}

// The device opens for a sound and closes again once it has been heard, so
// that a quiet game keeps no audio thread awake.
TEST(Sound, TheEatSoundIsPlayedAndTheCardClosedAfterIt) {
  const fs::path out = fs::temp_directory_path() / ("hltavec-sound-" + std::to_string(getpid()));
  qputenv("SDL_DISKAUDIOFILE", out.c_str());
  qputenv("SDL_DISKAUDIODELAY", "0");
  const QByteArray driver = qgetenv("SDL_AUDIODRIVER");
  qputenv("SDL_AUDIODRIVER", "disk");
  {
    SdlAudio audio;
    audio.Prepare();
    // Finding the card leaves neither the device nor SDL's audio running.
    EXPECT_FALSE(audio.DeviceOpen());
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
    audio.PlayWave(ReadWholeFile(fs::path(HLTAVEC_DATA_DIR) / "sounds" / "Ham.wav", kSoundFileCap));
    EXPECT_TRUE(audio.DeviceOpen());
    // The driver's file is complete once the device has closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !audio.DeviceOpen(); }, 5000));
    EXPECT_TRUE(HeardSomething(out));
  }
  std::error_code ec;
  fs::remove(out, ec);
  qputenv("SDL_AUDIODRIVER", driver);
}

// Without a sound card nothing is opened: no audio thread wakes to play silence.
TEST(Sound, WithoutACardNoDeviceIsOpened) {
  const QByteArray driver = qgetenv("SDL_AUDIODRIVER");
  qputenv("SDL_AUDIODRIVER", "no-such-driver");
  {
    SdlAudio audio;
    audio.Prepare();
    audio.PlayWave(ReadWholeFile(fs::path(HLTAVEC_DATA_DIR) / "sounds" / "Ham.wav", kSoundFileCap));
    EXPECT_FALSE(audio.DeviceOpen());
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
  }
  qputenv("SDL_AUDIODRIVER", driver);
}

}  // namespace
