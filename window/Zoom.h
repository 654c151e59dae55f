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
// Full screen, where a whole factor leaves much of the screen black: the
// largest picture of the game's shape that fits in size (device pixels), each
// of its pixels a sharp block, the blocks a pixel apart in size at most.
QSize FilledSize(const QSize& size);
// Whether full screen fills the screen until the player says: where 2× does
// not fit, 1× would leave more black than picture.
bool FillsByDefault(const QSize& screen);
