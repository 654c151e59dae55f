#include "window/ReplayViewer.h"

#include <QEventLoop>
#include <string>

#include "app/replay/ReplayFile.h"
#include "window/ReplayKeys.h"
#include "window/WindowEvents.h"

namespace {

constexpr int kFrameMs = 15;
}  // namespace

TReplayViewer::TReplayViewer(const std::filesystem::path& file, const GameFolders& folders,
                             TWindowEvents& events) {
  wall_.start();
  WallClock = [this] { return wall_.elapsed(); };
  TReplayPlayer::THost host;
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
  int which = 0;
  const TReplayKey* found = FindReplayKey(key, &which);
  if (!found) return false;
  switch (found->Does) {
    case TReplayDoes::Pause:
      player_->TogglePause();
      break;
    case TReplayDoes::Step:
      player_->Step();
      Pump();
      break;
    case TReplayDoes::Speed:
      player_->SetSpeed(which);
      break;
    case TReplayDoes::Leave:
      player_->Leave();
      Pump();
      return true;
  }
  if (Changed) Changed();
  return true;
}
