#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <filesystem>
#include <map>
#include <string>

#include "core/creatures/Picture.h"

class TGame;

namespace test {

// The pictures as Qt decodes them.
struct TQtPictures {
  explicit TQtPictures(const std::filesystem::path& exeDir);
  const QImage& Of(const TPicture& picture) const;
  QImage Life, NewRecord, GameOver;
  QImage Tiles[11];
  QImage Walk[5][5], Dead[5], Robot[5], None;
};

// The game's painter as it was with Qt's QPainter and the machine's fonts,
// kept to show that the painter without Qt draws the same pixels.
class TQtGamePainter {
 public:
  explicit TQtGamePainter(const TQtPictures& pictures) : pictures_(pictures) {}

  void Paint(QPainter& painter, const TGame& game, const QRect& area);
  QImage Compose(const TGame& game);

 private:
  const QImage& Drawn(const QImage& picture, bool transparent);
  void PaintPicture(QPainter& painter, const QImage& picture, bool transparent, const QRect& bounds,
                    bool centered);
  void PaintStrip(QPainter& painter, const TGame& game);

  const TQtPictures& pictures_;
  std::map<std::pair<qint64, bool>, QImage> drawn_;
};

}  // namespace test
