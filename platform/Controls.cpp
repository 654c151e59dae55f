/*
 * Keeps the controls' state and tells the parent form which area to draw again when it changes.
 * Most setters return early when the value is the same, which spares a needless redraw. A control
 * without a parent just stores its state; SetParent reports its area once it joins a form. Clicks
 * run through Application->Dispatch, so an error in a handler is reported there.
 */
#include "platform/Controls.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Codepage.h"
#include "platform/Exceptions.h"
#include "platform/Form.h"

namespace platform {

namespace {
// An empty rectangle adds nothing, wherever it lies. {0, 0, 10, 10} and {5, 5, 10, 10} give {0, 0,
// 15, 15}.
TRect Union(const TRect& a, const TRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  int left = std::min(a.Left, b.Left), top = std::min(a.Top, b.Top);
  int right = std::max(a.Left + a.Width, b.Left + b.Width);
  int bottom = std::max(a.Top + a.Height, b.Top + b.Height);
  return {left, top, right - left, bottom - top};
}
}  // namespace

TControl::TControl(TComponent* owner) : TComponent(owner) {}

// Leaving the form here takes this control out of its list and has the vacated area redrawn.
TControl::~TControl() { SetParent(nullptr); }

void TControl::SetParent(TForm* parent) {
  if (parent_ == parent) return;
  if (parent_) {
    if (visible_) parent_->ControlChanged(BoundsRect());
    parent_->RemoveControl(this);
  }
  parent_ = parent;
  if (parent_) {
    parent_->AddControl(this);
    if (visible_) parent_->ControlChanged(BoundsRect());
  }
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // Saved before the fields are overwritten: the form must redraw the place the control leaves as
  // well as the one it takes.
  TRect old = BoundsRect();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (parent_ && visible_) parent_->ControlChanged(Union(old, BoundsRect()));
}

void TControl::SetVisible(bool value) {
  if (visible_ == value) return;
  visible_ = value;
  // Invalidate does not look at visible_, so hiding a control also redraws the area it covered.
  Invalidate();
}

void TControl::BringToFront() {
  if (parent_) parent_->BringToFront(this);
}

void TControl::Repaint() {
  if (parent_ && visible_) parent_->PaintNow(BoundsRect());
}

void TControl::Invalidate() {
  if (parent_) parent_->ControlChanged(BoundsRect());
}

void TControl::Click() {
  if (OnClick) Application->Dispatch([this] { OnClick(this); });
}

// Keeps only the pointer, so the bitmap must outlive its use here. Setting the same pointer again
// does nothing, even if its pixels have changed since.
void TImage::SetPicture(const TBitmap* picture) {
  if (picture_ == picture) return;
  picture_ = picture;
  if (Visible()) Invalidate();
}

void TImage::CopyPicture(const TBitmap& picture) {
  own_ = picture;
  // If own_ was already shown, SetPicture would see the same pointer and return without a redraw;
  // clearing it first prevents that.
  picture_ = nullptr;
  SetPicture(&own_);
}

void TImage::LoadPicture(const std::filesystem::path& path) {
  // Loaded into a local first, so an exception leaves the present picture in place.
  TBitmap loaded;
  loaded.LoadFromFile(path);
  CopyPicture(loaded);
}

void TImage::SetTransparent(bool value) {
  if (transparent_ == value) return;
  transparent_ = value;
  if (Visible()) Invalidate();
}

void TLabel::SetCaption(const std::string& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  Invalidate();
}

void TPanel::SetCaption(const std::string& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  Invalidate();
}

const std::string& TStrings::operator[](int index) const {
  // The limit is inclusive, and in an empty list it is -1, so index 0 is refused as well.
  Check(index, Count() - 1);
  return items_[std::size_t(index)];
}

void TStrings::Add(const std::string& item) {
  items_.push_back(item);
  owner_->Invalidate();
}

void TStrings::Insert(int index, const std::string& item) {
  // One place further than for reading: with three items, index 3 is valid and appends.
  Check(index, Count());
  items_.insert(items_.begin() + index, item);
  owner_->Invalidate();
}

void TStrings::Delete(int index) {
  Check(index, Count() - 1);
  items_.erase(items_.begin() + index);
  owner_->Invalidate();
}

void TStrings::Clear() {
  items_.clear();
  owner_->Invalidate();
}

void TStrings::Check(int index, int limit) const {
  if (index < 0 || index > limit)
    throw EListError("Index seznamu mimo meze (" + std::to_string(index) + ")");
}

void TEdit::SetText(const std::string& text) {
  text_ = text;
  Invalidate();
}

void TEdit::KeyPress(char32_t key) {
  if (OnKeyPress) OnKeyPress(this, key);
  // Stands after the handler, so OnKeyPress sees the key even when it is 0, and nothing is typed
  // for it.
  if (key == 0) return;
  if (key == vk::Back) {
    // Counted in characters, not bytes, so Backspace removes a letter such as č whole, though it
    // takes two bytes.
    std::size_t n = Utf8Length(text_);
    if (n > 0) SetText(Utf8Prefix(text_, n - 1));
    return;
  }
  if (!IsCp1250Character(key)) return;
  // A MaxLength of 0 means no limit. A full field still accepts Backspace, which was dealt with
  // above.
  if (MaxLength > 0 && Utf8Length(text_) >= MaxLength) return;
  SetText(text_ + Utf8Encode(key));
}

void TBitBtn::Press() {
  TForm* form = Parent();
  // ModalResult is read after OnClick, so the handler can still change it. If the handler throws,
  // the form's result is not set and Dispatch reports the error.
  Application->Dispatch([this, form] {
    if (OnClick) OnClick(this);
    if (form && ModalResult != mrNone) form->SetModalResult(ModalResult);
  });
}

}  // namespace platform
