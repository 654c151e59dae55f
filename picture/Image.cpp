/*
 * Cuts two rectangles down to the part they share: {0, 0, 4, 4} and {2, 2, 4, 4} give {2, 2, 2,
 * 2}.
 */
#include "picture/Image.h"

#include <algorithm>

TRect TRect::operator&(const TRect& other) const {
  const int left = std::max(Left, other.Left), top = std::max(Top, other.Top);
  const int right = std::min(Right(), other.Right()), bottom = std::min(Bottom(), other.Bottom());
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}
