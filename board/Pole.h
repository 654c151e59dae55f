#pragma once

#include <cstdint>

#include "platform/Controls.h"

// One board cell: a picture on the main window that also holds the cell's state.
class TPole : public platform::TImage {
 public:
  using TImage::TImage;

  bool Passable = false;
  bool Empty = false;  // a floor cell without a dot
  std::int32_t Tile = 0;
};
