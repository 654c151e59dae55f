/*
 * Edits a copy of the key bindings and leaves the caller's own untouched. A click on a control's
 * button sets listening_, the event filter hands the next key press to Take, and Take either
 * stores the key or shows why RefuseKey turned it down. A preset button replaces the whole copy
 * through Use. These steps end in ShowKeys, which writes the button texts anew from keys_ and
 * listening_. The caller reads Keys() once the dialog has been accepted.
 */
#include "window/KeysDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/text/Texts.h"
#include "window/KeyMap.h"
#include "window/QtLanguage.h"

namespace {

std::string Named(TKey key) { return KeyLabel(key).toStdString(); }

TText RefusalText(const TKeyRefusal& refusal, TKey key) {
  switch (refusal.Why) {
    case TKeyRefusal::Taken:
      return TText(texts::kKeyTaken, {Named(key), ControlName(refusal.Other)});
    case TKeyRefusal::MenuKey:
      // The caption comes with the & that marks its menu letter; without remove the player would
      // read it in the sentence.
      return TText(texts::kKeyOfMenu, {Named(key), QTr(refusal.Caption).remove('&').toStdString()});
    case TKeyRefusal::NoKey:
      break;
  }
  return TText(texts::kKeyNotAlone, {Named(key)});
}

}  // namespace

TKeysDialog::TKeysDialog(const TKeyBindings& keys, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      keys_(keys) {
  setWindowTitle(QTr(texts::kKeysTitle));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QTr(texts::kKeysHint), this));
  auto* grid = new QGridLayout;
  for (TControl control : kAllControls) {
    // The control's number serves as grid row and as index into buttons_, so it must stay below
    // kControls.
    const int row = int(control);
    grid->addWidget(new QLabel(QTr(ControlName(control)), this), row, 0);
    QPushButton*& button = buttons_[std::size_t(control)];
    button = new QPushButton(this);
    // Push buttons in a dialog are auto-default, and Enter would press the focused one instead of
    // the dialog's default button.
    button->setAutoDefault(false);
    button->setMinimumWidth(120);
    connect(button, &QPushButton::clicked, this, [this, control] { Listen(control); });
    grid->addWidget(button, row, 1);
  }
  layout->addLayout(grid);
  auto* presets = new QHBoxLayout;
  arrows_ = new QPushButton(QTr(texts::kKeysArrows), this);
  wasd_ = new QPushButton(QTr(texts::kKeysWasd), this);
  for (QPushButton* preset : {arrows_, wasd_}) {
    preset->setAutoDefault(false);
    presets->addWidget(preset);
  }
  connect(arrows_, &QPushButton::clicked, this, [this] { Use(TKeyBindings::Arrows()); });
  connect(wasd_, &QPushButton::clicked, this, [this] { Use(TKeyBindings::Wasd()); });
  presets->addStretch();
  layout->addLayout(presets);
  refusal_ = new QLabel(this);
  refusal_->setWordWrap(true);
  refusal_->setStyleSheet("color: #b00000;");
  layout->addWidget(refusal_);
  auto* answers = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(answers, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(answers, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(answers);
  // The dialog follows its layout's size hint, so it resizes when the refusal text comes or goes.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // The key a control waits for reaches it before any button or short cut
  // of the dialog's: Tab, Enter and Esc included.
  installEventFilter(this);
  // Runs after the whole layout is built: a widget added later would keep its keys from the
  // filter.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  ShowKeys();
}

void TKeysDialog::Listen(TControl control) {
  listening_ = control;
  refusal_->clear();
  ShowKeys();
}

void TKeysDialog::Take(TKey key) {
  // Needs a control that listens; eventFilter makes sure of it. The value is copied out before the
  // reset, as ShowKeys must find nobody listening.
  const TControl control = *listening_;
  listening_.reset();
  // The key is judged against the edited copy, so changes not yet confirmed with OK count too.
  if (const auto refusal = RefuseKey(keys_, control, key)) {
    refusal_->setText(QShown(RefusalText(*refusal, key)));
  } else {
    keys_[control] = key;
    refusal_->clear();
  }
  ShowKeys();
}

void TKeysDialog::Use(const TKeyBindings& keys) {
  keys_ = keys;
  listening_.reset();
  refusal_->clear();
  ShowKeys();
}

void TKeysDialog::ShowKeys() {
  // An empty listening_ equals no control, so then each button shows its key.
  for (TControl control : kAllControls)
    KeyButton(control)->setText(listening_ == control ? QTr(texts::kKeysListening)
                                                      : KeyLabel(keys_[control]));
}

bool TKeysDialog::eventFilter(QObject* watched, QEvent* event) {
  if (!listening_) return QDialog::eventFilter(watched, event);
  // Accepting the override tells Qt that the key is wanted as an ordinary press; otherwise a
  // matching short cut would take it and no KeyPress would follow.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // Repeats of a key still held down are swallowed without ending the wait.
  if (!key->isAutoRepeat()) Take(VirtualKey(*key));
  return true;
}
