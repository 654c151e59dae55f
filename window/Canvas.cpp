#include "window/Canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/game/Game.h"
#include "core/text/Texts.h"
#include "frontend/FrontEnd.h"
#include "view/Language.h"
#include "window/KeyMap.h"
#include "window/QtLanguage.h"
#include "window/QtPicture.h"
#include "window/WallTime.h"
#include "window/Zoom.h"

namespace {
constexpr int kLinesDrawnAtOnce = 95;
// Half a tick: the ghost steps no faster than the hero.
constexpr int kGhostFrameMs = 30;
}  // namespace

TCanvas::TCanvas(TGame& game, const TPictures& pictures, QWidget* parent)
    : QWidget(parent),
      game_(game),
      pictures_(pictures),
      wrapped_(reinterpret_cast<const uchar*>(sync_.Picture().Pixels.data()), layout::kWidth,
               layout::kHeight, QImage::Format_RGB32) {
  sync_.Update(game, pictures);
  connect(&ghostFrames_, &QTimer::timeout, this, [this] { Sync(false); });
  setFocusPolicy(Qt::StrongFocus);
  // Every pixel is drawn by us; nothing needs erasing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  const std::vector<std::uint8_t>& cursor = pictures.CursorFile;
  const QImage image = QImage::fromData(cursor.data(), int(cursor.size()), "CUR");
  if (!image.isNull())
    setCursor(QCursor(QPixmap::fromImage(image), pictures.CursorHotSpotX, pictures.CursorHotSpotY));
  SetZoom(1);
}

QRect TCanvas::PictureRect() const { return QRectF(origin_, size_).toAlignedRect(); }

