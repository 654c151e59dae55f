/*
 * Plays a replay by driving a TReplayPlayer from a 15 ms timer and from the player's keys. The
 * constructor gives the player a host for time, frames and sounds, and starts the timer only once
 * the file has been read. Pump moves the replay on and reports its leaving or failing to Left,
 * once.
 */
#include "window/ReplayViewer.h"

#include <QEventLoop>
#include <string>

#include "app/replay/ReplayFile.h"
#include "window/WindowEvents.h"

namespace {

constexpr int kFrameMs = 15;
}  // namespace

TReplayViewer::TReplayViewer(const std::filesystem::path& file, const GameFolders& folders,
                             TWindowEvents& events) {
  wall_.start();
  WallClock = [this] { return wall_.elapsed(); };
  TReplayPlayer::THost host;
  // Asks WallClock at each call rather than wall_, so a clock put there later paces the player
  // too.
  host.WallMs = [this] { return double(WallClock()); };
  // Inside one of the replay's windows the window's own loop runs on.
  host.Frame = [this] {
    if (Changed) Changed();
    QEventLoop wait;
    QTimer::singleShot(kFrameMs, &wait, &QEventLoop::quit);
    wait.exec();
  };
  host.Sound = [&events](TSound sound) { events.PlaySound(sound); };
  player_ = std::make_unique<TReplayPlayer>(ReadReplayFile(file), file.stem().string(),
                                            PathsIn(folders), std::move(host));
  QObject::connect(&timer_, &QTimer::timeout, [this] { Pump(); });
  timer_.start(kFrameMs);
}

TReplayViewer::~TReplayViewer() = default;

void TReplayViewer::Pump() {
  if (Busy() || left_) return;
  player_->Pump();
  if (Changed) Changed();
  if (player_->Leaving() || !player_->Problem().Empty()) {
    left_ = true;
    timer_.stop();
    if (Left) Left(player_->Leaving() ? TText() : player_->Problem());
  }
}

bool TReplayViewer::Key(int key) {
  switch (key) {
    case Qt::Key_Space:
      player_->TogglePause();
      break;
    case Qt::Key_Right:
    case Qt::Key_Period:
      player_->Step();
      Pump();
      break;
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
      // Keys 1 to 4 become speeds 0 to 3: Key_3 gives 2.
      player_->SetSpeed(key - Qt::Key_1);
      break;
    case Qt::Key_Escape:
      player_->Leave();
      // Leaving need not wait for the next tick, unless the player is busy: then a later tick
      // reports it.
      Pump();
      return true;
    default:
      return false;
  }
  if (Changed) Changed();
  return true;
}
