#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/GameFolders.h"
#include "core/game/Events.h"
#include "session/replay/ReplayRecorder.h"
#include "window/WindowClock.h"

class TGame;
class TEditorWindow;
class TMainWindow;
class TPictures;
struct TSounds;
class SdlAudio;

// What the game asks of the real window: the clock on a QTimer, its windows as
// Qt dialogs, its sounds through SDL.
class TWindowEvents : public TGameEvents {
 public:
  TWindowEvents(const TPictures& pictures, const TSounds& sounds);
  ~TWindowEvents() override;
  TWindowEvents(const TWindowEvents&) = delete;
  TWindowEvents& operator=(const TWindowEvents&) = delete;

  // Where the game's files are: the editor's dialogs start in the player's maps.
  GameFolders Folders;

  // The replay this game is recorded into, from its start; none while watching
  // one. One that cannot be written is told on the line under the picture.
  void Record(std::unique_ptr<TReplayRecorder> recorder) {
    recorder_ = std::move(recorder);
    if (recorder_) recorder_->Lost = [this](const TText& why) { Confirm(why); };
  }
  TReplayRecorder* Recorder() const { return recorder_.get(); }
  // A recorded game is over: its replay and its number in it.
  std::function<void(const std::filesystem::path& replay, int game)> RecordedGameEnded;

  // The game is made after its events, so it is handed over here.
  void Attach(TGame& game);
  void SetMainWindow(TMainWindow* window);
  TMainWindow* MainWindow() const;
  TWindowClock& Clock() { return *clock_; }
  // The time of an input that comes now (see TWindowClock).
  std::int64_t InputTime() const { return clock_->Time(); }
  bool QuitAsked() const { return quitAsked_; }
  // One of the game's own windows (a message, a dialog) is open.
  bool DialogOpen() const { return dialogs_ > 0; }

  // The clock fell due: game time passes to its next event, which fires. An
  // event that falls due while the handler runs (in a window a tick opened)
  // is held and comes once when the handler returns.
  void Fire() { clock_->Wake(); }
  // Starts or stops the clock as the game needs it; a running countdown goes on.
  void Follow();
  // SDL's sound, readied off the path of the first frame.
  void PrepareSound();
  // Per cent of the sounds' full volume; 0 is silence.
  void SetVolume(int percent);
  // The sound card is open, or still closing after a sound.
  bool SoundDeviceOpen() const;

  void TimerChanged() override;
  void PaintNow() override;
  void ShowMessage(const TText& text) override;
  void ReportError(const TText& text) override;
  std::optional<std::string> AskMapFile() override;
  // The world table's board of the game in play, when it began on a map opened
  // or played from the editor: "map-" and the SHA-256 of the bytes it began
  // with, so a map edited since still names the board its game counts for.
  // Empty for any other game.
  const std::string& MapBoardOfGame() const { return mapBoard_; }
  // Whether a board of the world table counts the game in play: one begun on
  // the shipped levels and still ranked, or one begun on a map; never a game
  // loaded from a slot.
  bool GameCounts() const;
  std::string AskName(const std::string& name) override;
  void ShowTable() override;
  void ShowAbout() override;
  void OpenEditor() override;
  void WatchReplay() override;
  // The map editor's window, once it is open.
  TEditorWindow* Editor() const;
  // Closes the editor, which asks about unsaved changes first; false when the
  // player keeps it open.
  bool CloseEditor();
  void PlaySound(TSound sound) override;
  void Beep(int frequency, int milliseconds) override;
  void Sleep(int milliseconds) override;
  void FileWritten(const std::string& name) override;
  void GameBegan() override;
  void GameEnded() override;
  void InputTaken(const TInput& input, std::int64_t time) override;
  void Confirm(const TText& text) override;
  void Quit() override;

 private:
  // The bytes of the map just asked for, until the game it begins begins.
  std::optional<std::string> mapAsked_;
  std::string mapBoard_;
  QWidget* Parent() const;
  // Runs a dialog; once it has gone the keyboard belongs to the game again.
  int Open(QDialog& dialog);
  void ShowBox(QMessageBox::Icon icon, const TText& text);
  // The player closed one of the game's windows: the replay notes how, at the
  // game time it closed.
  template <typename Note>
  void Answered(Note note) {
    if (!clock_) return;
    clock_->CatchUp();
    if (recorder_) note(*recorder_);
  }

  const TPictures& pictures_;
  const TSounds& sounds_;
  TGame* game_ = nullptr;
  QPointer<TMainWindow> window_;
  QPointer<TEditorWindow> editor_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<TReplayRecorder> recorder_;
  std::unique_ptr<TWindowClock> clock_;
  int dialogs_ = 0;
  bool quitAsked_ = false;
};