void TCanvas::SetZoom(int factor) {
  fixed_ = factor;
  if (factor > 0) {
    setFixedSize(QSize(layout::kWidth, layout::kHeight) * factor);
  } else {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  Place();
}

void TCanvas::SetFill(bool fill) {
  fill_ = fill;
  Place();
}

void TCanvas::resizeEvent(QResizeEvent*) { Place(); }

namespace {

// Where each of count pixels begins when count pixels become size: a shown
// pixel has the colour of the picture's pixel under its middle (Source).
std::vector<int> Edges(int count, int size) {
  std::vector<int> edges(std::size_t(count) + 1);
  for (int i = 0; i <= count; ++i) {
    const std::int64_t from = 2 * std::int64_t(i) * size - count;
    edges[std::size_t(i)] = from <= 0 ? 0 : int((from + 2 * count - 1) / (2 * count));
  }
  return edges;
}

int Source(int shown, int count, int size) {
  return int(std::floor((2 * double(shown) + 1) * count / (2 * double(size))));
}

}  // namespace

void TCanvas::Place() {
  const QSize picture(layout::kWidth, layout::kHeight);
  const QRect room = fixed_ > 0 || !Room ? rect() : Room();
  placedAt_ = devicePixelRatioF();
  QSize device;
  if (fixed_ > 0 || !fill_) {
    factor_ = fixed_ > 0 ? fixed_ : LargestZoomIn(room.size());
    // On a screen with a fractional ratio the blocks cannot all be equal; the
    // nearest whole size keeps them sharp.
    device = picture * std::max(1, int(std::lround(factor_ * placedAt_)));
    size_ = QSizeF(picture * factor_);
  } else {
    device = FilledSize((QSizeF(room.size()) * placedAt_).toSize());
    factor_ = device.width() % picture.width() == 0 ? device.width() / picture.width() : 0;
    size_ = QSizeF(device) / placedAt_;
  }
  origin_ = fixed_ > 0
                ? QPoint()
                : room.topLeft() + QPoint(std::max(0, int(room.width() - size_.width()) / 2),
                                          std::max(0, int(room.height() - size_.height()) / 2));
  // At one device pixel a pixel the picture is shown as it is drawn; an
  // enlarged one is kept current by Sync and made again only for a new size.
  const double ratio = device.width() / size_.width();
  if (device == picture && ratio == 1) {
    shown_ = QImage();
  } else if (shown_.size() != device || shown_.devicePixelRatio() != ratio) {
    columns_ = Edges(picture.width(), device.width());
    rows_ = Edges(picture.height(), device.height());
    shown_ = QImage(device, QImage::Format_RGB32);
    shown_.setDevicePixelRatio(ratio);
    Enlarge(layout::kPicture);
  }
  update();
  if (Placed) Placed();
}

const QImage& TCanvas::Shown() const { return shown_.isNull() ? wrapped_ : shown_; }

void TCanvas::Enlarge(const TRect& area) {
  if (shown_.isNull()) return;
  const int left = columns_[std::size_t(area.Left)];
  const int width = columns_[std::size_t(area.Right())] - left;
  for (int y = area.Top; y < area.Bottom(); ++y) {
    const std::uint32_t* from = sync_.Picture().Line(y);
    const int top = rows_[std::size_t(y)];
    auto* to = reinterpret_cast<QRgb*>(shown_.scanLine(top));
    for (int x = area.Left; x < area.Right(); ++x)
      std::fill(to + columns_[std::size_t(x)], to + columns_[std::size_t(x) + 1], from[x]);
    // The other lines of the block are copies of the first.
    for (int line = top + 1; line < rows_[std::size_t(y) + 1]; ++line)
      std::copy_n(to + left, width, reinterpret_cast<QRgb*>(shown_.scanLine(line)) + left);
  }
}

QRect TCanvas::OnScreen(const TRect& area) const {
  const QRect part = ToQRect(area);
  if (shown_.isNull()) return part.translated(origin_);
  const double ratio = shown_.devicePixelRatio();
  const QPointF from(columns_[std::size_t(part.left())], rows_[std::size_t(part.top())]);
  const QPointF to(columns_[std::size_t(part.left() + part.width())],
                   rows_[std::size_t(part.top() + part.height())]);
  return QRectF(QPointF(origin_) + from / ratio, QPointF(origin_) + to / ratio).toAlignedRect();
}

void TCanvas::RaceGhost(std::function<std::optional<TGhostTrack>()> source) {
  ghostSource_ = std::move(source);
  ghost_.Forget();
  if (!ghostSource_) {
    ghostFrames_.stop();
    return;
  }
  if (!ghostFrames_.isActive()) ghostFrames_.start(kGhostFrameMs);
}

std::optional<TGhostStand> TCanvas::Ghost() {
  if (!ghostSource_ || other_) return std::nullopt;
  return ghost_.Look(game_, InputTime(), ghostSource_);
}

void TCanvas::Sync(bool now) {
  const std::vector<TRect>& changed = sync_.Update(Drawn(), pictures_, Ghost());
  if (changed.empty()) return;
  QRegion onScreen;
  for (const TRect& area : changed) {
    Enlarge(area);
    onScreen += OnScreen(area);
  }
  if (now && isVisible())
    repaint(onScreen);
  else
    update(onScreen);
}

void TCanvas::Redraw() {
  sync_.Redraw(Drawn(), pictures_, Ghost());
  Enlarge(layout::kPicture);
  update();
}

void TCanvas::paintEvent(QPaintEvent* event) {
  if (devicePixelRatioF() != placedAt_) Place();  // moved to another screen
  QPainter painter(this);
  const QRect picture = PictureRect();
  for (const QRect& area : event->region()) {
    const QRect inside = area & picture;
    if (inside != area) {
      painter.setClipRegion(QRegion(area) - picture);
      painter.fillRect(area, Qt::black);
      painter.setClipping(false);
    }
    if (inside.isEmpty()) continue;
    const QImage& shown = Shown();
    const double scale = shown.devicePixelRatio();
    // Qt hands a drawing of 96 lines or more to its thread pool in pieces and
    // waits for them; for the game's few changed cells that costs more wake-ups
    // than it saves, so the picture goes to the window in bands below that.
    const int band = std::max(1, int(kLinesDrawnAtOnce / scale));
    for (int top = inside.top(); top <= inside.bottom(); top += band) {
      const QRect part(inside.left(), top, inside.width(),
                       std::min(band, inside.bottom() + 1 - top));
      const QRectF from(QPointF(part.topLeft() - origin_) * scale, QSizeF(part.size()) * scale);
      painter.drawImage(QRectF(part), shown, from);
    }
  }
  // Qt puts the picture on the screen once this paint has returned.
  if (FirstPainted) QTimer::singleShot(0, this, std::exchange(FirstPainted, nullptr));
}

void TCanvas::keyPressEvent(QKeyEvent* event) {
  frontend::Key(game_, VirtualKey(*event), ShiftState(event->modifiers()), InputTime(), keys_);
  if (Handled) Handled();
}

QPoint TCanvas::PixelAt(const QPointF& at) const {
  const QPointF inPicture = at - QPointF(origin_);
  if (shown_.isNull()) return {int(std::floor(inPicture.x())), int(std::floor(inPicture.y()))};
  const QPointF device = inPicture * shown_.devicePixelRatio();
  return {Source(int(std::floor(device.x())), layout::kWidth, shown_.width()),
          Source(int(std::floor(device.y())), layout::kHeight, shown_.height())};
}

bool TCanvas::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QString tip = TipAt(help->pos());
  if (tip.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(help->globalPos(), tip, this);
  return true;
}

QString TCanvas::TipAt(const QPointF& point) const {
  const QPoint at = PixelAt(point);
  for (int panel : {kHolderLabel, kHiScorer})
    if (kStripPanels[panel].Bounds.Contains(at.x(), at.y())) return QTr(texts::kHolderTip);
  return {};
}

void TCanvas::mousePressEvent(QMouseEvent* event) {
  pressed_.reset();
  if (event->button() == Qt::LeftButton) pressed_ = PixelAt(event->position());
}

void TCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  const QPoint at = PixelAt(event->position());
  frontend::Click(game_, pressed_->x(), pressed_->y(), at.x(), at.y(), InputTime());
  pressed_.reset();
  if (Handled) Handled();
}
