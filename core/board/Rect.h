/*
 * Tests pixel rectangles for points and overlaps; because the far edges are exclusive, rectangles
 * that merely touch share nothing.
 */
#pragma once

#include <algorithm>

// A rectangle of pixels. Right() and Bottom() are one past its last column and row.
struct TRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;

  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  bool Empty() const { return Width <= 0 || Height <= 0; }
  bool Contains(int x, int y) const { return x >= Left && x < Right() && y >= Top && y < Bottom(); }
  bool Intersects(const TRect& other) const { return !(*this & other).Empty(); }
  TRect operator&(const TRect& other) const {
    const int left = std::max(Left, other.Left), top = std::max(Top, other.Top);
    const int right = std::min(Right(), other.Right()), bottom = std::min(Bottom(), other.Bottom());
    // Columns 0 to 9 against 10 to 19 give left 10 and right 10: the default empty rectangle, not
    // a negative size.
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
  }
  bool operator==(const TRect&) const = default;
};
