#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Types.h"

namespace platform {

class TMenuItem : public TComponent {
 public:
  TMenuItem(TComponent* owner, TMenuItem* parent);
  ~TMenuItem() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool Checked() const { return checked_; }
  // Checking a radio item unchecks its checked siblings of the same group.
  void SetChecked(bool value);
  bool IsSeparator() const { return caption_ == "-"; }

  TShortCut ShortCut = 0;
  bool RadioItem = false;
  bool Default = false;
  bool Enabled = true;
  int GroupIndex = 0;
  TNotifyEvent OnClick;

  TMenuItem* ParentItem() const { return parent_; }
  const std::vector<TMenuItem*>& Items() const { return items_; }
  // The user chose the item; errors go to the default report.
  void Click();

 private:
  std::string caption_;
  bool checked_ = false;
  TMenuItem* parent_;
  std::vector<TMenuItem*> items_;
};

class TMainMenu : public TComponent {
 public:
  explicit TMainMenu(TComponent* owner);
  // The top-level items are children of this invisible root.
  TMenuItem* Root() const { return root_; }
  TMenuItem* FindShortCut(TShortCut shortCut) const;
  TMenuItem* FindItem(const std::string& name) const;

 private:
  TMenuItem* root_;
};

}  // namespace platform
