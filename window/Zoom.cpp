#include "window/Zoom.h"

#include <algorithm>

#include "picture/Scene.h"

QSize WindowSizeAt(int zoom, const QSize& around) {
  return QSize(layout::kWidth, layout::kHeight) * zoom + around;
}

bool ZoomFits(int zoom, const QSize& around, const QRect& available) {
  const QSize size = WindowSizeAt(zoom, around);
  return size.width() <= available.width() && size.height() <= available.height();
}

int DefaultZoom(const QSize& around, const QRect& available) {
  int zoom = 1;
  // With nothing around, zoom 2 needs 1100 available rows: 880 * 5 = 1100 * 4.
  while (zoom < kMaxZoom && ZoomFits(zoom + 1, around, available) &&
         WindowSizeAt(zoom + 1, around).height() * 5 <= available.height() * 4)
    ++zoom;
  return zoom;
}

int LargestZoomIn(const QSize& size) {
  return std::max(1, std::min(size.width() / layout::kWidth, size.height() / layout::kHeight));
}

QSize FilledSize(const QSize& size) {
  const QSize picture(layout::kWidth, layout::kHeight);
  if (size.width() * picture.height() <= size.height() * picture.width())
    return {size.width(), std::max(1, size.width() * picture.height() / picture.width())};
  return {std::max(1, size.height() * picture.width() / picture.height()), size.height()};
}

bool FillsByDefault(const QSize& screen) { return LargestZoomIn(screen) < 2; }
