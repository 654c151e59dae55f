#include "window/ReplayViewer.h"

#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <string>

#include "app/replay/ReplayFile.h"
#include "core/Errors.h"
#include "core/files/Files.h"
#include "core/text/Texts.h"
#include "runner/GameOfReplay.h"
#include "window/QtLanguage.h"
#include "window/ReplayKeys.h"
#include "window/WindowEvents.h"

namespace {

constexpr int kFrameMs = 15;
}  // namespace

TReplayViewer::TReplayViewer(const std::filesystem::path& file, const GameFolders& folders,
                             TWindowEvents& events)
    : folders_(folders), name_(file.stem().string()) {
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

bool TReplayViewer::Key(QKeyCombination key) {
  // The keypad's keys are the same keys.
  const QKeyCombination plain(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key());
  int which = 0;
  const TReplayKey* found = FindReplayKey(plain.toCombined(), &which);
  if (!found) return false;
  Do(found->Does, which);
  return true;
}

void TReplayViewer::Do(TReplayDoes does, int which) {
  switch (does) {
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
    case TReplayDoes::NextGame:
      player_->SeekNextGame();
      break;
    case TReplayDoes::End:
      player_->SeekEnd();
      break;
    case TReplayDoes::Ahead:
      player_->SeekTo(player_->Position() + kReplayAheadMs);
      break;
    case TReplayDoes::SaveGame:
      SaveGame();
      break;
    case TReplayDoes::Leave:
      player_->Leave();
      Pump();
      return;
  }
  if (Changed) Changed();
}

void TReplayViewer::SaveGame() {
  const int game = player_->GameNow();
  if (!player_->Paused()) player_->TogglePause();
  if (Changed) Changed();
  std::string alone;
  try {
    alone = ReplayOfGame(player_->Text(), game, PathsIn(folders_));
  } catch (const EGameError& error) {
    QMessageBox::warning(Parent, QTr(texts::kTitle),
                         QShown(TText(texts::kGameNotSaved, {Shown(error.Message())})));
    return;
  } catch (const std::exception& error) {
    QMessageBox::warning(Parent, QTr(texts::kTitle),
                         QShown(TText(texts::kGameNotSaved, {error.what()})));
    return;
  }
  // Not among the replays the game keeps and prunes: one the player saves stays.
  const std::filesystem::path folder = QDir::homePath().toStdString();
  const std::string suggested = name_ + "-" + std::to_string(game) + ".replay";
  QFileDialog files(Parent, QTr(texts::kGameSaveTitle),
                    QString::fromStdString((folder / suggested).string()),
                    QTr(texts::kReplayFilter));
  files.setAcceptMode(QFileDialog::AcceptSave);
  files.setDefaultSuffix("replay");
  if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) return;
  const std::filesystem::path chosen = files.selectedFiles().first().toStdString();
  try {
    ReplaceFile(chosen, std::vector<std::uint8_t>(alone.begin(), alone.end()));
  } catch (const EGameError& error) {
    QMessageBox::warning(Parent, QTr(texts::kTitle),
                         QShown(TText(texts::kGameNotSaved, {Shown(error.Message())})));
    return;
  }
  if (Told) Told(TText(texts::kGameSaved, {std::to_string(game), chosen.filename().string()}));
}
