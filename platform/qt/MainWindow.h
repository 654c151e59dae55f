#pragma once

#include <QAction>
#include <QMainWindow>
#include <map>

#include "platform/Form.h"
#include "platform/Menu.h"
#include "platform/qt/Canvas.h"

namespace platform::qt {

// The main form in a real window: its menu on a native menu bar, its client area
// on a canvas of fixed size.
class MainWindow : public QMainWindow {
 public:
  MainWindow(TForm& form, render::FormPainter& painter);

  Canvas* canvas() const { return canvas_; }
  void UpdateItem(TMenuItem& item);
  void UpdateForm();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void AddItems(QMenu* menu, TMenuItem& parent);
  TForm& form_;
  Canvas* canvas_;
  std::map<TMenuItem*, QAction*> actions_;
};

// The text of a menu item: its caption, and its short cut after a tab so that
// the menu shows it; the short cut itself is handled by the form, not by Qt.
QString MenuText(const TMenuItem& item);
QString ShortCutText(TShortCut shortCut);

}  // namespace platform::qt
