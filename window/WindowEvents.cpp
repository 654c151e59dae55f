#include "window/WindowEvents.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>
#include <algorithm>

#include "core/files/FileCaps.h"
#include "core/files/Files.h"
#include "core/game/Game.h"
#include "core/text/Texts.h"
#include "session/replay/ReplayFolder.h"
#include "view/Startup.h"
#include "window/Dialogs.h"
#include "window/FileDialog.h"
#include "window/MainWindow.h"
#include "window/QtLanguage.h"
#include "window/SdlAudio.h"
#include "window/editor/EditorWindow.h"
#include "world/MapBoard.h"

TWindowEvents::TWindowEvents(const TPictures& pictures, const TSounds& sounds)
    : pictures_(pictures), sounds_(sounds), audio_(std::make_unique<SdlAudio>()) {}

TWindowEvents::~TWindowEvents() = default;

void TWindowEvents::SetMainWindow(TMainWindow* window) { window_ = window; }

TMainWindow* TWindowEvents::MainWindow() const { return window_; }

// Keeps the game's address, so the game must outlive its use here. A second call replaces the
// clock. The callback looks up window_ at each wake, so the main window may be set later.
void TWindowEvents::Attach(TGame& game) {
  game_ = &game;
  // The window's refresh has the clock follow the game, as after a key.
  clock_ = std::make_unique<TWindowClock>(game, [this] {
    if (window_) window_->Refresh();
  });
}

void TWindowEvents::TimerChanged() {
  if (clock_) clock_->Follow();
}

// The clock runs while it has work: not while paused, and not while every
// creature stands frozen after a game over.
void TWindowEvents::Follow() {
  if (clock_) clock_->Follow();
}

void TWindowEvents::PrepareSound() { audio_->Prepare(); }

void TWindowEvents::SetVolume(int percent) { audio_->SetVolume(percent); }

bool TWindowEvents::SoundDeviceOpen() const { return audio_->DeviceOpen(); }

void TWindowEvents::PaintNow() {
  if (window_) window_->PaintNow();
}

QWidget* TWindowEvents::Parent() const { return window_; }

