#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "session/replay/ReplayRecorder.h"
#include "session/script/Session.h"

// The game for the player on the page: the runner's session, whose windows are
// the page's dialogs. While one is open the game waits in it as in the
// runner's modal windows, and the page answers with what the player did, as
// script lines, and with the passing of its clock, as waits: so the game's
// clock fires during a window exactly where the runner's does.
class PageSession : public HeadlessSession {
 public:
  explicit PageSession(const std::filesystem::path& gameFolder);
  ~PageSession() override;

  // The game is kept as a replay from now; index says which replay each entry
  // of the table was played in. One that cannot be written is told on the
  // line under the picture.
  void Record(std::unique_ptr<TReplayRecorder> recorder) {
    recorder_ = std::move(recorder);
    if (recorder_) recorder_->Lost = &Notice;
  }
  // Called once, when the first of the game's windows waits for the page.
  std::function<void()> BeforeWindow;
  // Where the replays go: after one has ended, the next game begun is a new one.
  void RecordInto(std::filesystem::path folder, std::string version);
  // The replay ends here, with what was written so far.
  void StopRecording();
  TReplayRecorder* Recorder() const { return recorder_.get(); }
  // After each of the page's calls: a game that has ended has its score in its
  // replay at once (nobody quits a page), and its replay ends.
  void NoteEnd();
  // The page's line under the picture says this, until something else does.
  static void Notice(const TText& text);

  // Game time follows the page's clock from start-up on: the game fires what
  // fell due by then.
  void CatchUp();
  // A script line from the page: the player's (a menu item, a controller's
  // button) or a test's, whose waits let time pass that the page's clock then
  // skips rather than waiting for it again.
  void RunLine(const std::string& line, bool skipsTime);

  void ShowMessage(const TText& text) override;
  void ReportError(const TText& text) override;
  std::optional<std::string> AskMapFile() override;
  std::string AskName(const std::string& name) override;
  void ShowTable() override;
  void ShowAbout() override;
  void FileWritten(const std::string& name) override;
  void GameEnded() override;
  void Beep(int frequency, int milliseconds) override;
  void InputTaken(const TInput& input, std::int64_t time) override;
  void Quit() override;
  // How many inputs the game has taken.
  std::uint64_t Inputs() const { return inputs_; }
  // Milliseconds of the page's clock until the game's clock next falls due;
  // -1 while none can (stopped, or nothing would move).
  std::int64_t UntilClock();
  // The page's clock since start-up, plus what lines skipped: the time a
  // ghost is raced at, running on while the game sleeps until its next event.
  std::int64_t PageTime() const;

 protected:
  void SoundStarted(TSound sound) override;

 private:
  bool AnswerWindow();
  // What the game took or was answered goes into its replay.
  template <class Note>
  void Recorded(Note note);
  double started_;
  std::int64_t ahead_ = 0;
  std::uint64_t inputs_ = 0;
  std::unique_ptr<TReplayRecorder> recorder_;
  std::filesystem::path replays_;
  std::string version_;
  bool recordNext_ = false;  // the next game begun is recorded
};
