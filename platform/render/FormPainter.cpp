/*
 * Draws a form's visible controls from the model in list order, so later ones cover earlier ones.
 * Paint fills the background and then picks a drawing method by the control's type; Compose sends
 * the same path into an image instead of a widget. Bitmaps pass through Picture, which converts
 * each one once and keeps the result. Methods that narrow the clip save and restore the painter,
 * so one control's limits do not carry over to the next.
 */
#include "platform/render/FormPainter.h"

#include <QString>

namespace platform::render {

QColor ToQColor(TColor c) { return QColor(c.R, c.G, c.B); }

QFont FormPainter::Font(const TFont& font, bool fixedPitch) {
  // The classic dialog face is not on Linux; Liberation has the same metrics family.
  QFont f(fixedPitch ? QStringLiteral("Liberation Mono") : QStringLiteral("Liberation Sans"));
  // Set in pixels, not points, so the text size does not depend on the screen's resolution
  // setting.
  f.setPixelSize(font.Height);
  f.setBold(font.Bold);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

const QImage& FormPainter::Picture(const TBitmap& bitmap, bool transparent) {
  // The cache relies on the serial changing whenever the pixels do; otherwise the old picture
  // would go on being drawn. Entries are not removed and unordered_map keeps its elements in
  // place, so a returned reference stays valid while the painter lives.
  const Key key{bitmap.Serial(), transparent};
  auto found = cache_.find(key);
  if (found != cache_.end()) return found->second;
  QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_ARGB32);
  // The top byte is forced to full on both sides, so that only the colour is compared: a pixel
  // 0x00FF00FF matches a key 0xFFFF00FF.
  const std::uint32_t see = bitmap.TransparentColor() | 0xFF000000u;
  for (int y = 0; y < bitmap.Height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < bitmap.Width(); ++x) {
      const std::uint32_t p = bitmap.Pixel(x, y) | 0xFF000000u;
      line[x] = transparent && p == see ? 0u : p;
    }
  }
  // Premultiplied is the format QPainter blends fastest. Every pixel here is either opaque or
  // fully clear, so no colour changes.
  return cache_.emplace(key, image.convertToFormat(QImage::Format_ARGB32_Premultiplied))
      .first->second;
}

void FormPainter::Paint(QPainter& painter, const TForm& form, const QRect& area) {
  painter.save();
  painter.setClipRect(area);
  painter.fillRect(area, ToQColor(form.Color));
  for (const TControl* control : form.Controls()) {
    if (!control->Visible()) continue;
    const TRect b = control->BoundsRect();
    // Labels are not skipped by their bounds, because PaintLabel does not keep its text within
    // them; the clip still limits what is drawn.
    if (!area.intersects(QRect(b.Left, b.Top, b.Width, b.Height)) &&
        !dynamic_cast<const TLabel*>(control))
      continue;
    // Edit boxes and buttons have no branch of their own here; FormDialog lays real widgets in
    // their places.
    if (auto* image = dynamic_cast<const TImage*>(control))
      PaintImage(painter, *image);
    else if (auto* panel = dynamic_cast<const TPanel*>(control))
      PaintPanel(painter, form, *panel);
    else if (auto* label = dynamic_cast<const TLabel*>(control))
      PaintLabel(painter, *label);
    else if (auto* list = dynamic_cast<const TListBox*>(control))
      PaintList(painter, *list);
  }
  painter.restore();
}

