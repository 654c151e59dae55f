#pragma once

#include <cstdint>

// One board cell.
struct TPole {
  bool Passable = true;   // creatures may enter it: floor
  bool Empty = false;     // a floor cell without a dot; means nothing for a wall
  std::int32_t Tile = 0;  // the tile picture it shows, 0 to 10
  // A cell that no map has reached yet shows no tile but the window behind it.
  bool HasPicture = false;

  void SetTile(std::int32_t tile) {
    Tile = tile;
    HasPicture = true;
  }
};
