#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <map>
#include <string>
#include <vector>

#include "view/Pictures.h"

class TGame;

// Where things stand in the main window's 600 x 440 client area.
namespace layout {
constexpr int kWidth = 600, kHeight = 440;
const QRect kNewRecord(264, 8, 33, 25);
const QRect kGameOver(200, 195, 201, 49);
// The life icons follow the score panel.
QRect LifeIcon(int icon);
}  // namespace layout

// What one frame of the main window shows, as far as it changes in play:
// enough to tell what to draw again.
struct TFrame {
  struct Sprite {
    QRect Bounds;
    TPicture Picture;
    bool Transparent = true;
    bool operator==(const Sprite&) const = default;
  };
  std::vector<Sprite> Creatures;   // robots 1 to 4, then the hero
  std::vector<int> Tiles;          // each cell's tile, -1 for none yet
  std::vector<std::string> Texts;  // the status strip's values and labels
  std::vector<bool> Shown;         // life icons 1 to 4, the badge, the game-over plate
};

// Draws the main window's client area from the game: the status strip, the
// board, the creatures. The real window and the runner's pictures both draw
// through it, so they show the same pixels.
class TGamePainter {
 public:
  explicit TGamePainter(const TPictures& pictures) : pictures_(pictures) {}

  void Paint(QPainter& painter, const TGame& game, const QRect& area);
  QImage Compose(const TGame& game);

  static TFrame FrameOf(const TGame& game);
  // The parts of the window that differ between two frames.
  static QRegion Changed(const TFrame& before, const TFrame& after);

  // The status strip's labels that are too wide for their place, in the
  // language set now: they would be drawn smaller than the strip's font.
  static std::vector<std::string> CrampedLabels(const TGame& game);

  // The game's face: Liberation Sans (or Mono) at a pixel height.
  static QFont Font(int pixelHeight, bool bold, bool fixedPitch = false);
  // A picture as drawn, cached.
  const QImage& Drawn(const QImage& picture, bool transparent);

 private:
  void PaintPicture(QPainter& painter, const QImage& picture, bool transparent, const QRect& bounds,
                    bool centered);
  void PaintStrip(QPainter& painter, const TGame& game);

  const TPictures& pictures_;
  std::map<std::pair<qint64, bool>, QImage> drawn_;
};