QImage FormPainter::Compose(const TForm& form) {
  // A new QImage holds undefined pixels. Paint fills the whole rectangle first, so none of them
  // remain.
  QImage image(form.ClientWidth, form.ClientHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  Paint(painter, form, image.rect());
  return image;
}

void FormPainter::PaintImage(QPainter& painter, const TImage& image) {
  const TBitmap* bitmap = image.Picture();
  if (!bitmap || bitmap->Empty()) return;
  const QImage& picture = Picture(*bitmap, image.Transparent());
  const QRect bounds(image.Left(), image.Top(), image.Width(), image.Height());
  painter.save();
  // Intersected, not replaced, so that the area set in Paint still holds and a picture larger than
  // its control is cut at the edges.
  painter.setClipRect(bounds, Qt::IntersectClip);
  if (image.Stretch) {
    QSize size(image.Width(), image.Height());
    // A picture of 200 by 100 in a control of 100 by 100 becomes 100 by 50 and is placed 25 pixels
    // down.
    if (image.Proportional) size = picture.size().scaled(size, Qt::KeepAspectRatio);
    const QRect target(bounds.left() + (image.Width() - size.width()) / 2,
                       bounds.top() + (image.Height() - size.height()) / 2, size.width(),
                       size.height());
    painter.drawImage(target, picture);
  } else if (image.Center) {
    // Integer halves truncated towards zero, as the original's layout did.
    painter.drawImage(bounds.left() + (image.Width() - picture.width()) / 2,
                      bounds.top() + (image.Height() - picture.height()) / 2, picture);
  } else {
    // Neither stretched nor centred: natural size from the top left corner.
    painter.drawImage(bounds.topLeft(), picture);
  }
  painter.restore();
}

void FormPainter::PaintPanel(QPainter& painter, const TForm& form, const TPanel& panel) {
  QRect r(panel.Left(), panel.Top(), panel.Width(), panel.Height());
  // The frame is filled, not stroked, so that it stays even on a scaled screen.
  if (panel.SingleBorder) {
    // The black fill shows as a frame one pixel wide once the smaller rectangle has been filled
    // over it.
    painter.fillRect(r, Qt::black);
    r.adjust(1, 1, -1, -1);
  }
  painter.fillRect(r, ToQColor(panel.Color));
  if (panel.Caption().empty()) return;
  const QString text = QString::fromStdString(panel.Caption());
  const QRect area = TextArea(form, panel, r);
  // A text too wide for its place is drawn smaller, and never past its place.
  constexpr int kSmallestFont = 7;
  QFont font = Font(panel.Font);
  // Shrinks by one pixel at a time. At the smallest size a text may still be too wide, and then
  // the clip below cuts it.
  while (font.pixelSize() > kSmallestFont &&
         QFontMetrics(font).horizontalAdvance(text) > area.width())
    font.setPixelSize(font.pixelSize() - 1);
  painter.save();
  painter.setClipRect(area, Qt::IntersectClip);
  painter.setFont(font);
  painter.setPen(ToQColor(panel.Font.Color));
  const int align = panel.Alignment == TAlignment::Left    ? Qt::AlignLeft
                    : panel.Alignment == TAlignment::Right ? Qt::AlignRight
                                                           : Qt::AlignHCenter;
  // Aligned within the whole panel r, not within area: panels on top limit what is seen but do not
  // shift the text.
  painter.drawText(r, align | Qt::AlignVCenter | Qt::TextSingleLine, text);
  painter.restore();
}

// Inside the frame, and clear of the panels that lie on top of this one: the
// status strip's labels stand inside the frames of the values they name.
QRect FormPainter::TextArea(const TForm& form, const TPanel& panel, QRect inner) {
  bool above = false;
  for (const TControl* control : form.Controls()) {
    // Only controls after this panel in the list are drawn over it, so those before it are passed
    // by.
    if (control == &panel) {
      above = true;
      continue;
    }
    auto* other = dynamic_cast<const TPanel*>(control);
    if (!above || !other || !other->Visible()) continue;
    const QRect cover(other->Left(), other->Top(), other->Width(), other->Height());
    if (!cover.intersects(inner)) continue;
    // Right-aligned text gives up room on its left, any other on its right. With inner from 10 to
    // 109 and a cover from 90 to 129, left-aligned text keeps 10 to 89.
    if (panel.Alignment == TAlignment::Right)
      inner.setLeft(std::max(inner.left(), cover.right() + 1));
    else
      inner.setRight(std::min(inner.right(), cover.left() - 1));
  }
  return inner;
}

void FormPainter::PaintLabel(QPainter& painter, const TLabel& label) {
  painter.setFont(Font(label.Font));
  painter.setPen(ToQColor(label.Font.Color));
  // drawText at a point expects the baseline, so the ascent is added to bring the top of the line
  // to the label's Top.
  painter.drawText(QPoint(label.Left(), label.Top() + QFontMetrics(painter.font()).ascent()),
                   QString::fromStdString(label.Caption()));
}

void FormPainter::PaintList(QPainter& painter, const TListBox& list) {
  const QRect r(list.Left(), list.Top(), list.Width(), list.Height());
  painter.save();
  painter.setClipRect(r, Qt::IntersectClip);
  painter.fillRect(r, ToQColor(list.Color));
  // Fixed pitch, so that columns padded with spaces line up.
  painter.setFont(Font(list.Font, true));
  painter.setPen(ToQColor(list.Font.Color));
  for (int i = 0; i < list.Items.Count(); ++i) {
    // With the list at 50 and an ItemHeight of 16, row 3 starts at 98.
    const QRect row(r.left() + 2, r.top() + i * list.ItemHeight, r.width() - 2, list.ItemHeight);
    // Rows from here on lie below the box; one that is partly inside is still drawn and cut by the
    // clip.
    if (row.top() >= r.bottom()) break;
    painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QString::fromStdString(list.Items[i]));
  }
  painter.restore();
}

}  // namespace platform::render
