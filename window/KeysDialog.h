#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "app/KeyBindings.h"

class QLabel;
class QPushButton;

// Nastavení → Klávesy: a button for each control shows its key; a click on it
// waits for the key to put there. A key the rules refuse is named with why,
// and the control keeps its key.
class TKeysDialog : public QDialog {
  Q_OBJECT

 public:
  TKeysDialog(const TKeyBindings& keys, QWidget* parent);
  const TKeyBindings& Keys() const { return keys_; }
  QPushButton* KeyButton(TControl control) const { return buttons_[std::size_t(control)]; }
  QPushButton* ArrowsButton() const { return arrows_; }
  QPushButton* WasdButton() const { return wasd_; }
  // Why the last key was refused; empty when it was taken.
  QLabel* Refusal() const { return refusal_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Listen(TControl control);
  void Take(TKey key);
  void Use(const TKeyBindings& keys);
  void ShowKeys();

  TKeyBindings keys_;
  std::optional<TControl> listening_;
  std::array<QPushButton*, kControls> buttons_{};
  QPushButton* arrows_;
  QPushButton* wasd_;
  QLabel* refusal_;
};
