#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "frontend/PictureSync.h"

// The picture on the page's canvas, kept as the canvas's own R, G, B, A bytes
// so that the page hands them over as they are, and drawn again only where the
// game looks different, as the window's canvas is.
class PagePicture {
 public:
  PagePicture();
  // Brings the picture up to the game: the areas drawn again, the whole the
  // first time; none when nothing changed. A ghost raced is drawn with the game.
  const std::vector<TRect>& Update(const TGame& game, const TPictures& pictures,
                                   const std::optional<TGhostStand>& ghost = std::nullopt);
  const std::uint8_t* Bytes() const { return bytes_.get(); }

 private:
  TPictureSync sync_;
  std::unique_ptr<std::uint8_t[]> bytes_;
};
