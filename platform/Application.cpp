/*
 * Carries the program from creating its forms through the message loop to destroying them, leaving
 * the windows themselves to the installed Backend. The creation events run apart from
 * construction, so a handler can already reach the other forms.
 */
#include "platform/Application.h"

#include "platform/Backend.h"
#include "platform/Form.h"

namespace platform {

TApplication* Application = nullptr;

TApplication::TApplication(std::filesystem::path exeName)
    : TComponent(nullptr), exeName_(std::move(exeName)) {
  Application = this;
  Screen().Cursors.clear();
}

TApplication::~TApplication() {
  DestroyForms();
  if (Application == this) Application = nullptr;
}

void TApplication::RunCreateEvents() {
  for (TForm* form : forms_)
    if (form->OnCreate) form->OnCreate(form);
}

// A Terminate called before this, for instance from a creation event, keeps the window from being
// shown at all.
void TApplication::Run() {
  if (mainForm_ && !terminated_) {
    Backend::Get().ShowMainForm(*mainForm_);
    Backend::Get().RunMessageLoop();
  }
}

void TApplication::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  Backend::Get().Terminate();
}

void TApplication::DestroyForms() {
  // Every form's destruction event runs while all forms still exist.
  for (TForm* form : forms_)
    if (form->OnDestroy) {
      // The local copy keeps the handler alive while the form's own field is already empty, so it
      // cannot be run a second time.
      TNotifyEvent onDestroy = form->OnDestroy;
      form->OnDestroy = {};
      onDestroy(form);
    }
  for (TForm* form : forms_) delete form;
  forms_.clear();
  mainForm_ = nullptr;
}

void TApplication::HandleException(const std::exception& error) {
  Backend::Get().ReportError(error.what());
}

// Only exceptions derived from std::exception are reported; others pass on to the caller.
void TApplication::Dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    HandleException(error);
  }
}

TScreen& Screen() {
  static TScreen screen;
  return screen;
}

int LoadCursorFromFile(const std::filesystem::path& path) {
  return Backend::Get().LoadCursorFile(path);
}

}  // namespace platform
