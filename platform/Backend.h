/*
 * Stands between the platform model and whatever shows, plays or times things for it. One object
 * serves the whole program: Install stores a plain pointer without taking ownership, so the
 * backend must outlive its use. Get aborts when none is installed.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace platform {

class TBitmap;
class TForm;
class TMenuItem;
class TOpenDialog;
class TTimer;

// What the platform model needs from a real screen or from the headless runner.
class Backend {
 public:
  virtual ~Backend() = default;
  static Backend& Get();
  static void Install(Backend* backend);

  // A false result makes TBitmap::LoadFromFile raise EFOpenError; out is a temporary there, so its
  // contents are then discarded.
  virtual bool DecodeImage(const std::vector<std::uint8_t>& bytes, TBitmap& out) = 0;
  // LoadCursorFromFile hands this number on unchanged, so 0 has to mean failure here too.
  virtual int LoadCursorFile(const std::filesystem::path& path) = 0;

  virtual void TimerChanged(TTimer& timer) = 0;
  virtual void TimerDestroyed(TTimer& timer) = 0;

  virtual void Invalidate(TForm& form, const TRect& area) = 0;
  virtual void PaintNow(TForm& form, const TRect& area) = 0;
  virtual void FormChanged(TForm& form) = 0;
  virtual void MenuChanged(TMenuItem& item) = 0;

  virtual void ShowMainForm(TForm& form) = 0;
  virtual void RunMessageLoop() = 0;
  // TApplication forwards only its first Terminate, which may come before RunMessageLoop has
  // started.
  virtual void Terminate() = 0;
  // Runs a nested loop until form.ModalResult() is set.
  virtual void RunModal(TForm& form) = 0;
  virtual void ModalResultSet(TForm& form) = 0;
  virtual void ShowMessage(const std::string& text) = 0;
  // Receives the text of exceptions that TApplication::Dispatch catches from event handlers.
  virtual void ReportError(const std::string& text) = 0;
  virtual bool ExecuteOpenDialog(TOpenDialog& dialog) = 0;
  virtual void FormDestroyed(TForm& form) = 0;

  virtual void PlayWave(const std::vector<std::uint8_t>& wave, const std::string& name) = 0;
  virtual void Beep(int frequency, int milliseconds) = 0;
  virtual void Sleep(int milliseconds) = 0;

  virtual void FileWritten(const std::string& name) = 0;
};

}  // namespace platform
