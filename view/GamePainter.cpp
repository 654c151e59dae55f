/*
 * Paints the window's client area from the game's state and works out which parts of it need
 * painting again. FrameOf takes a snapshot of what shows, Changed turns two snapshots into a
 * region, and Paint redraws one rectangle from the background up. The strip's texts go through
 * PanelText, TextArea and FittedFont both when drawn and when CrampedLabels measures them, so the
 * two agree. Pictures are clipped to the same bounds that Changed reports, since a partial repaint
 * would leave any overhang behind.
 */
#include "view/GamePainter.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>

#include "core/game/Game.h"
#include "core/text/Texts.h"
#include "view/Language.h"

namespace {

const QColor kBackground(215, 228, 242);
const QColor kPanel(255, 255, 255);
constexpr int kPanelFont = 13;
constexpr int kSmallestFont = 7;
constexpr int kLifeIconSize = 21;
const QRect kStrip(0, 0, layout::kWidth, kStripHeight);

// The status strip: the value panels first, the labels on top of them, inside
// their frames.
struct Panel {
  QRect Bounds;
  bool Framed;
  bool RightAligned;
};
// The order is the painting order, and TextArea relies on it: a panel is covered only by panels
// with a higher id. The rows of kStripPanels stand in the same order, and kPanels counts them.
enum PanelId { kHiScore, kPoints, kHiScorer, kHolderLabel, kRecordLabel, kPointsLabel, kPanels };
const Panel kStripPanels[kPanels] = {
    {{128, 6, 113, 25}, true, true},  {{318, 6, 91, 25}, true, true},
    {{6, 6, 115, 25}, true, false},   {{95, 7, 25, 23}, false, false},
    {{129, 7, 64, 23}, false, false}, {{319, 7, 42, 23}, false, false}};

std::string PanelText(const TGame& game, int panel) {
  switch (panel) {
    case kHiScore:
      return game.Table.HiScore;
    case kPoints:
      return std::to_string(game.Hero.Score);
    case kHiScorer:
      return game.Table.HiScorer;
    case kHolderLabel:
      return Tr(texts::kHolderLabel).toStdString();
    case kRecordLabel:
      return Tr(texts::kRecordLabel).toStdString();
    default:
      return Tr(texts::kPointsLabel).toStdString();
  }
}

// Inside the frame, and clear of the panels that lie on top of this one.
QRect TextArea(int panel, QRect inner) {
  // For kHiScore the inner rectangle runs from x 129 to 239 and the record label covers 129 to
  // 192, so the left edge moves to 193 and 47 pixels stay for the value. A left-aligned panel
  // gives way on its right instead.
  for (int other = panel + 1; other < kPanels; ++other) {
    const QRect& cover = kStripPanels[other].Bounds;
    if (!cover.intersects(inner)) continue;
    if (kStripPanels[panel].RightAligned)
      inner.setLeft(std::max(inner.left(), cover.right() + 1));
    else
      inner.setRight(std::min(inner.right(), cover.left() - 1));
  }
  return inner;
}

// The strip's font, made smaller for a text too wide for its place.
QFont FittedFont(const QString& text, const QRect& area) {
  QFont font = TGamePainter::Font(kPanelFont, true);
  // Goes down a pixel at a time and stops at kSmallestFont even if the text is still too wide; the
  // clip in PaintStrip then cuts the rest.
  while (font.pixelSize() > kSmallestFont &&
         QFontMetrics(font).horizontalAdvance(text) > area.width())
    font.setPixelSize(font.pixelSize() - 1);
  return font;
}

QRect CreatureBounds(const TPotvora& creature) {
  return QRect(creature.Left, creature.Top, kCellSize, kCellSize);
}

}  // namespace

QRect layout::LifeIcon(int icon) {
  const QRect& points = kStripPanels[kPoints].Bounds;
  // Icons count from 1. The score panel ends before x 318 + 91 = 409, so icon 1 starts at 429 and
  // icon 4 at 429 + 3 * 21 = 492.
  return QRect(points.left() + points.width() + 20 + (icon - 1) * kLifeIconSize, 8, kLifeIconSize,
               kLifeIconSize);
}

