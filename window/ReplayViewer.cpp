#include "window/ReplayViewer.h"

#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <string>

#include "core/Errors.h"
#include "core/files/Files.h"
#include "core/text/Texts.h"
#include "session/replay/GameOfReplay.h"
#include "session/replay/ReplayFile.h"
#include "window/KeyMap.h"
#include "window/QtLanguage.h"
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

bool TReplayViewer::Key(const QKeyEvent& event) {
  return Key(VirtualKey(event), ShiftState(event.modifiers()));
}

bool TReplayViewer::Key(TKey key, TShiftState shift) {
  const std::optional<TReplayDoes> done = PressReplayKey(*player_, key, shift);
  if (!done) return false;
  if (*done == TReplayDoes::SaveGame) SaveGame();
  // What the key did shows at once, a step's own event included.
  if (*done == TReplayDoes::Step || *done == TReplayDoes::Leave) Pump();
  if (*done != TReplayDoes::Leave && Changed) Changed();
  return true;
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
