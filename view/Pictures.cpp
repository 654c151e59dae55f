/*
 * Reads the game's pictures and its cursor from disk, and picks the right one for a creature's
 * state. LoadPicture turns a missing, oversized or undecodable file into EFOpenError, and its
 * callers decide what that means: a decoration stays empty, a wall falls back to the floor
 * picture, and for the rest the error goes on to the caller. DrawnPicture later makes the form
 * that is painted.
 */
#include "view/Pictures.h"

#include <QImageReader>
#include <string>

#include "core/Errors.h"
#include "core/files/FileCaps.h"
#include "core/files/Files.h"
#include "core/text/Texts.h"
#include "view/PictureFiles.h"

namespace fs = std::filesystem;

QImage LoadPicture(const fs::path& file) {
  const TText notAPicture(texts::kNotAPicture, {file.generic_string()});
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadWholeFile(file, kPictureFileCap);
  } catch (const EFileTooLarge&) {
    throw EFOpenError(notAPicture);
  } catch (const EInOutError&) {
    // With an error code, a failure to make the path absolute does not throw in place of the error
    // being reported.
    std::error_code ec;
    throw EFOpenError(TText(texts::kPictureMissing, {fs::absolute(file, ec).generic_string()}));
  }
  // Told by its first two bytes, not by its name. Other formats go straight to the decoder.
  const bool bitmap = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
  if (bitmap && !IsWholeBitmap(bytes)) throw EFOpenError(notAPicture);
  QImage image;
  if (!image.loadFromData(bytes.data(), int(bytes.size()))) throw EFOpenError(notAPicture);
  return image.convertToFormat(QImage::Format_ARGB32);
}

QImage DrawnPicture(const QImage& picture, bool transparent) {
  QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) return image;
  // Alpha is forced to opaque on both sides of the comparison, so only the colour counts: a corner
  // of 0x00FF00FF becomes 0xFFFF00FF and matches every pixel of that colour, whatever its alpha.
  const QRgb see = image.pixel(0, image.height() - 1) | 0xFF000000u;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = line[x] | 0xFF000000u;
      line[x] = transparent && p == see ? 0u : p;
    }
  }
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

namespace {

QImage Optional(const fs::path& file) {
  try {
    return LoadPicture(file);
  } catch (const EFOpenError&) {
    return {};  // the game does without it
  }
}

}  // namespace

void TPictures::LoadDecorations(const fs::path& exeDir) {
  const fs::path images = exeDir / "images";
  Icon16 = Optional(images / "Icon16.bmp");
  NewRecord = Optional(images / "NewRecord.bmp");
  GameOver = Optional(images / "GameOver.bmp");
  Trophy = Optional(images / "Trophy.bmp");
  Icon32 = Optional(images / "Icon32.bmp");
}

// Qt reads the cursor's image; its hot spot stands in the file's directory entry.
bool TPictures::LoadCursor(const fs::path& file) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadWholeFile(file, kCursorFileCap);
  } catch (const EInOutError&) {
    return false;
  }
  if (!IsWholeCursor(bytes)) return false;
  QImage image;
  if (!image.loadFromData(bytes.data(), int(bytes.size()), "CUR") || image.isNull()) return false;
  // Set only after every check, so a failed load leaves the earlier cursor and hot spot alone.
  Cursor = image.convertToFormat(QImage::Format_ARGB32);
  // Two little-endian 16-bit numbers: bytes 5 and 1 give 5 + 256 = 261.
  CursorHotSpot = QPoint(bytes[10] | bytes[11] << 8, bytes[12] | bytes[13] << 8);
  return true;
}

void TPictures::LoadLifeIcon(const fs::path& file) { Life = LoadPicture(file); }

void TPictures::LoadHero(const fs::path& exeDir) {
  const fs::path images = exeDir / "images";
  for (int phase = 1; phase <= 4; ++phase)
    dead_[phase] = LoadPicture(images / ("Dead_" + std::to_string(phase) + ".bmp"));
  // The file name has the direction first, the array the phase: Hltavec_23.bmp is direction 2,
  // phase 3, and goes to walk_[3][2].
  for (int phase = 1; phase <= 4; ++phase)
    for (int direction = 1; direction <= 4; ++direction)
      walk_[phase][direction] = LoadPicture(
          images / ("Hltavec_" + std::to_string(direction) + std::to_string(phase) + ".bmp"));
}

void TPictures::LoadRobots(const fs::path& exeDir) {
  for (int phase = 4; phase >= 1; --phase)
    robot_[phase] = LoadPicture(exeDir / "images" / ("Robot_" + std::to_string(phase) + ".bmp"));
}

void TPictures::LoadTiles(const fs::path& exeDir) {
  const fs::path images = exeDir / "images";
  for (int k = 1; k <= 9; ++k) {
    try {
      Tiles[k] = LoadPicture(images / ("Wall_" + std::to_string(k) + ".bmp"));
    } catch (const EFOpenError&) {
      // A missing wall style looks like floor but still blocks.
      Tiles[k] = LoadPicture(images / "Void.bmp");
    }
  }
  // Slot 0 is the floor, 1 to 9 the walls, 10 the dot. Void.bmp has no fallback, so its absence
  // raises.
  Tiles[0] = LoadPicture(images / "Void.bmp");
  Tiles[10] = LoadPicture(images / "Dot.bmp");
}

const QImage& TPictures::Of(const TPicture& picture) const {
  // Index 0 of the arrays is never filled, so phases and directions outside 1 to 4 get the null
  // image.
  const bool phase = picture.Phase >= 1 && picture.Phase <= 4;
  switch (picture.Kind) {
    case TPicture::Walk:
      return phase && picture.Direction >= 1 && picture.Direction <= 4
                 ? walk_[picture.Phase][picture.Direction]
                 : none_;
    case TPicture::Dead:
      return phase ? dead_[picture.Phase] : none_;
    case TPicture::Robot:
      return phase ? robot_[picture.Phase] : none_;
    default:
      return none_;
  }
}
