#pragma once

#include <QDialog>

#include "platform/Form.h"
#include "platform/render/FormPainter.h"

class QLineEdit;

namespace platform::qt {

// A form shown modally: its pictures, labels and lists drawn from the model,
// its edit box and OK button as real widgets.
class FormDialog : public QDialog {
 public:
  FormDialog(TForm& form, render::FormPainter& painter, QWidget* mainWindow);
  void reject() override;

 private:
  TForm& form_;
  QLineEdit* edit_ = nullptr;
};

}  // namespace platform::qt
