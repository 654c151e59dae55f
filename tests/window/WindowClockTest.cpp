// The window's game time follows the wall clock, but a stall of the window (a
// drag, a busy machine, the machine asleep) never makes the game rush through
// what it missed: the player sees every tick.
#include <QElapsedTimer>
#include <QThread>

#include "tests/window/WindowTesting.h"

namespace {

using namespace test;

class WindowClock : public ::testing::Test, protected WindowParts {
 protected:
  void SetUp() override {
    game_ = StartedGame(folder_, events_, pictures_, sounds_);
    OpenShown();
  }
};

TEST_F(WindowClock, AStalledWindowGoesOnWhereItStood) {
  // Play: the hero walks, a tick every interval.
  QTest::keyClick(window_->Canvas(), Qt::Key_Right);
  QApplication::processEvents();
  ASSERT_TRUE(game_->InPlay());
  const std::uint64_t before = game_->Clock().Events();
  const std::int64_t interval = game_->World.Timer.Interval();
  // The window's own loop stands still for many ticks; this is the stall under
  // test, not a wait for the game.
  QThread::msleep(std::uint64_t(interval) * 12);
  QElapsedTimer looked;
  looked.start();
  while (looked.elapsed() < 5) QApplication::processEvents();
  // An input meets the game where it stood, too.
  QTest::keyClick(window_->Canvas(), Qt::Key_Down);
  EXPECT_LE(game_->Clock().Events() - before, 3u)
      << "the game ran through the ticks the stall missed at once";
}

}  // namespace
