/*
 * Builds the whole About box in its constructor: a dialog with an icon, three labels, a dividing
 * line and a button. The controls are created with the form as owner and then placed in it with
 * SetParent.
 */
#include "app/Oaplikaci.h"

#include "platform/Application.h"

using namespace platform;

TAbout::TAbout(TComponent* owner) : TForm(owner) {
  Name = "About";
  SetCaption("Hltavec");
  ClientWidth = 300;
  ClientHeight = 154;
  BorderStyle = TBorderStyle::Dialog;
  MinimizeButton = false;
  Position = TFormPosition::Designed;
  DesignedLeft = 497;
  DesignedTop = 112;
  Color = colors::Window;
  Font = {11, false, colors::WindowText};

  Image1 = new TImage(this);
  Image1->Name = "Image1";
  Image1->SetBounds(25, 21, 33, 33);
  Image1->Stretch = true;
  Image1->Proportional = true;
  Image1->SetTransparent(true);
  Image1->SetParent(this);
  // The form is created during StartGame, where an exception let out of here would stop the game
  // from starting.
  try {
    Image1->LoadPicture(Application->ExeDir() / "images" / "Icon32.bmp");
  } catch (const std::exception&) {
    // Without its icon the box is still complete.
  }

  auto label = [this](const char* name, int left, int top, const char* caption) {
    auto* l = new TLabel(this);
    l->Name = name;
    l->SetBounds(left, top, 0, 13);
    l->SetCaption(caption);
    l->Font = {11, true, colors::WindowText};
    l->SetParent(this);
    return l;
  };
  Label1 = label("Label1", 112, 27, "Hltavec 2.2");
  Label2 = label("Label2", 52, 73, "Volně šiřitelná hra, © 2026");
  Label3 = label("Label3", 108, 89, "Tým Hltavce");

  Panel1 = new TPanel(this);
  Panel1->Name = "Panel1";
  // Only 3 high, the panel serves as a line between the title and the labels below.
  Panel1->SetBounds(25, 53, 249, 3);
  Panel1->Color = colors::BtnShadow;
  Panel1->SetParent(this);

  BitBtn1 = new TBitBtn(this);
  BitBtn1->Name = "BitBtn1";
  // Centred: 112 on the left, 75 for the button and 113 on the right make the width of 300.
  BitBtn1->SetBounds(112, 115, 75, 25);
  BitBtn1->SetParent(this);
}