namespace {

// As the replay carries it; a map that cannot be read is refused by the game.
std::string MapBytes(const std::string& file) {
  try {
    const std::vector<std::uint8_t> bytes = ReadWholeFile(file, kMapFileCap);
    return std::string(bytes.begin(), bytes.end());
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

int TWindowEvents::Open(QDialog& dialog) {
  // A count rather than a flag, because exec runs an event loop of its own in which another dialog
  // can open.
  ++dialogs_;
  const int result = dialog.exec();
  --dialogs_;
  if (window_ && window_->isVisible()) window_->activateWindow();
  return result;
}

void TWindowEvents::ShowMessage(const TText& text) { ShowBox(QMessageBox::NoIcon, text); }

void TWindowEvents::ReportError(const TText& text) { ShowBox(QMessageBox::Critical, text); }

void TWindowEvents::ShowBox(QMessageBox::Icon icon, const TText& text) {
  PaintNow();
  QMessageBox box(icon, QTr(texts::kTitle), QShown(text), QMessageBox::Ok, Parent());
  Open(box);
  Answered([](TReplayRecorder& replay) { replay.Closed(); });
}

std::optional<std::string> TWindowEvents::AskMapFile() {
  PaintNow();
  QFileDialog files(Parent());
  files.setFileMode(QFileDialog::ExistingFile);
  const QStringList filters = MapFileFilters();
  files.setNameFilters(filters);
  files.selectNameFilter(filters.first());
  FitFileDialog(files);
  if (Open(files) != QDialog::Accepted || files.selectedFiles().isEmpty()) {
    Answered([](TReplayRecorder& replay) { replay.Cancelled(); });
    return std::nullopt;
  }
  const std::string chosen = files.selectedFiles().first().toStdString();
  Answered([&](TReplayRecorder& replay) { replay.Opened(chosen); });
  mapAsked_ = MapBytes(chosen);
  return chosen;
}

std::string TWindowEvents::AskName(const std::string& name) {
  PaintNow();
  TNameDialog dialog(name, Parent());
  if (window_) window_->SetNameEntry(true);
  Open(dialog);
  if (window_) window_->SetNameEntry(false);
  Answered([&](TReplayRecorder& replay) { replay.Named(name, dialog.Name()); });
  return dialog.Name();
}

void TWindowEvents::ShowTable() {
  PaintNow();
  const std::filesystem::path replays = ReplaysFolder(Folders);
  TTableDialog dialog(*game_, pictures_, Parent(),
                      [&](const std::string& name, std::int32_t score) {
                        return ReplayOfEntry(replays, ReplayIndexFile(game_->Paths()), name, score);
                      });
  Open(dialog);
  Answered([](TReplayRecorder& replay) { replay.Closed(); });
  // The table closes as OK closes it; the replay plays once the game has it
  // back, from the game that made the entry.
  if (const auto chosen = dialog.Chosen())
    QTimer::singleShot(0, window_, [window = window_, chosen = *chosen] {
      if (window) window->Watch(chosen.File, chosen.Game);
    });
}

void TWindowEvents::ShowAbout() {
  PaintNow();
  TAboutDialog dialog(pictures_, Parent());
  Open(dialog);
  Answered([](TReplayRecorder& replay) { replay.Closed(); });
}

void TWindowEvents::OpenEditor() {
  // One editor at a time: while it exists, another call only brings it to the front. Without a
  // main window it starts at zoom 1.
  if (!editor_) {
    editor_ = new TEditorWindow(*game_, pictures_, *this, window_ ? window_->EditorZoom() : 1);
    editor_->setAttribute(Qt::WA_DeleteOnClose);
  }
  editor_->show();
  editor_->raise();
  editor_->activateWindow();
}

TEditorWindow* TWindowEvents::Editor() const { return editor_; }

// The dialog is the window's own: the replay of this game notes nothing of it.
void TWindowEvents::WatchReplay() {
  PaintNow();
  const std::filesystem::path folder = ReplaysFolder(Folders);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  QFileDialog files(Parent(), QShown(TText(texts::kMenuReplay)).remove('&'),
                    QString::fromStdString(folder.string()), QTr(texts::kReplayFilter));
  files.setFileMode(QFileDialog::ExistingFile);
  FitFileDialog(files);
  if (Open(files) != QDialog::Accepted || files.selectedFiles().isEmpty()) return;
  const std::filesystem::path chosen = files.selectedFiles().first().toStdString();
  QTimer::singleShot(0, window_, [window = window_, chosen] {
    if (window) window->Watch(chosen);
  });
}

// True when no editor is left in the way: there is none, it is hidden, or it agreed to close.
// False means that it refused.
bool TWindowEvents::CloseEditor() { return !editor_ || !editor_->isVisible() || editor_->close(); }

void TWindowEvents::Confirm(const TText& text) {
  if (window_) window_->Confirm(text);
}

void TWindowEvents::PlaySound(TSound sound) {
  audio_->PlayWave(sound == TSound::Ham ? sounds_.Ham : sounds_.Killed);
}

void TWindowEvents::Beep(int frequency, int milliseconds) {
  PaintNow();
  audio_->Beep(frequency, milliseconds);
}

void TWindowEvents::Sleep(int milliseconds) {
  PaintNow();
  QThread::msleep(static_cast<unsigned long>(std::max(milliseconds, 0)));
}

void TWindowEvents::InputTaken(const TInput& input, std::int64_t) {
  if (recorder_) recorder_->Input(input);
  // A map the game refuses begins nothing: what was asked before goes.
  mapAsked_.reset();
  if (input.Kind == TInput::PlayMap) mapAsked_ = MapBytes(input.File);
  if (input.Kind == TInput::Command && input.Does == TCommand::Load && game_ &&
      game_->SlotHolds(input.Value))
    mapBoard_.clear();
}

bool TWindowEvents::GameCounts() const {
  return game_ && (game_->World.Ranked || !mapBoard_.empty());
}

void TWindowEvents::GameBegan() {
  mapBoard_ = mapAsked_ ? MapBoard(*mapAsked_) : std::string();
  mapAsked_.reset();
}

// A record went into the table: its entry was played in this game's replay.
void TWindowEvents::FileWritten(const std::string& name) {
  if (recorder_) recorder_->FileWritten(name);
}

void TWindowEvents::GameEnded() {
  if (!recorder_) return;
  recorder_->GameEnded();
  if (RecordedGameEnded) RecordedGameEnded(recorder_->File(), recorder_->Game());
}

void TWindowEvents::Quit() {
  // Asked before anything else changes: if the editor stays open, the clock runs on and the game
  // continues.
  if (!CloseEditor()) return;
  // Set before close(), which delivers the window's close event before it returns.
  quitAsked_ = true;
  if (clock_) clock_->Stop();
  if (window_) window_->close();
  QCoreApplication::quit();
}
