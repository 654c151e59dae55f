/*
 * Draws the game's whole window with Qt, from pictures loaded once out of the images folder.
 * Compose makes a blank image and hands it to Paint, which clips to the wanted area, fills the
 * background, draws the pictures from bottom to top and finishes with the status strip.
 * PaintPicture fetches each picture through Drawn, which keeps the prepared copies, so the pixel
 * work in Opaque is done once for each picture and transparency. The game is only read.
 */
#include "tests/support/QtGamePainter.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>

#include "core/game/Game.h"
#include "core/text/Texts.h"
#include "view/Language.h"

namespace test {

namespace {

namespace layout {
constexpr int kWidth = 600, kHeight = 440;
const QRect kNewRecord(264, 8, 33, 25);
const QRect kGameOver(200, 195, 201, 49);
// Only declared here, because it is measured from the points panel in kStripPanels, which comes
// further down.
QRect LifeIcon(int icon);
}  // namespace layout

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
  // Also decides which side of the text gives way to a covering label, see TextArea.
  bool RightAligned;
};
// The order is both the index into kStripPanels and the order of painting. A label needs a higher
// number than the panel it lies on, or it would be painted over and TextArea would not see it.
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
      return Tr(texts::kHolderLabel);
    case kRecordLabel:
      return Tr(texts::kRecordLabel);
    // Stands for kPointsLabel; a newly added panel would show this text too until it gets a case
    // of its own.
    default:
      return Tr(texts::kPointsLabel);
  }
}

