#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Component.h"
#include "platform/Types.h"

namespace platform {

class TForm;

// Anything placed on a form. Position, size and visibility changes reach the
// screen through the form; drawing itself is the backends' business.
class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  void SetParent(TForm* parent);
  TForm* Parent() const { return parent_; }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Visible() const { return visible_; }
  bool Enabled() const { return enabled_; }
  TRect BoundsRect() const { return {left_, top_, width_, height_}; }

  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  void SetBounds(int left, int top, int width, int height);
  void SetVisible(bool value);
  void SetEnabled(bool value) { enabled_ = value; }

  // Windowed controls (panels, lists, edit boxes) always lie above the pictures.
  virtual bool IsWindowed() const { return false; }
  void BringToFront();
  // Draws the control at once, not at the next paint.
  void Repaint();
  // Schedules a redraw of the control's area.
  void Invalidate();

  // Called by the backends for a mouse click; errors go to the default report.
  void Click();
  TNotifyEvent OnClick;

 private:
  TForm* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
};

class TImage : public TControl {
 public:
  using TControl::TControl;

  // Shows a bitmap held elsewhere; nullptr shows nothing.
  void SetPicture(const TBitmap* picture);
  // Keeps a copy of its own.
  void CopyPicture(const TBitmap& picture);
  // Loads its own picture; raises EFOpenError.
  void LoadPicture(const std::filesystem::path& path);
  const TBitmap* Picture() const { return picture_; }

  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  bool Center = false;
  bool Stretch = false;
  bool Proportional = false;

  void Paint() { Repaint(); }

 private:
  const TBitmap* picture_ = nullptr;
  TBitmap own_;
  bool transparent_ = false;
};

class TLabel : public TControl {
 public:
  using TControl::TControl;
  void SetCaption(const std::string& caption);
  const std::string& Caption() const { return caption_; }
  TFont Font;

 private:
  std::string caption_;
};

class TPanel : public TControl {
 public:
  using TControl::TControl;
  bool IsWindowed() const override { return true; }
  void SetCaption(const std::string& caption);
  const std::string& Caption() const { return caption_; }
  TFont Font;
  TColor Color = colors::BtnFace;
  TAlignment Alignment = TAlignment::Center;
  bool SingleBorder = false;  // a flat one-pixel frame

 private:
  std::string caption_;
};

// The items of a list box; an index outside the list raises EListError.
class TStrings {
 public:
  explicit TStrings(TControl* owner) : owner_(owner) {}
  int Count() const { return int(items_.size()); }
  const std::string& operator[](int index) const;
  void Add(const std::string& item);
  void Insert(int index, const std::string& item);
  void Delete(int index);
  void Clear();
  const std::vector<std::string>& Items() const { return items_; }

 private:
  void Check(int index, int limit) const;
  TControl* owner_;
  std::vector<std::string> items_;
};

class TListBox : public TControl {
 public:
  explicit TListBox(TComponent* owner) : TControl(owner), Items(this) {}
  bool IsWindowed() const override { return true; }
  TStrings Items;
  TFont Font;
  int ItemHeight = 16;
  TColor Color = colors::Window;
};

class TEdit : public TControl {
 public:
  using TControl::TControl;
  bool IsWindowed() const override { return true; }
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  std::size_t MaxLength = 0;  // characters; 0 means no limit
  TFont Font;
  // Sees every typed character first; setting it to 0 swallows it.
  std::function<void(TObject* sender, char32_t& key)> OnKeyPress;
  // A typed character, as the keyboard delivers it. Only characters that the
  // game's files can store are accepted.
  void KeyPress(char32_t key);

 private:
  std::string text_;
};

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

// The platform's OK button: the default button of its window.
class TBitBtn : public TControl {
 public:
  using TControl::TControl;
  bool IsWindowed() const override { return true; }
  std::string Caption = "OK";
  TModalResult ModalResult = mrOk;
  bool Default = true;
  void Press();
};

}  // namespace platform
