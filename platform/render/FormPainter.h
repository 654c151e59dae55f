#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstdint>
#include <unordered_map>

#include "platform/Form.h"

namespace platform::render {

// Draws a form's client area from the model: background, pictures in their
// order, then panels, labels and lists. The real window and the headless
// runner's screenshots both draw through it, so they show the same pixels.
class FormPainter {
 public:
  void Paint(QPainter& painter, const TForm& form, const QRect& area);
  QImage Compose(const TForm& form);
  // The picture as it is drawn: the key colour see-through when transparent.
  const QImage& Picture(const TBitmap& bitmap, bool transparent);

  static QFont Font(const TFont& font, bool fixedPitch = false);

 private:
  void PaintImage(QPainter& painter, const TImage& image);
  void PaintPanel(QPainter& painter, const TForm& form, const TPanel& panel);
  static QRect TextArea(const TForm& form, const TPanel& panel, QRect inner);
  void PaintLabel(QPainter& painter, const TLabel& label);
  void PaintList(QPainter& painter, const TListBox& list);

  struct Key {
    std::uint64_t serial;
    bool transparent;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const { return std::size_t(k.serial * 2 + k.transparent); }
  };
  std::unordered_map<Key, QImage, KeyHash> cache_;
};

QColor ToQColor(TColor c);

}  // namespace platform::render
