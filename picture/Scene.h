#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/board/Geometry.h"
#include "core/creatures/Picture.h"
#include "picture/Image.h"
#include "picture/Pictures.h"

class TGame;

// Where things stand in the main window's 600 x 440 client area.
namespace layout {
constexpr int kWidth = kPictureWidth, kHeight = kPictureHeight;
constexpr TRect kPicture{0, 0, kWidth, kHeight};
constexpr TRect kNewRecord{264, 8, 33, 25};
constexpr TRect kGameOver = kGameOverPlate;
// The life icons follow the score panel.
TRect LifeIcon(int icon);
}  // namespace layout

// The status strip: the value panels first, the labels on top of them, inside
// their frames.
enum TPanelId { kHiScore, kPoints, kHiScorer, kHolderLabel, kRecordLabel, kPointsLabel, kPanels };
struct TPanel {
  TRect Bounds;
  bool Framed;
  bool RightAligned;
};
extern const TPanel kStripPanels[kPanels];
// What a panel's text is aligned in: inside its frame, or the bounds of an
// unframed panel.
TRect TextBox(int panel);
// Where its text may stand: the box clear of the panels that lie on top of it.
TRect TextArea(int panel);

// The labels in the language set now: holder, record, points.
using TStripLabels = std::array<std::string, 3>;

// One picture of the frame, drawn into Bounds (centred in it when Centered)
// and never past them.
struct TSprite {
  const TImage* Picture;
  TRect Bounds;
  bool Transparent;
  bool Centered;
  // 255 draws it as it is; less lets the board show through (the ghost).
  std::uint8_t Opacity = 255;
};

// Where a ghost's hero stands: another game's hero at the same time since
// the level began, drawn faintly over the board under the live creatures.
struct TGhostStand {
  int Left = 0, Top = 0;
  TPicture Picture;
  bool operator==(const TGhostStand&) const = default;
};
inline constexpr std::uint8_t kGhostOpacity = 110;

// What the main window shows, in the order it is drawn: the pictures bottom
// first (the badge, the life icons, the board, robots 1 to 4, the hero, the
// game-over plate), then the strip's panels with their texts. A ghost, when
// given, is drawn after the board and before the robots; the runner gives none.
struct TScene {
  std::vector<TSprite> Sprites;
  std::array<std::string, kPanels> Texts;
};
TScene SceneOf(const TGame& game, const TPictures& pictures, const TStripLabels& labels,
               const std::optional<TGhostStand>& ghost = std::nullopt);

// What one frame shows, as far as it changes in play: enough to tell what to
// draw again.
struct TFrame {
  struct Sprite {
    TRect Bounds;
    TPicture Picture;
    bool Transparent = true;
    bool operator==(const Sprite&) const = default;
  };
  std::vector<Sprite> Creatures;   // robots 1 to 4, the hero, the ghost (empty bounds for none)
  std::vector<int> Tiles;          // each cell's tile, -1 for none yet
  std::vector<std::string> Texts;  // the status strip's values and labels
  std::vector<bool> Shown;         // life icons 1 to 4, the badge, the game-over plate
};
TFrame FrameOf(const TGame& game, const TStripLabels& labels,
               const std::optional<TGhostStand>& ghost = std::nullopt);
// The parts of the picture that differ between two frames; they may overlap.
std::vector<TRect> Changed(const TFrame& before, const TFrame& after);
