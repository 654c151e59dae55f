// The volume from the window's menu and the M key to the sound card, through
// SDL's disk driver, which writes what it plays to a file.
#include <gtest/gtest.h>

#include <QAction>
#include <QSettings>
#include <QTest>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/window/WindowTesting.h"
#include "window/Canvas.h"
#include "window/MainWindow.h"
#include "window/Settings.h"

namespace {

using namespace test;
namespace fs = std::filesystem;

// The loudest of the 16-bit samples the card was given; 0 when it was given
// none, or no device was opened at all.
int Peak(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  int peak = 0;
  for (std::int16_t sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);)
    peak = std::max(peak, std::abs(int(sample)));
  return peak;
}

class Volume : public testing::Test, protected WindowParts {
 protected:
  void SetUp() override {
    driver_ = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "disk");
    // Silence is written every 10 ms while the device stays open, not as fast as the disk takes it.
    qputenv("SDL_DISKAUDIODELAY", "10");
    game_ = StartedGame(folder_, events_, pictures_, sounds_);
    OpenShown();
  }
  void TearDown() override { qputenv("SDL_AUDIODRIVER", driver_); }

  // The loudest sample of what the card played for play, once it has closed.
  int Heard(const std::function<void()>& play) {
    const fs::path out = folder_.Path() / ("card" + std::to_string(++played_) + ".raw");
    qputenv("SDL_DISKAUDIOFILE", out.c_str());
    play();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !events_.SoundDeviceOpen(); }, 5000));
    return Peak(out);
  }
  int Eat() {
    return Heard([&] { events_.PlaySound(TSound::Ham); });
  }
  int Tone() {
    return Heard([&] { events_.Beep(440, 50); });
  }
  void Press(Qt::Key key) { QTest::keyClick(window_->windowHandle(), key); }

  QByteArray driver_;
  int played_ = 0;
};

TEST_F(Volume, ALowerVolumeIsQuieterAndMuteIsSilence) {
  const int wave = Eat(), tone = Tone();
  ASSERT_GT(wave, 1000);
  ASSERT_GT(tone, 1000);
  struct Case {
    const char* what;
    std::function<void()> choose;
    int percent;  // of the full volume's loudest sample
  };
  const Case cases[] = {
      {"half", [&] { window_->Action("Volume50")->trigger(); }, 50},
      {"muted by M", [&] { Press(Qt::Key_M); }, 0},
      {"M again: half as before", [&] { Press(Qt::Key_M); }, 50},
      {"muted, then a volume chosen",
       [&] {
         Press(Qt::Key_M);
         window_->Action("Volume10")->trigger();
       },
       10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.choose();
    EXPECT_NEAR(Eat(), wave * c.percent / 100, 1);
    EXPECT_NEAR(Tone(), tone * c.percent / 100, 1);
  }
  EXPECT_EQ(window_->StateLine(), "Hlasitost 10 %");
}

TEST_F(Volume, TheVolumeAndTheMuteSurviveARestart) {
  window_->Action("Volume30")->trigger();
  Press(Qt::Key_M);
  EXPECT_EQ(window_->StateLine(), "Ztlumeno: M zvuk vrátí");
  EXPECT_TRUE(window_->Action("Mute")->isChecked());
  OpenShown();
  EXPECT_TRUE(window_->Action("Volume30")->isChecked());
  EXPECT_TRUE(window_->Action("Mute")->isChecked());
  EXPECT_EQ(Eat(), 0);
  Press(Qt::Key_M);
  EXPECT_GT(Eat(), 0);
}

}  // namespace
