#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "picture/Image.h"

// A picture file's pixels (a Windows bitmap, PNG, JPEG or GIF), opaque where the
// file has no alpha; nullopt when the bytes hold no picture. A bitmap must be
// whole (IsWholeBitmap) before it is decoded.
std::optional<TImage> DecodePicture(const std::vector<std::uint8_t>& bytes);

// The picture as it is drawn: opaque, or with the colour of its bottom-left
// pixel see-through (alpha 0); a file's own alpha is ignored.
TImage DrawnPicture(const TImage& picture, bool transparent);
