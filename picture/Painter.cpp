#include "picture/Painter.h"

#include <algorithm>

#include "core/board/Geometry.h"
#include "picture/Decode.h"
#include "picture/StripText.h"

namespace {

constexpr std::uint32_t kBackground = 0xFFD7E4F2u;
constexpr std::uint32_t kPanel = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr TRect kStrip{0, 0, layout::kWidth, kStripHeight};

}  // namespace

void Fill(TImage& target, const TRect& area, std::uint32_t colour) {
  const TRect inside = area & target.Rect();
  for (int y = inside.Top; y < inside.Bottom(); ++y)
    std::fill_n(target.Line(y) + inside.Left, inside.Width, colour);
}

void Blit(TImage& target, const TImage& picture, int left, int top, const TRect& clip,
          bool opaque) {
  const TRect inside = TRect{left, top, picture.Width, picture.Height} & clip & target.Rect();
  for (int y = inside.Top; y < inside.Bottom(); ++y) {
    // When the left or top side is cut off, reading starts inside the picture: with left -5 and
    // inside.Left 0 it begins at column 5.
    const std::uint32_t* from = picture.Line(y - top) + (inside.Left - left);
    std::uint32_t* to = target.Line(y) + inside.Left;
    if (opaque) {
      std::copy_n(from, inside.Width, to);
      continue;
    }
    for (int x = 0; x < inside.Width; ++x)
      if (from[x] >> 24) to[x] = from[x];
  }
}

void BlitFaint(TImage& target, const TImage& picture, int left, int top, const TRect& clip,
               std::uint8_t opacity) {
  const TRect inside = TRect{left, top, picture.Width, picture.Height} & clip & target.Rect();
  const std::uint32_t a = opacity, keep = 255u - opacity;
  auto mix = [&](std::uint32_t over, std::uint32_t under, int shift) {
    const std::uint32_t o = (over >> shift) & 0xFFu, u = (under >> shift) & 0xFFu;
    return ((o * a + u * keep + 127u) / 255u) << shift;
  };
  for (int y = inside.Top; y < inside.Bottom(); ++y) {
    const std::uint32_t* from = picture.Line(y - top) + (inside.Left - left);
    std::uint32_t* to = target.Line(y) + inside.Left;
    for (int x = 0; x < inside.Width; ++x)
      if (from[x] >> 24)
        to[x] =
            0xFF000000u | mix(from[x], to[x], 16) | mix(from[x], to[x], 8) | mix(from[x], to[x], 0);
  }
}

const TImage& TPainter::Drawn(const TImage& picture, bool transparent) {
  // The key is the picture's address, not its pixels: a picture must stay in place and unchanged
  // while the painter lives, or an outdated copy is drawn.
  const auto key = std::make_pair(&picture, transparent);
  auto found = drawn_.find(key);
  if (found == drawn_.end()) found = drawn_.emplace(key, DrawnPicture(picture, transparent)).first;
  // A map's entries do not move when others are added, so the reference stays good.
  return found->second;
}

void TPainter::DrawSprite(TImage& target, const TSprite& sprite, const TRect& area) {
  if (sprite.Picture->Null() || !sprite.Bounds.Intersects(area)) return;
  const TImage& image = Drawn(*sprite.Picture, sprite.Transparent);
  const TRect& b = sprite.Bounds;
  // Integer halves truncated towards zero, as the original layout did.
  const int left = sprite.Centered ? b.Left + (b.Width - image.Width) / 2 : b.Left;
  const int top = sprite.Centered ? b.Top + (b.Height - image.Height) / 2 : b.Top;
  if (sprite.Opacity < 255)
    BlitFaint(target, image, left, top, b & area, sprite.Opacity);
  else
    Blit(target, image, left, top, b & area, !sprite.Transparent);
}

void TPainter::Paint(TImage& target, const TScene& scene, const TRect& area) {
  Fill(target, area, kBackground);
  for (const TSprite& sprite : scene.Sprites) DrawSprite(target, sprite, area);
  if (!area.Intersects(kStrip)) return;
  for (int id = 0; id < kPanels; ++id) {
    const TPanel& panel = kStripPanels[id];
    // The frame is filled, not stroked, so that it stays even on a scaled screen.
    if (panel.Framed) Fill(target, panel.Bounds & area, kBlack);
    const TRect box = TextBox(id);
    Fill(target, box & area, kPanel);
    const std::string& text = scene.Texts[std::size_t(id)];
    // A text too wide for its place is drawn smaller, and never past its place.
    if (!text.empty()) DrawStripText(target, text, box, panel.RightAligned, TextArea(id), area);
  }
}

TImage TPainter::Compose(const TScene& scene) {
  TImage image(layout::kWidth, layout::kHeight);
  Paint(image, scene, image.Rect());
  return image;
}

std::vector<std::string> CrampedLabels(const TStripLabels& labels) {
  std::vector<std::string> cramped;
  for (int id : {kHolderLabel, kRecordLabel, kPointsLabel}) {
    // The labels start at kHolderLabel, so the id is shifted to count from 0.
    const std::string& text = labels[std::size_t(id - kHolderLabel)];
    if (FittedSize(text, TextArea(id).Width) < kStripFontSize) cramped.push_back(text);
  }
  return cramped;
}
