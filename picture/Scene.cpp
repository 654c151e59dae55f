#include "picture/Scene.h"

#include <algorithm>

#include "core/game/Game.h"

namespace {

constexpr int kLifeIconSize = 21;
constexpr TRect kStrip{0, 0, layout::kWidth, kStripHeight};

// The labels follow the values in TPanelId, so subtracting kHolderLabel gives the index into
// labels: kPointsLabel is 5 and kHolderLabel 3, hence labels[2].
std::string PanelText(const TGame& game, const TStripLabels& labels, int panel) {
  switch (panel) {
    case kHiScore:
      return game.Table.HiScore;
    case kPoints:
      return std::to_string(game.Hero.Score);
    case kHiScorer:
      return game.Table.HiScorer;
    default:
      return labels[std::size_t(panel - kHolderLabel)];
  }
}

TRect CreatureBounds(const TPotvora& creature) {
  return {creature.Left, creature.Top, kCellSize, kCellSize};
}

TRect GhostBounds(const TGhostStand& ghost) {
  return {ghost.Left, ghost.Top, kCellSize, kCellSize};
}

TRect CellBounds(int row, int col) { return {CellLeft(col), CellTop(row), kCellSize, kCellSize}; }

}  // namespace

const TPanel kStripPanels[kPanels] = {
    {{128, 6, 113, 25}, true, true},  {{318, 6, 91, 25}, true, true},
    {{6, 6, 115, 25}, true, false},   {{95, 7, 25, 23}, false, false},
    {{129, 7, 64, 23}, false, false}, {{319, 7, 42, 23}, false, false}};

// Icons count from 1. The score panel ends at 318 + 91 = 409, so icon 1 stands at 429 and icon 4
// at 429 + 3 * 21 = 492.
TRect layout::LifeIcon(int icon) {
  const TRect& points = kStripPanels[kPoints].Bounds;
  return {points.Right() + 20 + (icon - 1) * kLifeIconSize, 8, kLifeIconSize, kLifeIconSize};
}

TRect TextBox(int panel) {
  TRect box = kStripPanels[panel].Bounds;
  if (kStripPanels[panel].Framed) box = {box.Left + 1, box.Top + 1, box.Width - 2, box.Height - 2};
  return box;
}

// Only panels with a higher number lie on top, so the search starts after this one. The high
// score's box runs from 129 to 240 and the record label covers it up to 193, which leaves 47
// pixels. The left-aligned high scorer's box starts at 7 and is cut at the holder label's 95,
// which leaves 88.
TRect TextArea(int panel) {
  TRect area = TextBox(panel);
  for (int other = panel + 1; other < kPanels; ++other) {
    const TRect& cover = kStripPanels[other].Bounds;
    if (!cover.Intersects(area)) continue;
    // Taken before Left moves, since moving Left alone would shift the right edge too.
    const int right = area.Right();
    if (kStripPanels[panel].RightAligned) {
      area.Left = std::max(area.Left, cover.Right());
      area.Width = right - area.Left;
    } else {
      area.Width = std::min(right, cover.Left) - area.Left;
    }
  }
  return area;
}

TScene SceneOf(const TGame& game, const TPictures& pictures, const TStripLabels& labels,
               const std::optional<TGhostStand>& ghost) {
  TScene scene;
  if (game.NewRecordShown)
    scene.Sprites.push_back({&pictures.NewRecord, layout::kNewRecord, true, true});
  for (int icon = 1; icon <= 4; ++icon)
    if (game.LifeIconShown(icon))
      scene.Sprites.push_back({&pictures.Life, layout::LifeIcon(icon), true, false});
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      const TPole& cell = game.World.Cells[row][col];
      if (cell.HasPicture && cell.Tile >= 0 && cell.Tile < kTileCount)
        scene.Sprites.push_back({&pictures.Tiles[cell.Tile], CellBounds(row, col), false, false});
    }
  if (ghost)
    scene.Sprites.push_back(
        {&pictures.Of(ghost->Picture), GhostBounds(*ghost), true, false, kGhostOpacity});
  for (int n = 1; n <= 4; ++n) {
    const TRobot& robot = game.Roboti.Robots[n];
    scene.Sprites.push_back(
        {&pictures.Of(robot.Picture), CreatureBounds(robot), robot.Transparent, false});
  }
  scene.Sprites.push_back(
      {&pictures.Of(game.Hero.Picture), CreatureBounds(game.Hero), game.Hero.Transparent, false});
  if (game.GameOverShown)
    scene.Sprites.push_back({&pictures.GameOver(), layout::kGameOver, false, true});
  for (int panel = 0; panel < kPanels; ++panel)
    scene.Texts[std::size_t(panel)] = PanelText(game, labels, panel);
  return scene;
}

