// Picture and cursor files as a player may leave them: whole, cut short,
// damaged inside, or promising more than they hold.
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "core/files/Files.h"
#include "picture/Decode.h"
#include "picture/PictureFiles.h"
#include "picture/Pictures.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;
using Bytes = std::vector<std::uint8_t>;

Bytes Shipped(const char* name) {
  return ReadWholeFile(std::filesystem::path(HLTAVEC_DATA_DIR) / "images" / name, 1 << 20);
}

void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) bytes[at + std::size_t(k)] = std::uint8_t(value >> (8 * k));
}

TEST(CursorFile, ItsPictureIsTheColourHalfOfItsImage) {
  const Bytes cursor = Shipped("cursor.cur");
  const std::optional<TImage> picture = DecodePicture(FirstCursorImage(cursor));
  ASSERT_TRUE(picture);
  const QImage qt = QImage::fromData(cursor.data(), int(cursor.size()), "CUR");
  EXPECT_EQ(picture->Width, qt.width());
  EXPECT_EQ(picture->Height, qt.height());
}

TEST(CursorFile, AWholeFileWithNoPictureInIsNoCursor) {
  GameFolder folder;
  const Bytes cursor = Shipped("cursor.cur");
  Bytes noHeader = cursor, badDepth = cursor, hugeSide = cursor;
  const std::size_t image = 22;  // where the shipped cursor's image starts
  Put32(noHeader, image, 7);
  badDepth[image + 14] = 5;
  Put32(hugeSide, image + 4, 1u << 20);
  struct Case {
    const char* name;
    Bytes bytes;
    bool cursor;
  };
  const Case cases[] = {{"shipped", cursor, true},
                        {"header too short", noHeader, false},
                        {"5 bits a pixel", badDepth, false},
                        {"a million pixels wide", hugeSide, false}};
  for (const Case& c : cases) {
    folder.WriteFile("images/test.cur", std::string(c.bytes.begin(), c.bytes.end()));
    TPictures pictures;
    EXPECT_EQ(pictures.LoadCursor(folder.Path() / "images/test.cur"), c.cursor) << c.name;
    EXPECT_EQ(pictures.CursorFile.empty(), !c.cursor) << c.name;
  }
}

// A GIF of a few bytes may set its picture on a canvas of 16384 x 16384: it is
// refused before a gigabyte is spent on it.
TEST(PictureFile, APictureOfMoreThan256MiBIsRefused) {
  auto gif = [](std::uint8_t side) {
    return Bytes{'G',  'I', 'F', '8', '9', 'a', 0, side, 0, side, 0x80, 0, 0,    0, 0, 0,
                 255,  255, 255,  // two colours
                 0x2C, 0,   0,   0,   0,   1,   0, 1,    0, 0,    2,    2, 0x44, 1, 0, 0x3B};
  };
  const std::optional<TImage> small = DecodePicture(gif(0x01));
  ASSERT_TRUE(small);
  EXPECT_EQ(small->Width, 256);
  EXPECT_FALSE(DecodePicture(gif(0x40)));
}

}  // namespace
