#include "window/QtPicture.h"

#include <QPixmap>
#include <algorithm>

#include "picture/Decode.h"
#include "picture/Pictures.h"

QImage ToQImage(const TImage& image) {
  if (image.Null()) return {};
  // A drawn picture's see-through pixels are all zero, so it is premultiplied already.
  QImage copy(image.Width, image.Height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < image.Height; ++y)
    std::copy_n(image.Line(y), image.Width, reinterpret_cast<QRgb*>(copy.scanLine(y)));
  return copy;
}

const QImage& TQtDrawn::Drawn(const TImage& picture, bool transparent) {
  const auto key = std::make_pair(&picture, transparent);
  auto found = drawn_.find(key);
  if (found == drawn_.end())
    found = drawn_.emplace(key, ToQImage(DrawnPicture(picture, transparent))).first;
  return found->second;
}

QFont GameFont(int pixelHeight, bool bold, bool fixedPitch) {
  // The classic dialog face is not on Linux; Liberation has the same metrics family.
  QFont f(fixedPitch ? QStringLiteral("Liberation Mono") : QStringLiteral("Liberation Sans"));
  f.setPixelSize(pixelHeight);
  f.setBold(bold);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

QIcon GameIcon(const TPictures& pictures) {
  QIcon icon;
  for (const TImage* size : {&pictures.Icon16, &pictures.Icon32})
    if (!size->Null()) icon.addPixmap(QPixmap::fromImage(ToQImage(DrawnPicture(*size, true))));
  return icon;
}
