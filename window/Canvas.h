#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "app/KeyBindings.h"
#include "core/game/Game.h"
#include "frontend/PictureSync.h"
#include "picture/Pictures.h"
#include "session/replay/GhostTrack.h"
#include "window/WallTime.h"

// The main window's client area: draws the game and gives it the keys and the
// clicks. The picture is composed at 600 x 440, as the runner's, and shown at a
// whole factor with every pixel a square block, so that each zoom shows the
// same pixels; in full screen it may fill the screen, each pixel still a sharp
// block of one colour.
class TCanvas : public QWidget {
 public:
  TCanvas(TGame& game, const TPictures& pictures, QWidget* parent);

  // Draws what changed since the last sync: at once, or with the next paint.
  void Sync(bool now);
  // Draws the whole picture again: its pictures themselves have changed.
  void Redraw();
  // Draws another game (a replay's) in place of the window's own, until given
  // nullptr; what differs is drawn with the next sync.
  void ShowGame(const TGame* game) { other_ = game; }
  // The ghost raced in the window's own game, from source (the world table's
  // best or the player's own), taken again whenever the table's best changes;
  // none with no source.
  void RaceGhost(std::function<std::optional<TGhostTrack>()> source);
  // The source has something new: the track is taken again, the level's time kept.
  void RetakeGhost() { ghost_.Retake(); }
  // The player's keys, which the canvas's keys stand for.
  void SetKeys(const TKeyBindings& keys) { keys_ = keys; }
  // Called after every key and click the game handled.
  std::function<void()> Handled;
  // The game time of an input that comes now; the wall clock unless the window says.
  std::function<std::int64_t()> InputTime = WallTimeNow;
  // Called once, when the first picture has been painted and handed to the
  // window system.
  std::function<void()> FirstPainted;

  // factor > 0: the canvas is the picture at that factor. 0: the canvas takes
  // any size, and the picture, as large as fits, stands in the middle of its
  // room on black (full screen).
  void SetZoom(int factor);
  // Full screen: the largest picture that fits rather than the largest whole factor.
  void SetFill(bool fill);
  // Full screen: where the picture is centred, in the canvas's coordinates;
  // the whole canvas if none. The window's own keeps the picture where it is
  // when the menu bar comes over it.
  std::function<QRect()> Room;
  // The whole factor shown now, 0 for a size between two; and where the picture stands.
  int Zoom() const { return factor_; }
  QRect PictureRect() const;
  // The picture has a new place or size.
  std::function<void()> Placed;
  // The tool tip at a point of the widget: the record holder's panel says what it is.
  QString TipAt(const QPointF& point) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;
  // Tab is a key like any other, for the hero.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  // The game's own pixel under a point of the widget, whatever the zoom.
  QPoint PixelAt(const QPointF& point) const;
  void Place();
  const TGame& Drawn() const { return other_ ? *other_ : game_; }
  // Blows the rectangle of the picture up into the shown picture.
  void Enlarge(const TRect& area);
  // Where a rectangle of the picture is shown, in the canvas's pixels.
  QRect OnScreen(const TRect& area) const;
  const QImage& Shown() const;
  // Where the ghost stands in the picture now: never in a replay being watched.
  std::optional<TGhostStand> Ghost();

  TGame& game_;
  const TGame* other_ = nullptr;
  const TPictures& pictures_;
  TPictureSync sync_;
  std::function<std::optional<TGhostTrack>()> ghostSource_;
  TGhostOfBest ghost_;
  // The ghost moves while the game itself waits (its get-ready wait, a pause).
  QTimer ghostFrames_;
  QImage wrapped_;  // sync_'s picture as Qt sees it, sharing its pixels
  QImage shown_;    // the picture in device pixels, each of its pixels a block; null at 1x
  int fixed_ = 1;   // the factor asked for, 0 for the largest that fits
  bool fill_ = false;
  int factor_ = 1;
  double placedAt_ = 1;  // the screen's ratio the picture was placed for
  // Where each of the picture's columns and rows begins in the shown picture
  // (device pixels), one more for its end: a pixel's block lies between two.
  std::vector<int> columns_, rows_;
  QPoint origin_;
  QSizeF size_;                    // the shown picture in the canvas's pixels
  std::optional<QPoint> pressed_;  // the picture's pixel a click began at
  TKeyBindings keys_ = TKeyBindings::Arrows();
};
