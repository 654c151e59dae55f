#pragma once

#include <string>

#include "platform/Component.h"

namespace platform {

// The modal message box with an OK button.
void ShowMessage(const std::string& text);

class TOpenDialog : public TComponent {
 public:
  using TComponent::TComponent;
  // Pairs of description and pattern, as "mapy|*.map|všechny soubory|*.*".
  std::string Filter;
  int FilterIndex = 1;
  bool FileMustExist = true;
  bool PathMustExist = true;
  bool HideReadOnly = true;
  // The chosen file's full path once Execute returned true.
  std::string FileName;
  bool Execute();
};

}  // namespace platform
