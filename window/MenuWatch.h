#pragma once

#include <QObject>
#include <functional>

class QMenuBar;

// Tells when the menu bar is open: one of its menus (or their submenus) shows,
// or the bar holds the keyboard after Alt. Going from one menu to the next is
// no close; the bar keeps the keys meanwhile.
class TMenuWatch : public QObject {
 public:
  TMenuWatch(QMenuBar* bar, std::function<void(bool open)> changed);
  bool Open() const { return open_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Update();

  QMenuBar* bar_;
  std::function<void(bool)> changed_;
  bool open_ = false;
};