QFont TGamePainter::Font(int pixelHeight, bool bold, bool fixedPitch) {
  // The classic dialog face is not on Linux; Liberation has the same metrics family.
  QFont f(fixedPitch ? QStringLiteral("Liberation Mono") : QStringLiteral("Liberation Sans"));
  f.setPixelSize(pixelHeight);
  f.setBold(bold);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

const QImage& TGamePainter::Drawn(const QImage& picture, bool transparent) {
  // The cache key belongs to the image's contents, so a picture loaded anew gets a new entry. The
  // flag is part of the key because the two results differ.
  const auto key = std::make_pair(picture.cacheKey(), transparent);
  auto found = drawn_.find(key);
  if (found == drawn_.end()) found = drawn_.emplace(key, DrawnPicture(picture, transparent)).first;
  // A std::map never moves its entries, so the reference outlives later insertions.
  return found->second;
}

void TGamePainter::PaintPicture(QPainter& painter, const QImage& picture, bool transparent,
                                const QRect& bounds, bool centered) {
  if (picture.isNull()) return;
  const QImage& image = Drawn(picture, transparent);
  painter.save();
  // Intersecting keeps the clip Paint has set; replacing it would let the picture spill outside
  // the area being redrawn.
  painter.setClipRect(bounds, Qt::IntersectClip);
  // A picture larger than its place starts outside it and is cut by the clip: 36 pixels in a place
  // of 33 give -3 / 2 = -1, one pixel to the left.
  if (centered)
    // Integer halves truncated towards zero, as the original layout did.
    painter.drawImage(bounds.left() + (bounds.width() - image.width()) / 2,
                      bounds.top() + (bounds.height() - image.height()) / 2, image);
  else
    painter.drawImage(bounds.topLeft(), image);
  painter.restore();
}

void TGamePainter::Paint(QPainter& painter, const TGame& game, const QRect& area) {
  painter.save();
  painter.setClipRect(area);
  painter.fillRect(area, kBackground);
  // Pictures bottom first: the badge, the life icons, the board, robots 1 to 4,
  // the hero, the game-over plate.
  if (game.NewRecordShown)
    PaintPicture(painter, pictures_.NewRecord, true, layout::kNewRecord, true);
  for (int icon = 1; icon <= 4; ++icon)
    if (game.LifeIconShown(icon))
      PaintPicture(painter, pictures_.Life, true, layout::LifeIcon(icon), false);
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      const TPole& cell = game.World.Cells[row][col];
      const QRect bounds(CellLeft(col), CellTop(row), kCellSize, kCellSize);
      // A tile number outside the range would index past Tiles, so such a cell stays background.
      if (cell.HasPicture && cell.Tile >= 0 && cell.Tile < kTileCount && area.intersects(bounds))
        PaintPicture(painter, pictures_.Tiles[cell.Tile], false, bounds, false);
    }
  for (int n = 1; n <= 4; ++n) {
    const TRobot& robot = game.Roboti.Robots[n];
    if (area.intersects(CreatureBounds(robot)))
      PaintPicture(painter, pictures_.Of(robot.Picture), robot.Transparent, CreatureBounds(robot),
                   false);
  }
  if (area.intersects(CreatureBounds(game.Hero)))
    PaintPicture(painter, pictures_.Of(game.Hero.Picture), game.Hero.Transparent,
                 CreatureBounds(game.Hero), false);
  if (game.GameOverShown) PaintPicture(painter, pictures_.GameOver, false, layout::kGameOver, true);
  // The strip can come last because it fills only its panels: the badge, from x 264 to 296, lies
  // between the panels that end at 240 and start at 318, and the life icons lie to their right.
  if (area.intersects(kStrip)) PaintStrip(painter, game);
  painter.restore();
}

std::vector<std::string> TGamePainter::CrampedLabels(const TGame& game) {
  std::vector<std::string> cramped;
  for (int id : {kHolderLabel, kRecordLabel, kPointsLabel}) {
    const std::string text = PanelText(game, id);
    const QRect area = TextArea(id, kStripPanels[id].Bounds);
    if (FittedFont(QString::fromStdString(text), area).pixelSize() < kPanelFont)
      cramped.push_back(text);
  }
  return cramped;
}

