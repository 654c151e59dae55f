#pragma once

#include <optional>
#include <vector>

#include "picture/Image.h"
#include "picture/Painter.h"
#include "picture/Scene.h"

// The game's picture, 600 x 440, kept up to a game: each look draws again
// only the areas where the game looks different, so that a host puts just
// those on its screen.
class TPictureSync {
 public:
  TPictureSync();
  // The areas drawn again, the whole at the first look; none when nothing
  // changed. A ghost, when the player races one, is drawn with the game.
  const std::vector<TRect>& Update(const TGame& game, const TPictures& pictures,
                                   const std::optional<TGhostStand>& ghost = std::nullopt);
  // Draws the whole again: the pictures themselves (the language's plate) changed.
  const std::vector<TRect>& Redraw(const TGame& game, const TPictures& pictures,
                                   const std::optional<TGhostStand>& ghost = std::nullopt);
  // Its pixels stay where they are for the picture's life.
  const TImage& Picture() const { return picture_; }

 private:
  TPainter painter_;
  TImage picture_;
  std::optional<TFrame> frame_;
  std::vector<TRect> changed_;
};
