#include "web/PagePicture.h"

PagePicture::PagePicture()
    // Not zeroed: the first update writes every byte before the page sees any.
    : bytes_(new std::uint8_t[std::size_t(layout::kWidth) * layout::kHeight * 4]) {}

const std::vector<TRect>& PagePicture::Update(const TGame& game, const TPictures& pictures,
                                              const std::optional<TGhostStand>& ghost) {
  const std::vector<TRect>& changed = sync_.Update(game, pictures, ghost);
  for (const TRect& area : changed)
    for (int y = area.Top; y < area.Bottom(); ++y) {
      const std::uint32_t* from = sync_.Picture().Line(y) + area.Left;
      std::uint8_t* to = bytes_.get() + (std::size_t(y) * layout::kWidth + area.Left) * 4;
      for (int x = 0; x < area.Width; ++x, to += 4) {
        to[0] = std::uint8_t(from[x] >> 16);
        to[1] = std::uint8_t(from[x] >> 8);
        to[2] = std::uint8_t(from[x]);
        to[3] = 0xFF;
      }
    }
  return changed;
}
