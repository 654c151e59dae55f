#pragma once

#include <QWidget>
#include <functional>

#include "view/GamePainter.h"

class TGame;

// The main window's client area: draws the game and gives it the keys and the
// clicks.
class TCanvas : public QWidget {
 public:
  TCanvas(TGame& game, const TPictures& pictures, QWidget* parent);

  // Draws what changed since the last sync: at once, or with the next paint.
  void Sync(bool now);
  // Called after every key and click the game handled.
  std::function<void()> Handled;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Tab is a key like any other, for the hero.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  // What a click at point hits: the hero, a robot, a board cell; kNothing for
  // the status strip and the game-over plate.
  int ThingAt(const QPoint& point) const;
  static constexpr int kNothing = -1;

  TGame& game_;
  TGamePainter painter_;
  TFrame frame_;
  int pressed_ = kNothing;
};
