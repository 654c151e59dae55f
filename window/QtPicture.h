#pragma once

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QRect>
#include <map>
#include <utility>

#include "picture/Image.h"

class TPictures;

// The game's pictures as Qt's, for the window's widgets.
QImage ToQImage(const TImage& image);
inline QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width, r.Height); }

// Pictures as drawn (DrawnPicture), each made once.
class TQtDrawn {
 public:
  const QImage& Drawn(const TImage& picture, bool transparent);

 private:
  std::map<std::pair<const TImage*, bool>, QImage> drawn_;
};

// The game's icon for its windows, from the small and large icon pictures
// that are there; a null icon when neither is.
QIcon GameIcon(const TPictures& pictures);

// The game's face in the dialogs: Liberation Sans (or Mono) at a pixel height.
QFont GameFont(int pixelHeight, bool bold, bool fixedPitch = false);
