// The stick: the way it points past the dead zone, and a push that counts once.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/Stick.h"

namespace {

TEST(Stick, TakesTheMainAxisPastTheDeadZone) {
  struct Case {
    int x, y;
    std::optional<TPadButton> way;
  };
  for (const Case& c : std::vector<Case>{{0, 0, std::nullopt},
                                         {11000, -11000, std::nullopt},
                                         {11999, 11999, std::nullopt},
                                         {12000, 0, TPadButton::Right},
                                         {0, -12000, TPadButton::Up},
                                         {20000, 0, TPadButton::Right},
                                         {-20000, 19000, TPadButton::Left},
                                         {5000, -20000, TPadButton::Up},
                                         {-19000, 20000, TPadButton::Down},
                                         // Both axes alike: the sideways way.
                                         {-15000, 15000, TPadButton::Left},
                                         {-kStickFull - 1, -kStickFull, TPadButton::Left},
                                         {0, kStickFull, TPadButton::Down}})
    EXPECT_EQ(StickWay(c.x, c.y), c.way) << c.x << "," << c.y;
}

// Held, it presses nothing more; back to rest and out again, it presses again.
TEST(Stick, APushPressesOnceAndAgainOnlyAfterItChanged) {
  TStick stick;
  EXPECT_EQ(stick.Move(0, 0), std::nullopt);
  EXPECT_EQ(stick.Move(20000, 0), TPadButton::Right);
  EXPECT_EQ(stick.Move(30000, 5000), std::nullopt);
  EXPECT_EQ(stick.Move(1000, 25000), TPadButton::Down);
  EXPECT_EQ(stick.Move(0, 0), std::nullopt);
  EXPECT_EQ(stick.Move(0, 20000), TPadButton::Down);
  // A hat pushes its way as it is.
  EXPECT_EQ(stick.Push(TPadButton::Up), TPadButton::Up);
  EXPECT_EQ(stick.Push(TPadButton::Up), std::nullopt);
}

}  // namespace
