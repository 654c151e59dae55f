#pragma once

#include <string>
#include <vector>

namespace test {

// 16 rows of 24 cell characters joined into one map file's text.
inline std::string MapText(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row;
  return text;
}

// A walled box: the hero at row 2, column 2, robots in the far corner area.
inline const std::vector<std::string> kBox = {"111111111111111111111111",  //
                                              "1PDDDDDDDDDDDDDDDDDDDDD1",  //
                                              "1DDDDDDDDDDDDDDDDDDDDDD1",  //
                                              "1DDDDDDDDDDDDDDDDDDDDDD1",  //
                                              "1DDDDDDDDDDDDDDDDDDDDDD1",  //
                                              "1DDDDDDDDDDDDDDDDDDDDDD1",  //
                                              "1DDDDDDDDDDDDDDDDDDDDDD1",  //
                                              "1DDDDDDDDDDDDDDDDDDDDDD1",  //
                                              "1DDDDDDDDDDDDDDDDDDDDDD1",  //
                                              "1DDDDDDDDDDDDDDDDDDDDDD1",  //
                                              "1DDDDDDDDDDDDDDDDDDDDDD1",  //
                                              "1DDDDDDDDDDDDDDDDDDDDDD1",  //
                                              "1DDDDDDDDDDDDDDDDDDDDDD1",  //
                                              "1DDDDDDDDDDDDDDDDDDDDDD1",  //
                                              "1DDDDDDDDDDDDDDDDDRRRRD1",  //
                                              "111111111111111111111111"};

// Robots boxed in on row 15 so they never reach the hero; the hero's corridor
// on row 2 holds three dots.
inline const std::vector<std::string> kQuiet = {"111111111111111111111111",  //
                                                "1PDDDV111111111111111111",  //
                                                "111111111111111111111111",  //
                                                "111111111111111111111111",  //
                                                "111111111111111111111111",  //
                                                "111111111111111111111111",  //
                                                "111111111111111111111111",  //
                                                "111111111111111111111111",  //
                                                "111111111111111111111111",  //
                                                "111111111111111111111111",  //
                                                "111111111111111111111111",  //
                                                "111111111111111111111111",  //
                                                "111111111111111111111111",  //
                                                "111111111111111111111111",  //
                                                "1R1R1R1R1111111111111111",  //
                                                "111111111111111111111111"};

// A corridor along row 2 with a way down at column 5; robots boxed in.
inline const std::vector<std::string> kJunction = {"111111111111111111111111",  //
                                                   "1PDDDDD11111111111111111",  //
                                                   "1111D1D11111111111111111",  //
                                                   "1111D1D11111111111111111",  //
                                                   "1111DDD11111111111111111",  //
                                                   "111111111111111111111111",  //
                                                   "111111111111111111111111",  //
                                                   "111111111111111111111111",  //
                                                   "111111111111111111111111",  //
                                                   "111111111111111111111111",  //
                                                   "111111111111111111111111",  //
                                                   "111111111111111111111111",  //
                                                   "111111111111111111111111",  //
                                                   "111111111111111111111111",  //
                                                   "1R1R1R1R1111111111111111",  //
                                                   "111111111111111111111111"};

// One dot right of the hero: eating it clears the level. No robot cells, so the
// robots stay on cell (1, 1) in the wall border, where they never move.
inline const std::vector<std::string> kOneDot = {"111111111111111111111111",  //
                                                 "1PD1111111111111111111V1",  //
                                                 "111111111111111111111111",  //
                                                 "111111111111111111111111",  //
                                                 "111111111111111111111111",  //
                                                 "111111111111111111111111",  //
                                                 "111111111111111111111111",  //
                                                 "111111111111111111111111",  //
                                                 "111111111111111111111111",  //
                                                 "111111111111111111111111",  //
                                                 "111111111111111111111111",  //
                                                 "111111111111111111111111",  //
                                                 "111111111111111111111111",  //
                                                 "111111111111111111111111",  //
                                                 "1V1V1V1V1111111111111111",  //
                                                 "111111111111111111111111"};

// Robot 1 faces the hero across four dots of row 2 and catches it again and
// again; the other robots are boxed in. A game here ends within a minute with a
// few points.
inline std::vector<std::string> Gauntlet() {
  std::vector<std::string> map = kQuiet;
  map[1] = "1PDDDDR11111111111111111";
  map[14] = "1R1R1R111111111111111111";
  return map;
}

// A corridor along row 4 from the hero to four robots; walls elsewhere.
inline std::vector<std::string> Corridor() {
  std::vector<std::string> map(16, std::string(24, '1'));
  map[3] = "1PDDDDDDDDDDDDDDDDDRRRR1";
  return map;
}

// map with the cell at row, col (from 1) made c.
inline std::vector<std::string> WithCell(std::vector<std::string> map, int row, int col, char c) {
  map[std::size_t(row - 1)][std::size_t(col - 1)] = c;
  return map;
}

}  // namespace test
