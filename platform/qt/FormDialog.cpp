/*
 * Builds a dialog around a form: a Canvas paints the client area, and real widgets lie over it
 * where the form has an edit box or a button. Signals carry typing, Enter and button presses back
 * to the model. The modal result set on the form, not Qt's own accept or reject, decides when the
 * dialog ends.
 */
#include "platform/qt/FormDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QValidator>

#include "platform/Codepage.h"
#include "platform/qt/Canvas.h"

namespace platform::qt {

namespace {

// Only characters that the game's files can store.
class StorableText : public QValidator {
 public:
  using QValidator::QValidator;
  // Qt refuses a keystroke that makes the text Invalid. Empty text is Acceptable, so Enter still
  // emits returnPressed on an empty box.
  State validate(QString& input, int&) const override {
    for (const QChar c : input)
      if (!IsCp1250Character(c.unicode())) return Invalid;
    return Acceptable;
  }
};

}  // namespace

FormDialog::FormDialog(TForm& form, render::FormPainter& painter, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), form_(form) {
  setWindowTitle(QString::fromStdString(form.Caption()));
  auto* canvas = new Canvas(form, painter, this);
  // Canvas asks for strong focus in its constructor; undone here, or a click on the picture would
  // take the keyboard from the edit box.
  canvas->setFocusPolicy(Qt::NoFocus);
  setFixedSize(form.ClientWidth, form.ClientHeight);

  for (TControl* control : form.Controls()) {
    const QRect bounds(control->Left(), control->Top(), control->Width(), control->Height());
    if (auto* edit = dynamic_cast<TEdit*>(control)) {
      edit_ = new QLineEdit(this);
      edit_->setGeometry(bounds);
      edit_->setFont(render::FormPainter::Font(edit->Font));
      edit_->setMaxLength(int(edit->MaxLength));
      edit_->setValidator(new StorableText(edit_));
      edit_->setText(QString::fromStdString(edit->Text()));
      edit_->selectAll();
      // Connected after setText, so that filling the box does not write the text back into the
      // model.
      connect(edit_, &QLineEdit::textChanged, this,
              [edit](const QString& text) { edit->SetText(text.toStdString()); });
      connect(edit_, &QLineEdit::returnPressed, this, [edit] { edit->KeyPress(U'\r'); });
    } else if (auto* button = dynamic_cast<TBitBtn*>(control)) {
      auto* push = new QPushButton(QString::fromStdString(button->Caption), this);
      push->setGeometry(bounds);
      push->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
      push->setDefault(button->Default);
      push->setAutoDefault(button->Default);
      connect(push, &QPushButton::clicked, this, [button] { button->Press(); });
      push->setFocus();
    }
  }
  // Takes the focus back from a button, whichever of the two came first in the form's list.
  if (edit_) edit_->setFocus();

  if (form.Position == TFormPosition::Designed) {
    move(form.DesignedLeft, form.DesignedTop);
  } else if (mainWindow) {
    const QRect outer = mainWindow->frameGeometry();
    move(outer.center() - QPoint(width() / 2, height() / 2));
  }
}

// Escape closes a window with an OK button; the name entry closes only on Enter.
void FormDialog::reject() {
  // QDialog::reject is not called: the dialog stays open until QtBackend::ModalResultSet calls
  // done() on it.
  if (!edit_) form_.SetModalResult(mrCancel);
}

}  // namespace platform::qt
