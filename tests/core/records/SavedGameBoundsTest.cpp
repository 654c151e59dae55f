// A saved record with values no game reaches is refused before play would
// overflow on them (found by the saved-game fuzzer: a robot's start row of
// -1761607665 overflowed at its next reset).
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <variant>

#include "core/board/Geometry.h"
#include "core/records/SavedGame.h"

namespace {

TSavedCreature OnCell(int row, int col) {
  TSavedCreature c;
  c.Top = CellTop(row);
  c.Left = CellLeft(col);
  c.Col = c.StartCol = col;
  c.Row = c.StartRow = row;
  c.Phase = 1;
  c.Direction = 4;
  return c;
}

TSavedGame Ordinary() {
  TSavedGame game;
  game.Level = 3;
  game.MapName = "maps/level_3.map";
  game.DotsLeft = 0;
  game.Hero = OnCell(2, 2);
  game.Alive = true;
  game.Lives = 4;
  game.Score = 120;
  for (int n = 0; n < 4; ++n) game.Robots[std::size_t(n)] = OnCell(15, 2 + n);
  return game;
}

struct BoundCase {
  const char* name;
  std::function<void(TSavedGame&)> change;
  const char* refusal;  // a part of the reason, or nullptr when the record loads
};

class SavedGameBounds : public testing::TestWithParam<BoundCase> {};

TEST_P(SavedGameBounds, RefusesWhatNoGameReaches) {
  TSavedGame game = Ordinary();
  GetParam().change(game);
  const TSavedRecord record = EncodeSavedGame(game);
  auto decoded = DecodeSavedGame(record.data());
  if (!GetParam().refusal) {
    EXPECT_TRUE(std::holds_alternative<TSavedGame>(decoded)) << std::get<TText>(decoded).Czech();
    return;
  }
  ASSERT_TRUE(std::holds_alternative<TText>(decoded));
  const std::string why = std::get<TText>(decoded).Czech();
  EXPECT_NE(why.find(GetParam().refusal), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SavedGameBounds,
    testing::Values(
        BoundCase{"ordinary", [](TSavedGame&) {}, nullptr},
        BoundCase{"robot_start_row_far_off",
                  [](TSavedGame& g) { g.Robots[2].StartRow = -1761607665; },
                  "robot 3: startovní řádek -1761607665"},
        BoundCase{"robot_row_past_the_margin", [](TSavedGame& g) { g.Robots[0].Row = 18; },
                  "robot 1: řádek 18"},
        BoundCase{"hero_start_column_negative", [](TSavedGame& g) { g.Hero.StartCol = -1; },
                  "hrdina: startovní sloupec -1"},
        // Before any map the hero is put just off the board, and can be saved so.
        BoundCase{"hero_before_any_map",
                  [](TSavedGame& g) {
                    g.Hero.StartCol = g.Hero.StartRow = 0;
                    g.Hero.Col = g.Hero.Row = 1;
                    g.Hero.Left = CellLeft(0);
                    g.Hero.Top = CellTop(0);
                  },
                  nullptr},
        BoundCase{"hero_mid_step",
                  [](TSavedGame& g) {
                    g.Hero.Left += 18;
                    g.Hero.StepX = 6;
                  },
                  nullptr},
        BoundCase{"hero_far_from_its_cell", [](TSavedGame& g) { g.Hero.Left = INT_MAX; },
                  "hrdina: stojí dál"},
        BoundCase{"robot_far_from_its_cell", [](TSavedGame& g) { g.Robots[3].Top = INT_MIN; },
                  "robot 4: stojí dál"},
        BoundCase{"step_longer_than_a_cell", [](TSavedGame& g) { g.Robots[1].StepY = 26; },
                  "robot 2: krok 26"},
        BoundCase{"game_over",
                  [](TSavedGame& g) {
                    g.Lives = -1;
                    g.Alive = false;
                  },
                  nullptr},
        BoundCase{"lives_below_game_over", [](TSavedGame& g) { g.Lives = INT_MIN; },
                  "počet životů -2147483648"},
        BoundCase{"lives_above_the_start", [](TSavedGame& g) { g.Lives = 5; }, "počet životů 5"},
        BoundCase{"score_negative", [](TSavedGame& g) { g.Score = -1; }, "skóre -1"},
        BoundCase{"score_at_the_top", [](TSavedGame& g) { g.Score = INT_MAX; }, "skóre 2147483647"},
        BoundCase{"opened_map", [](TSavedGame& g) { g.Level = -1; }, nullptr},
        BoundCase{"level_at_the_top", [](TSavedGame& g) { g.Level = INT_MAX; }, "kolo 2147483647"},
        BoundCase{"level_below_opened_map", [](TSavedGame& g) { g.Level = -2; }, "kolo -2"}),
    [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

}  // namespace
