#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/render/FormPainter.h"

namespace platform::headless {

// A modal window that the script answers.
struct ModalWindow {
  std::string Kind;       // Message, OpenDlg, or the form's name
  TForm* Form = nullptr;  // for forms
  TOpenDialog* Dialog = nullptr;
  bool Closed = false;
  bool Accepted = false;
};

// Virtual time, modal windows fed by a script, pictures composed in memory.
class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();
  ~HeadlessBackend() override;

  // Runs the next script line; false when the script has ended.
  std::function<bool()> NextLine;

  std::int64_t Now() const { return now_; }
  // Lets virtual time pass, firing every timer event that falls due, in order.
  void Wait(std::int64_t milliseconds);
  const std::vector<ModalWindow*>& Modals() const { return modals_; }
  ModalWindow* TopModal() const { return modals_.empty() ? nullptr : modals_.back(); }
  // Closes the top window as its OK button (or Enter) does.
  void PressOk();
  // A key pressed while a modal window is open.
  void ModalKey(Word key, TShiftState shift);
  // Answers the open-file dialog.
  void AnswerOpen(const std::string& path);
  void AnswerCancel();
  // What happened since the last call.
  nlohmann::ordered_json TakeLog();
  bool Terminated() const { return terminated_; }
  render::FormPainter& Painter() { return painter_; }

  bool DecodeImage(const std::vector<std::uint8_t>& bytes, TBitmap& out) override;
  int LoadCursorFile(const std::filesystem::path& path) override;
  void TimerChanged(TTimer& timer) override;
  void TimerDestroyed(TTimer& timer) override;
  void Invalidate(TForm&, const TRect&) override {}
  void PaintNow(TForm&, const TRect&) override {}
  void FormChanged(TForm&) override {}
  void MenuChanged(TMenuItem&) override {}
  void ShowMainForm(TForm&) override {}
  void RunMessageLoop() override {}
  void Terminate() override { terminated_ = true; }
  void RunModal(TForm& form) override;
  void ModalResultSet(TForm& form) override;
  void ShowMessage(const std::string& text) override;
  void ReportError(const std::string& text) override;
  bool ExecuteOpenDialog(TOpenDialog& dialog) override;
  void FormDestroyed(TForm&) override {}
  void PlayWave(const std::vector<std::uint8_t>& wave, const std::string& name) override;
  void Beep(int frequency, int milliseconds) override;
  void Sleep(int milliseconds) override;
  void FileWritten(const std::string& name) override;

 private:
  struct Schedule {
    std::int64_t origin = 0;  // the last restart
    std::int64_t due = 0;
    bool late = false;  // fell due while its handler ran: fires as soon as it can
    bool restarted = false;
  };
  void RunModalWindow(ModalWindow& window);
  void Log(nlohmann::ordered_json event);
  Schedule* NextDue(std::int64_t until);

  std::int64_t now_ = 0;
  std::map<TTimer*, Schedule> timers_;
  std::vector<ModalWindow*> modals_;
  nlohmann::ordered_json log_ = nlohmann::ordered_json::array();
  std::int64_t soundEnds_ = 0;
  std::map<std::pair<const void*, std::size_t>, std::int64_t> waveLengths_;
  int cursors_ = 0;
  bool terminated_ = false;
  render::FormPainter painter_;
};

}  // namespace platform::headless