void TGamePainter::PaintStrip(QPainter& painter, const TGame& game) {
  for (int id = 0; id < kPanels; ++id) {
    const Panel& panel = kStripPanels[id];
    QRect r = panel.Bounds;
    // The frame is filled, not stroked, so that it stays even on a scaled screen.
    if (panel.Framed) {
      painter.fillRect(r, Qt::black);
      r.adjust(1, 1, -1, -1);
    }
    painter.fillRect(r, kPanel);
    const std::string caption = PanelText(game, id);
    // The fill above has already wiped the old text.
    if (caption.empty()) continue;
    const QString text = QString::fromStdString(caption);
    const QRect area = TextArea(id, r);
    // A text too wide for its place is drawn smaller, and never past its place.
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setFont(FittedFont(text, area));
    painter.setPen(Qt::black);
    painter.drawText(r,
                     (panel.RightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter |
                         Qt::TextSingleLine,
                     text);
    painter.restore();
  }
}

QImage TGamePainter::Compose(const TGame& game) {
  // The image starts with undefined pixels; painting its whole rectangle sets every one.
  QImage image(layout::kWidth, layout::kHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  Paint(painter, game, image.rect());
  return image;
}

TFrame TGamePainter::FrameOf(const TGame& game) {
  TFrame frame;
  auto sprite = [](const TPotvora& c) {
    return TFrame::Sprite{CreatureBounds(c), c.Picture, c.Transparent};
  };
  for (int n = 1; n <= 4; ++n) frame.Creatures.push_back(sprite(game.Roboti.Robots[n]));
  frame.Creatures.push_back(sprite(game.Hero));
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      const TPole& cell = game.World.Cells[row][col];
      frame.Tiles.push_back(cell.HasPicture ? cell.Tile : -1);
    }
  // The labels too: they change with the language.
  for (int panel = 0; panel < kPanels; ++panel) frame.Texts.push_back(PanelText(game, panel));
  for (int icon = 1; icon <= 4; ++icon) frame.Shown.push_back(game.LifeIconShown(icon));
  frame.Shown.push_back(game.NewRecordShown);
  // The plate must stay last: Changed finds it by that place.
  frame.Shown.push_back(game.GameOverShown);
  return frame;
}

QRegion TGamePainter::Changed(const TFrame& before, const TFrame& after) {
  QRegion changed;
  // An empty TFrame compared with a real one ends here too, so the first frame redraws the whole
  // window. Texts need no size check, as they are compared whole.
  if (before.Creatures.size() != after.Creatures.size() ||
      before.Tiles.size() != after.Tiles.size() || before.Shown.size() != after.Shown.size())
    return QRegion(0, 0, layout::kWidth, layout::kHeight);
  // Both places count: the old one to wipe the creature, the new one to show it.
  for (std::size_t i = 0; i < after.Creatures.size(); ++i)
    if (!(before.Creatures[i] == after.Creatures[i]))
      changed += QRegion(before.Creatures[i].Bounds) + after.Creatures[i].Bounds;
  // Undoes FrameOf's row by row order: k = 0 is row 1, column 1, and k = kCols is row 2, column 1.
  for (std::size_t k = 0; k < after.Tiles.size(); ++k)
    if (before.Tiles[k] != after.Tiles[k])
      changed +=
          QRect(CellLeft(int(k) % kCols + 1), CellTop(int(k) / kCols + 1), kCellSize, kCellSize);
  // FrameOf stores six flags, so this is 5, and the comparison below covers 0 to 4, the icons and
  // the badge, which all lie in the strip.
  const std::size_t plate = after.Shown.size() - 1;
  if (before.Texts != after.Texts ||
      !std::equal(before.Shown.begin(), before.Shown.begin() + long(plate), after.Shown.begin()))
    changed += kStrip;
  if (before.Shown[plate] != after.Shown[plate]) changed += layout::kGameOver;
  return changed;
}
