/*
 * Builds the menu as a tree in which each item lists its children and points to its parent, and
 * reports caption and check changes to the backend. Lookups by short cut or name walk the tree
 * from the invisible root.
 */
#include "platform/Menu.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Backend.h"

namespace platform {

TMenuItem::TMenuItem(TComponent* owner, TMenuItem* parent) : TComponent(owner), parent_(parent) {
  if (parent_) parent_->items_.push_back(this);
}

// Unlinks in both directions, so that neither the children nor the parent keep a pointer to the
// destroyed item.
TMenuItem::~TMenuItem() {
  for (TMenuItem* child : items_) child->parent_ = nullptr;
  if (parent_) {
    auto& siblings = parent_->items_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

void TMenuItem::SetCaption(const std::string& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  Backend::Get().MenuChanged(*this);
}

void TMenuItem::SetChecked(bool value) {
  // Only checking clears the siblings; unchecking a radio item can leave its group with none
  // checked.
  if (value && RadioItem && parent_) {
    for (TMenuItem* sibling : parent_->items_) {
      if (sibling != this && sibling->RadioItem && sibling->GroupIndex == GroupIndex &&
          sibling->checked_) {
        sibling->checked_ = false;
        Backend::Get().MenuChanged(*sibling);
      }
    }
  }
  checked_ = value;
  Backend::Get().MenuChanged(*this);
}

void TMenuItem::Click() {
  if (Enabled && OnClick) Application->Dispatch([this] { OnClick(this); });
}

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner), root_(new TMenuItem(this, nullptr)) {}

namespace {
// Searches depth first, an item before its own children, and returns the first match. The starting
// item itself is not tested.
TMenuItem* Find(TMenuItem* item, const std::function<bool(TMenuItem*)>& match) {
  for (TMenuItem* child : item->Items()) {
    if (match(child)) return child;
    if (TMenuItem* found = Find(child, match)) return found;
  }
  return nullptr;
}
}  // namespace

TMenuItem* TMainMenu::FindShortCut(TShortCut shortCut) const {
  // 0 stands for no short cut, so without this test the first enabled item lacking one would
  // match.
  if (shortCut == 0) return nullptr;
  return Find(root_, [&](TMenuItem* item) { return item->Enabled && item->ShortCut == shortCut; });
}

TMenuItem* TMainMenu::FindItem(const std::string& name) const {
  return Find(root_, [&](TMenuItem* item) { return item->Name == name; });
}

}  // namespace platform
