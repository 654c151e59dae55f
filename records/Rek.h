#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

// Asks for the name of a new record holder.
class TRekord : public platform::TForm {
 public:
  explicit TRekord(platform::TComponent* owner);

  platform::TLabel* Label1;
  platform::TEdit* MyName;

  void MyNameKeyPress(platform::TObject* sender, char32_t& key);
};
