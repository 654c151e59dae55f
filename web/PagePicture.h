#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "picture/Painter.h"
#include "picture/Scene.h"

// The picture on the page's canvas, kept as the canvas's own R, G, B, A bytes
// so that the page hands them over as they are, and drawn again only where the
// game looks different, as the window's canvas is.
class PagePicture {
 public:
  PagePicture();
  // Brings the picture up to the game: the areas drawn again, the whole the
  // first time; none when nothing changed.
  const std::vector<TRect>& Update(const TGame& game, const TPictures& pictures);
  const std::uint8_t* Bytes() const { return bytes_.get(); }

 private:
  TPainter painter_;
  TImage picture_;
  std::optional<TFrame> frame_;
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::vector<TRect> changed_;
};
