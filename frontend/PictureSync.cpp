#include "frontend/PictureSync.h"

#include "core/game/Game.h"
#include "view/Language.h"

TPictureSync::TPictureSync() : picture_(layout::kWidth, layout::kHeight) {}

const std::vector<TRect>& TPictureSync::Update(const TGame& game, const TPictures& pictures,
                                               const std::optional<TGhostStand>& ghost) {
  const TStripLabels labels = StripLabels();
  TFrame frame = FrameOf(game, labels, ghost);
  changed_ = frame_ ? Changed(*frame_, frame) : std::vector<TRect>{picture_.Rect()};
  frame_ = std::move(frame);
  if (changed_.empty()) return changed_;
  const TScene scene = SceneOf(game, pictures, labels, ghost);
  for (const TRect& area : changed_) painter_.Paint(picture_, scene, area);
  return changed_;
}

const std::vector<TRect>& TPictureSync::Redraw(const TGame& game, const TPictures& pictures,
                                               const std::optional<TGhostStand>& ghost) {
  frame_.reset();
  return Update(game, pictures, ghost);
}
