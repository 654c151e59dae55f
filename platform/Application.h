#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace platform {

class TForm;

class TApplication : public TComponent {
 public:
  explicit TApplication(std::filesystem::path exeName);
  ~TApplication() override;

  std::string Title;
  const std::filesystem::path& ExeName() const { return exeName_; }
  // The folder of the executable; the game appends its file names to it.
  std::filesystem::path ExeDir() const { return exeName_.parent_path(); }

  // Creates a form owned by the application and sets the global reference; its
  // creation event waits for RunCreateEvents. The first form is the main window.
  template <class F>
  void CreateForm(F*& reference) {
    reference = new F(this);
    forms_.push_back(reference);
    if (!mainForm_) mainForm_ = reference;
  }
  // Runs the creation events of the forms in the order they were created.
  void RunCreateEvents();
  TForm* MainForm() const { return mainForm_; }
  const std::vector<TForm*>& Forms() const { return forms_; }

  // Shows the main window and runs the message loop until it closes.
  void Run();
  // Ends the message loop; the forms are destroyed afterwards, as at any end.
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Runs the forms' destruction events and frees them, main window first.
  void DestroyForms();

  // The default error report: an error escaping an event handler shows its text.
  void HandleException(const std::exception& error);
  // Runs an event handler under the default error report.
  void Dispatch(const std::function<void()>& handler);

 private:
  std::filesystem::path exeName_;
  std::vector<TForm*> forms_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
};

extern TApplication* Application;

// The screen's table of mouse cursors: a number maps to a backend's cursor handle.
class TScreen {
 public:
  std::map<int, int> Cursors;
};
TScreen& Screen();

// Loads a Windows cursor file; 0 when it cannot be loaded.
int LoadCursorFromFile(const std::filesystem::path& path);

}  // namespace platform
