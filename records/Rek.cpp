/*
 * Builds the small dialog that takes a record holder's name. Enter in the edit box closes it with
 * mrOk, and the text stays in MyName, where TTabulkaNej reads it after ShowModal returns.
 */
#include "records/Rek.h"

using namespace platform;

TRekord::TRekord(TComponent* owner) : TForm(owner) {
  Name = "Rekord";
  SetCaption("Nový rekord");
  ClientWidth = 267;
  ClientHeight = 35;
  BorderStyle = TBorderStyle::Dialog;
  MinimizeButton = false;
  Position = TFormPosition::Designed;
  DesignedLeft = 319;
  DesignedTop = 341;
  Color = colors::BtnFace;

  Label1 = new TLabel(this);
  Label1->Name = "Label1";
  Label1->SetBounds(8, 8, 58, 17);
  Label1->SetCaption("Vaše jméno:");
  Label1->Font = {11, false, colors::WindowText};
  Label1->SetParent(this);

  // The name is never cleared: the next record of the run finds it here.
  MyName = new TEdit(this);
  MyName->Name = "MyName";
  MyName->SetBounds(72, 8, 177, 22);
  MyName->MaxLength = 8;
  MyName->Font = {13, true, colors::WindowText};
  MyName->OnKeyPress = [this](TObject* sender, char32_t& key) { MyNameKeyPress(sender, key); };
  MyName->SetParent(this);
}

void TRekord::MyNameKeyPress(TObject*, char32_t& key) {
  if (key == U'\r') {
    // Zeroing the key, which is passed by reference, marks it as used up before the dialog closes.
    key = 0;
    SetModalResult(mrOk);
  }
}
