#include <gtest/gtest.h>

#include "world/MapBoard.h"

TEST(MapBoardTest, IsTheLowercaseHexSha256OfTheMapsBytes) {
  EXPECT_EQ(MapBoard("abc"),
            "map-ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(MapBoard(""), "map-e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  // Every byte counts, a zero byte too.
  EXPECT_NE(MapBoard(std::string("a\0b", 3)), MapBoard("a"));
}
