#pragma once

#include <QMainWindow>
#include <map>
#include <string>

class QAction;
class TCanvas;
class TGame;
class TPictures;
class TWindowEvents;
struct TMenuItem;

// The game's main window: the menu bar built from the game's menu, and the
// canvas. Its size is fixed.
class TMainWindow : public QMainWindow {
 public:
  TMainWindow(TGame& game, const TPictures& pictures, TWindowEvents& events);
  ~TMainWindow() override;

  TCanvas* Canvas() const { return canvas_; }
  // The action of a menu item by its name; a submenu's is the one that opens it.
  QAction* Action(const std::string& name) const;

  // After a command, a key, a click or a tick: the menu follows the game and
  // the canvas draws what changed.
  void Refresh();
  // The canvas draws what changed at once.
  void PaintNow();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Run(const TMenuItem& item);

  TGame& game_;
  TWindowEvents& events_;
  TCanvas* canvas_;
  std::map<std::string, QAction*> actions_;
};