TFrame FrameOf(const TGame& game, const TStripLabels& labels,
               const std::optional<TGhostStand>& ghost) {
  TFrame frame;
  auto sprite = [](const TPotvora& c) {
    return TFrame::Sprite{CreatureBounds(c), c.Picture, c.Transparent};
  };
  for (int n = 1; n <= 4; ++n) frame.Creatures.push_back(sprite(game.Roboti.Robots[n]));
  frame.Creatures.push_back(sprite(game.Hero));
  frame.Creatures.push_back(ghost ? TFrame::Sprite{GhostBounds(*ghost), ghost->Picture, true}
                                  : TFrame::Sprite{{}, {}, true});
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      const TPole& cell = game.World.Cells[row][col];
      frame.Tiles.push_back(cell.HasPicture ? cell.Tile : -1);
    }
  // The labels too: they change with the language.
  for (int panel = 0; panel < kPanels; ++panel)
    frame.Texts.push_back(PanelText(game, labels, panel));
  for (int icon = 1; icon <= 4; ++icon) frame.Shown.push_back(game.LifeIconShown(icon));
  frame.Shown.push_back(game.NewRecordShown);
  frame.Shown.push_back(game.GameOverShown);
  return frame;
}

// Lists of different lengths cannot be matched item by item, so the whole picture is returned.
// Comparing with a default-constructed TFrame therefore redraws everything.
std::vector<TRect> Changed(const TFrame& before, const TFrame& after) {
  if (before.Creatures.size() != after.Creatures.size() ||
      before.Tiles.size() != after.Tiles.size() || before.Shown.size() != after.Shown.size())
    return {layout::kPicture};
  std::vector<TRect> changed;
  for (std::size_t i = 0; i < after.Creatures.size(); ++i)
    if (!(before.Creatures[i] == after.Creatures[i])) {
      // The old place has to be drawn again to wipe the creature out, the new one to show it. A
      // change of picture alone gives the same rectangle twice.
      changed.push_back(before.Creatures[i].Bounds);
      changed.push_back(after.Creatures[i].Bounds);
    }
  // Undoes FrameOf's row-by-row order: k = 0 is row 1, column 1, and k = kCols is row 2, column 1.
  for (std::size_t k = 0; k < after.Tiles.size(); ++k)
    if (before.Tiles[k] != after.Tiles[k])
      changed.push_back(CellBounds(int(k) / kCols + 1, int(k) % kCols + 1));
  // The plate has its own area on the board. The flags before it belong to the strip, which is
  // redrawn whole when one of them or a text differs.
  const std::size_t plate = after.Shown.size() - 1;
  if (before.Texts != after.Texts ||
      !std::equal(before.Shown.begin(), before.Shown.begin() + long(plate), after.Shown.begin()))
    changed.push_back(kStrip);
  if (before.Shown[plate] != after.Shown[plate]) changed.push_back(layout::kGameOver);
  // Pieces off the picture (a creature stepping out) are not drawn.
  for (TRect& area : changed) area = area & layout::kPicture;
  std::erase_if(changed, [](const TRect& area) { return area.Empty(); });
  return changed;
}
