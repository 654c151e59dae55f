#pragma once

#include <QRect>
#include <QSize>

// The window shows the game's 600 x 440 picture at a whole factor, each pixel
// as a square block: anything else would blur the pixel art.
constexpr int kMaxZoom = 4;

// The window at factor zoom: the picture and what stands around it (the menu
// bar, the frame).
QSize WindowSizeAt(int zoom, const QSize& around);
bool ZoomFits(int zoom, const QSize& around, const QRect& available);
// The largest factor whose window takes at most 80 % of the available height;
// a first run then opens at a comfortable size on any screen.
int DefaultZoom(const QSize& around, const QRect& available);
// The largest factor whose picture fits in size (at least 1).
int LargestZoomIn(const QSize& size);
