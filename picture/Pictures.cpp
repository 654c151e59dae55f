/*
 * Loads the game's pictures from disk and hands them out by kind, phase and direction. LoadPicture
 * reports a file it cannot read or decode as EFOpenError, and its callers choose what that means:
 * a decoration stays empty, a wall falls back to Void.bmp, and for the hero, robots, life icon,
 * floor and dot the error goes on up. LoadCursor answers with false instead.
 */
#include "picture/Pictures.h"

#include <string>

#include "core/Errors.h"
#include "core/files/FileCaps.h"
#include "core/files/Files.h"
#include "core/text/Texts.h"
#include "picture/Decode.h"
#include "picture/PictureFiles.h"

namespace fs = std::filesystem;

TImage LoadPicture(const fs::path& file) {
  const TText notAPicture(texts::kNotAPicture, {file.generic_string()});
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadWholeFile(file, kPictureFileCap);
  } catch (const EFileTooLarge&) {
    // An oversized file is there but unusable, so it is reported as no picture, not as missing.
    throw EFOpenError(notAPicture);
  } catch (const EInOutError&) {
    // The overload with ec does not throw on a failed lookup, so the intended error still gets
    // out.
    std::error_code ec;
    throw EFOpenError(TText(texts::kPictureMissing, {fs::absolute(file, ec).generic_string()}));
  }
  std::optional<TImage> image = DecodePicture(bytes);
  if (!image) throw EFOpenError(notAPicture);
  // Moves the pixels out of the optional; a plain return of *image would copy them.
  return std::move(*image);
}

namespace {

TImage Optional(const fs::path& file) {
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
  GameOverCzech = Optional(images / "GameOver.bmp");
  GameOverEnglish = Optional(images / "GameOver_en.bmp");
  Trophy = Optional(images / "Trophy.bmp");
  Icon32 = Optional(images / "Icon32.bmp");
}

// The window decodes the cursor; its hot spot stands in the file's directory entry.
bool TPictures::LoadCursor(const fs::path& file) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadWholeFile(file, kCursorFileCap);
  } catch (const EInOutError&) {
    return false;
  }
  // The order matters: FirstCursorImage reads offsets that IsWholeCursor has checked, and its
  // empty result for an unknown image fails in DecodePicture.
  if (!IsWholeCursor(bytes) || !DecodePicture(FirstCursorImage(bytes))) return false;
  // Set only once the file has passed, so a failure keeps the cursor loaded before. Both values
  // are read before bytes is moved away.
  CursorHotSpotX = bytes[10] | bytes[11] << 8;
  CursorHotSpotY = bytes[12] | bytes[13] << 8;
  CursorFile = std::move(bytes);
  return true;
}

void TPictures::LoadLifeIcon(const fs::path& file) { Life = LoadPicture(file); }

void TPictures::LoadHero(const fs::path& exeDir) {
  const fs::path images = exeDir / "images";
  for (int phase = 1; phase <= 4; ++phase)
    dead_[phase] = LoadPicture(images / ("Dead_" + std::to_string(phase) + ".bmp"));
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
  Tiles[0] = LoadPicture(images / "Void.bmp");
  Tiles[10] = LoadPicture(images / "Dot.bmp");
}

const TImage& TPictures::Of(const TPicture& picture) const {
  // Pictures are stored under phases 1 to 4, so a phase of 0 or 5 gets none_ and not a neighbour's
  // memory.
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
