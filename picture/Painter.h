#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "picture/Image.h"
#include "picture/Scene.h"

// Draws a scene into a 600 x 440 picture in memory. The window, the runner's
// shots and the editor's pictures all come from here, so they show the same
// pixels.
class TPainter {
 public:
  // Draws what lies in area, leaving the rest of target as it was.
  void Paint(TImage& target, const TScene& scene, const TRect& area);
  TImage Compose(const TScene& scene);
  // A picture as drawn (DrawnPicture), made once.
  const TImage& Drawn(const TImage& picture, bool transparent);

 private:
  void DrawSprite(TImage& target, const TSprite& sprite, const TRect& area);

  std::map<std::pair<const TImage*, bool>, TImage> drawn_;
};

// Copies picture with its top-left corner at (left, top), skipping its
// see-through pixels unless it is opaque, never past clip.
void Blit(TImage& target, const TImage& picture, int left, int top, const TRect& clip, bool opaque);
// The same with a see-through picture's pixels mixed with what lies beneath,
// opacity out of 255.
void BlitFaint(TImage& target, const TImage& picture, int left, int top, const TRect& clip,
               std::uint8_t opacity);
void Fill(TImage& target, const TRect& area, std::uint32_t colour);

// The strip's labels that are too wide for their place: they would be drawn
// smaller than the strip's font.
std::vector<std::string> CrampedLabels(const TStripLabels& labels);
