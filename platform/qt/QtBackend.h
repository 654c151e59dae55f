/*
 * Ties the model's forms, timers and cursors to their Qt counterparts, with one painter and one
 * sound output shared by all of them. Forms and timers are keyed by address, so an entry must go
 * before its object does; TimerDestroyed and the end of RunModal see to that.
 */
#pragma once

#include <QCursor>
#include <QTimer>
#include <map>
#include <memory>

#include "platform/Backend.h"
#include "platform/qt/SdlAudio.h"
#include "platform/render/FormPainter.h"

namespace platform::qt {

class MainWindow;
class FormDialog;

// The platform on a real screen: Qt 6 Widgets, sound through SDL2.
class QtBackend : public Backend {
 public:
  QtBackend();
  ~QtBackend() override;

  // Null until ShowMainForm, and again once the main form has been destroyed.
  MainWindow* mainWindow() const { return mainWindow_; }

  bool DecodeImage(const std::vector<std::uint8_t>& bytes, TBitmap& out) override;
  // Returns an id of 1 or more, or 0 when the file gives no cursor.
  int LoadCursorFile(const std::filesystem::path& path) override;
  void TimerChanged(TTimer& timer) override;
  void TimerDestroyed(TTimer& timer) override;
  void Invalidate(TForm& form, const TRect& area) override;
  void PaintNow(TForm& form, const TRect& area) override;
  void FormChanged(TForm& form) override;
  void MenuChanged(TMenuItem& item) override;
  void ShowMainForm(TForm& form) override;
  void RunMessageLoop() override;
  void Terminate() override;
  void RunModal(TForm& form) override;
  void ModalResultSet(TForm& form) override;
  void ShowMessage(const std::string& text) override;
  void ReportError(const std::string& text) override;
  bool ExecuteOpenDialog(TOpenDialog& dialog) override;
  void FormDestroyed(TForm& form) override;
  void PlayWave(const std::vector<std::uint8_t>& wave, const std::string& name) override;
  void Beep(int frequency, int milliseconds) override;
  void Sleep(int milliseconds) override;
  void FileWritten(const std::string&) override {}

 private:
  struct TimerState {
    // Owned; deleted in TimerDestroyed or in the destructor.
    QTimer* timer = nullptr;
    bool pending = false;  // fell due while its handler was running
  };
  void Fire(TTimer& timer);
  QWidget* WidgetOf(TForm& form) const;

  // Shared by the main window and the dialogs, so a picture converted for one is reused by the
  // other.
  render::FormPainter painter_;
  std::unique_ptr<SdlAudio> audio_;
  // Owned; deleted in FormDestroyed or in the destructor.
  MainWindow* mainWindow_ = nullptr;
  TForm* mainForm_ = nullptr;
  // Not owned: the dialogs live on the stack of RunModal.
  std::map<TForm*, FormDialog*> dialogs_;
  std::map<TTimer*, TimerState> timers_;
  std::map<int, QCursor> cursors_;
};

}  // namespace platform::qt
