// The map checker judges as the game and the editor do.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Errors.h"
#include "core/board/MapFile.h"
#include "core/editor/MapEditor.h"
#include "tests/support/Maps.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace test;

struct CheckCase {
  const char* name;
  std::vector<std::string> map;
  bool refused;  // by the game
  int errors, warnings;
};

class MapChecker : public testing::TestWithParam<CheckCase> {};

TEST_P(MapChecker, JudgesAsTheGameAndTheEditor) {
  const CheckCase& c = GetParam();
  TempFolder folder;
  folder.WriteFile("m.map", MapText(c.map));
  const std::string file = (folder.Path() / "m.map").generic_string();
  const TMapCheck check = CheckMap(file);
  EXPECT_EQ(int(check.Errors.size()), c.errors);
  EXPECT_EQ(int(check.Warnings.size()), c.warnings);

  std::string refusal;
  try {
    ReadMap(file);
  } catch (const EConvertError& error) {
    refusal = error.what();
  }
  EXPECT_EQ(!refusal.empty(), c.refused);
  if (c.refused) {
    EXPECT_EQ(check.Errors.front().Czech(), refusal);
  }

  // The editor shows the same problems, besides what the refusal said.
  TMapEditor editor;
  if (!editor.Load(file).Empty()) return;
  std::vector<std::string> shown, checked;
  for (const TMapProblem& problem : editor.Problems())
    if (!problem.Refused()) shown.push_back(problem.Text().Czech());
  for (std::size_t n = c.refused ? 1 : 0; n < check.Errors.size(); ++n)
    checked.push_back(check.Errors[n].Czech());
  for (const TText& warning : check.Warnings) checked.push_back(warning.Czech());
  std::sort(shown.begin(), shown.end());
  std::sort(checked.begin(), checked.end());
  EXPECT_EQ(checked, shown);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, MapChecker,
    testing::Values(CheckCase{"good", Corridor(), false, 0, 0},
                    // The game starts the hero on the last 'P': the corridor is reachable.
                    CheckCase{"two_starts", WithCell(WithCell(Corridor(), 2, 2, 'P'), 2, 3, 'V'),
                              false, 1, 0},
                    CheckCase{"three_robots", WithCell(Corridor(), 4, 23, 'D'), false, 0, 1},
                    CheckCase{"fifth_robot", WithCell(Corridor(), 4, 18, 'R'), true, 1, 0},
                    CheckCase{"no_hero", WithCell(Corridor(), 4, 2, 'D'), true, 1, 0},
                    CheckCase{"bad_character", WithCell(Corridor(), 4, 10, 'x'), true, 1, 0},
                    CheckCase{"walled_off_dot", WithCell(Corridor(), 8, 8, 'D'), false, 1, 0}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

}  // namespace
