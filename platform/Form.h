#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Component.h"
#include "platform/Controls.h"
#include "platform/Types.h"

namespace platform {

class TMainMenu;

enum class TFormPosition { Designed, ScreenCenter, MainFormCenter };
enum class TBorderStyle { Single, Dialog };

class TForm : public TComponent {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  int ClientWidth = 0;
  int ClientHeight = 0;
  int DesignedLeft = 0, DesignedTop = 0;  // screen position for TFormPosition::Designed
  TFormPosition Position = TFormPosition::Designed;
  TBorderStyle BorderStyle = TBorderStyle::Single;
  bool MinimizeButton = true;
  TColor Color = colors::BtnFace;
  TFont Font;
  TBitmap Icon;
  TMainMenu* Menu = nullptr;
  bool KeyPreview = false;

  // Creation and destruction events, run by TApplication.
  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  std::function<void(TObject* sender, Word& key, TShiftState shift)> OnKeyDown;

  // The window's mouse cursor: a number in the screen's cursor table, 0 the default.
  int Cursor() const { return cursor_; }
  void SetCursor(int id);

  // Controls in drawing order, bottom first.
  const std::vector<TControl*>& Controls() const { return controls_; }
  void AddControl(TControl* control);
  void RemoveControl(TControl* control);
  void BringToFront(TControl* control);
  void ControlChanged(const TRect& area);
  void PaintNow(const TRect& area);

  // A key pressed while this window is active: menu short cuts first, then OnKeyDown.
  void KeyDown(Word key, TShiftState shift);

  // Modal showing; ShowModal returns when the window closes, with its result.
  TModalResult ShowModal();
  void Close();
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult result);
  bool Showing() const { return showing_; }
  // The window's default OK button and edit box, if any (for the backends).
  TBitBtn* DefaultButton() const;
  TEdit* EditBox() const;

 private:
  std::string caption_;
  int cursor_ = 0;
  std::vector<TControl*> controls_;
  TModalResult modalResult_ = mrNone;
  bool showing_ = false;
};

}  // namespace platform
