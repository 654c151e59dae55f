/*
 * Keeps a form's controls in one list, bottom first, pictures before windowed controls, and passes
 * changes on to the backend. A modal run starts in ShowModal, which blocks in the backend; Close
 * then goes through SetModalResult, which stores the result and tells the backend about it.
 */
#include "platform/Form.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/Menu.h"

namespace platform {

TForm::TForm(TComponent* owner) : TComponent(owner) {}

// The loop walks a copy, because SetParent may change controls_ while it runs.
TForm::~TForm() {
  // Controls owned elsewhere must not point back at a form that is gone.
  for (TControl* control : std::vector<TControl*>(controls_)) control->SetParent(nullptr);
  Backend::Get().FormDestroyed(*this);
}

void TForm::SetCaption(const std::string& caption) {
  caption_ = caption;
  Backend::Get().FormChanged(*this);
}

void TForm::SetCursor(int id) {
  cursor_ = id;
  Backend::Get().FormChanged(*this);
}

void TForm::AddControl(TControl* control) {
  // A windowed control goes on top of everything; a picture goes below the
  // windowed controls but above the other pictures.
  if (control->IsWindowed()) {
    controls_.push_back(control);
  } else {
    // Without windowed controls this is the end of the list. With two pictures and a panel, a
    // third picture goes in at index 2, just below the panel.
    auto firstWindowed = std::find_if(controls_.begin(), controls_.end(),
                                      [](TControl* c) { return c->IsWindowed(); });
    controls_.insert(firstWindowed, control);
  }
}

void TForm::RemoveControl(TControl* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

void TForm::BringToFront(TControl* control) {
  // Removing first keeps the control from being listed twice; adding again applies the layering,
  // so a picture still stays below the windowed controls.
  RemoveControl(control);
  AddControl(control);
  if (control->Visible()) ControlChanged(control->BoundsRect());
}

void TForm::ControlChanged(const TRect& area) { Backend::Get().Invalidate(*this, area); }

void TForm::PaintNow(const TRect& area) { Backend::Get().PaintNow(*this, area); }

void TForm::KeyDown(Word key, TShiftState shift) {
  Application->Dispatch([&] {
    if (Menu) {
      // A matching item uses up the key even if it has no handler. OnClick is called directly, as
      // this code already runs inside Dispatch.
      if (TMenuItem* item = Menu->FindShortCut(ShortCut(key, shift))) {
        if (item->OnClick) item->OnClick(item);
        return;
      }
    }
    if (OnKeyDown) OnKeyDown(this, key, shift);
  });
}

TModalResult TForm::ShowModal() {
  modalResult_ = mrNone;
  // Must be set before RunModal, since Close and SetModalResult act on the modal run only while it
  // is true.
  showing_ = true;
  Backend::Get().RunModal(*this);
  showing_ = false;
  TModalResult result = modalResult_;
  modalResult_ = mrNone;
  return result;
}

void TForm::Close() {
  if (showing_) {
    SetModalResult(mrCancel);
  } else if (Application && Application->MainForm() == this) {
    Application->Terminate();
  }
}

void TForm::SetModalResult(TModalResult result) {
  modalResult_ = result;
  // mrNone is only stored; it does not end the modal run.
  if (showing_ && result != mrNone) Backend::Get().ModalResultSet(*this);
}

TBitBtn* TForm::DefaultButton() const {
  for (TControl* c : controls_)
    if (auto* button = dynamic_cast<TBitBtn*>(c); button && button->Default) return button;
  return nullptr;
}

TEdit* TForm::EditBox() const {
  for (TControl* c : controls_)
    if (auto* edit = dynamic_cast<TEdit*>(c)) return edit;
  return nullptr;
}

}  // namespace platform