// Inside the frame, and clear of the panels that lie on top of this one.
QRect TextArea(int panel, QRect inner) {
  // The record panel, for example, spans x 129 to 239 inside its frame and its label covers 129 to
  // 192, so the right-aligned figure keeps 193 to 239. The holder's name is left-aligned from 7
  // and must end at 94, before the label at 95.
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
QFont Font(int pixelHeight, bool bold) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(pixelHeight);
  f.setBold(bold);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

QFont FittedFont(const QString& text, const QRect& area) {
  QFont font = Font(kPanelFont, true);
  // Shrinks a pixel at a time from 13 and stops at 7 even if the text is still too wide; the clip
  // in PaintStrip then cuts off the rest.
  while (font.pixelSize() > kSmallestFont &&
         QFontMetrics(font).horizontalAdvance(text) > area.width())
    font.setPixelSize(font.pixelSize() - 1);
  return font;
}

QRect CreatureBounds(const TPotvora& creature) {
  return QRect(creature.Left, creature.Top, kCellSize, kCellSize);
}

QImage Opaque(const QImage& picture, bool transparent) {
  QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  // A null image has no corner pixel to read.
  if (image.isNull()) return image;
  // The bottom left pixel gives the see-through colour. Alpha is forced to full here and on each
  // pixel below, so the comparison goes by colour alone.
  const QRgb see = image.pixel(0, image.height() - 1) | 0xFF000000u;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = line[x] | 0xFF000000u;
      line[x] = transparent && p == see ? 0u : p;
    }
  }
  // Each pixel is now either fully opaque or zero, so premultiplying loses no colour.
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage Load(const std::filesystem::path& file) {
  // A file that cannot be read gives a null image, which PaintPicture skips without an error.
  return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

TQtPictures::TQtPictures(const std::filesystem::path& exeDir) {
  const auto images = exeDir / "images";
  Life = Load(images / "Life.bmp");
  NewRecord = Load(images / "NewRecord.bmp");
  GameOver = Load(images / "GameOver.bmp");
  // The index is the cell's Tile number: 0 for Void, 1 to 9 for the walls and 10 for Dot.
  for (int k = 1; k <= 9; ++k) Tiles[k] = Load(images / ("Wall_" + std::to_string(k) + ".bmp"));
  Tiles[0] = Load(images / "Void.bmp");
  Tiles[10] = Load(images / "Dot.bmp");
  for (int phase = 1; phase <= 4; ++phase) {
    Dead[phase] = Load(images / ("Dead_" + std::to_string(phase) + ".bmp"));
    Robot[phase] = Load(images / ("Robot_" + std::to_string(phase) + ".bmp"));
    // The file name has the direction first, the array the phase first: Walk[2][3] comes from
    // Hltavec_32.bmp.
    for (int direction = 1; direction <= 4; ++direction)
      Walk[phase][direction] =
          Load(images / ("Hltavec_" + std::to_string(direction) + std::to_string(phase) + ".bmp"));
  }
}

const QImage& TQtPictures::Of(const TPicture& picture) const {
  // Phases and directions run from 1 to 4; anything else yields None instead of an index outside
  // the loaded pictures.
  const bool phase = picture.Phase >= 1 && picture.Phase <= 4;
  switch (picture.Kind) {
    case TPicture::Walk:
      return phase && picture.Direction >= 1 && picture.Direction <= 4
                 ? Walk[picture.Phase][picture.Direction]
                 : None;
    case TPicture::Dead:
      return phase ? Dead[picture.Phase] : None;
    case TPicture::Robot:
      return phase ? Robot[picture.Phase] : None;
    default:
      return None;
  }
}

QRect layout::LifeIcon(int icon) {
  const QRect& points = kStripPanels[kPoints].Bounds;
  // The points panel starts at 318 and is 91 wide, so icon 1 stands at x 429, icon 2 at 450 and
  // icon 4 at 492.
  return QRect(points.left() + points.width() + 20 + (icon - 1) * kLifeIconSize, 8, kLifeIconSize,
               kLifeIconSize);
}

const QImage& TQtGamePainter::Drawn(const QImage& picture, bool transparent) {
  // The cache key follows the image's content. The flag belongs to the key because the same
  // picture comes out differently with and without transparency.
  const auto key = std::make_pair(picture.cacheKey(), transparent);
  auto found = drawn_.find(key);
  if (found == drawn_.end()) found = drawn_.emplace(key, Opaque(picture, transparent)).first;
  return found->second;
}

void TQtGamePainter::PaintPicture(QPainter& painter, const QImage& picture, bool transparent,
                                  const QRect& bounds, bool centered) {
  if (picture.isNull()) return;
  const QImage& image = Drawn(picture, transparent);
  painter.save();
  // Intersecting keeps the drawing inside the area Paint has set, as well as inside bounds; a
  // picture larger than its place is cut.
  painter.setClipRect(bounds, Qt::IntersectClip);
  if (centered)
    // Integer halves truncated towards zero, as the original layout did.
    painter.drawImage(bounds.left() + (bounds.width() - image.width()) / 2,
                      bounds.top() + (bounds.height() - image.height()) / 2, image);
  else
    painter.drawImage(bounds.topLeft(), image);
  painter.restore();
}

void TQtGamePainter::Paint(QPainter& painter, const TGame& game, const QRect& area) {
  painter.save();
  // Replaces any clip the painter came with; the restore at the end brings it back.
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
      // The range check guards the index into Tiles. A cell without a picture shows the
      // background.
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
  // Touching the strip anywhere repaints all its panels; the clip still confines the result to
  // area.
  if (area.intersects(kStrip)) PaintStrip(painter, game);
  painter.restore();
}

void TQtGamePainter::PaintStrip(QPainter& painter, const TGame& game) {
  for (int id = 0; id < kPanels; ++id) {
    const Panel& panel = kStripPanels[id];
    QRect r = panel.Bounds;
    // The frame is filled, not stroked, so that it stays even on a scaled screen.
    if (panel.Framed) {
      painter.fillRect(r, Qt::black);
      // Leaves a frame one pixel wide, and r becomes the inside that is filled and written on.
      r.adjust(1, 1, -1, -1);
    }
    painter.fillRect(r, kPanel);
    const std::string caption = PanelText(game, id);
    // Comes after the fill, so a panel with an empty caption still gets its blank ground.
    if (caption.empty()) continue;
    const QString text = QString::fromStdString(caption);
    const QRect area = TextArea(id, r);
    // A text too wide for its place is drawn smaller, and never past its place.
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setFont(FittedFont(text, area));
    painter.setPen(Qt::black);
    // Laid out in r but clipped to area: TextArea moves only the edge opposite the alignment, so
    // the text starts from the same edge in both.
    painter.drawText(r,
                     (panel.RightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter |
                         Qt::TextSingleLine,
                     text);
    painter.restore();
  }
}

QImage TQtGamePainter::Compose(const TGame& game) {
  // A new QImage has undefined pixels. Paint gets the full rectangle and fills it first, so none
  // of them remain.
  QImage image(layout::kWidth, layout::kHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  Paint(painter, game, image.rect());
  return image;
}

}  // namespace test
