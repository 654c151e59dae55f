/*
 * Declares the About form, whose public control pointers are filled in by its constructor.
 */
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

// The About box.
class TAbout : public platform::TForm {
 public:
  explicit TAbout(platform::TComponent* owner);

  platform::TImage* Image1;
  platform::TLabel *Label1, *Label2, *Label3;
  platform::TPanel* Panel1;
  platform::TBitBtn* BitBtn1;
};
