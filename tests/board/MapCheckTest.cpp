// The map checker judges as the game and the editor do.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>

#include "core/Errors.h"
#include "core/board/MapFile.h"
#include "core/editor/MapEditor.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

// A corridor along row 4 from the hero to four robots; walls elsewhere.
std::vector<std::string> Corridor() {
  // Row 4 holds the hero in column 2, dots in columns 3 to 19 and robots in columns 20 to 23. The
  // cases change single cells of it: a 'D' in column 23 leaves three robots, an 'R' in column 18
  // makes five.
  std::vector<std::string> map(kRows, std::string(kCols, '1'));
  map[3] = "1PDDDDDDDDDDDDDDDDDRRRR1";
  return map;
}

// Row and column count from 1, as in the messages. The map is taken by value and returned, so
// calls can be nested to change several cells.
std::vector<std::string> With(std::vector<std::string> map, int row, int col, char c) {
  map[std::size_t(row - 1)][std::size_t(col - 1)] = c;
  return map;
}

struct CheckCase {
  const char* name;
  std::vector<std::string> map;
  // Separate from errors, because the checker is stricter than the game: a walled-off dot is an
  // error, yet the game reads that map.
  bool refused;  // by the game
  int errors, warnings;
};

class MapChecker : public testing::TestWithParam<CheckCase> {};

// Puts one file before three judges: CheckMap, the game's reader and the editor. They must agree
// on whether the map is refused and on the wording of the problems.
TEST_P(MapChecker, JudgesAsTheGameAndTheEditor) {
  const CheckCase& c = GetParam();
  GameFolder folder;
  folder.WriteFile("m.map", MapText(c.map));
  const std::string file = (folder.Path() / "m.map").generic_string();
  const TMapCheck check = CheckMap(file);
  EXPECT_EQ(int(check.Errors.size()), c.errors);
  EXPECT_EQ(int(check.Warnings.size()), c.warnings);

  std::string refusal;
  // An empty refusal afterwards means that the game took the map. Only EConvertError counts as a
  // refusal; another exception fails the test.
  try {
    ReadMap(file);
  } catch (const EConvertError& error) {
    refusal = error.what();
  }
  EXPECT_EQ(!refusal.empty(), c.refused);
  if (c.refused) {
    // The reader stops at its first fault, so the checker has to list that fault first and in the
    // same words.
    EXPECT_EQ(check.Errors.front().Czech(), refusal);
  }

  // The editor shows the same problems, besides what the refusal said.
  TMapEditor editor;
  // A map that the editor cannot load has no problem list to compare, so the case ends with the
  // checks above.
  if (!editor.Load(file).Empty()) return;
  std::vector<std::string> shown, checked;
  for (const TMapProblem& problem : editor.Problems())
    if (!problem.Refused()) shown.push_back(problem.Text().Czech());
  // The refusal is left out on both sides: here by skipping the first error, above by Refused().
  // For the fifth robot, the one expected error is that refusal, so nothing remains to compare.
  for (std::size_t n = c.refused ? 1 : 0; n < check.Errors.size(); ++n)
    checked.push_back(check.Errors[n].Czech());
  for (const TText& warning : check.Warnings) checked.push_back(warning.Czech());
  // Sorted because only the set of messages has to agree. Errors and warnings are mixed, so how
  // severe the editor finds a problem is not compared.
  std::sort(shown.begin(), shown.end());
  std::sort(checked.begin(), checked.end());
  EXPECT_EQ(checked, shown);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, MapChecker,
    testing::Values(CheckCase{"good", Corridor(), false, 0, 0},
                    // The game starts the hero on the last 'P': the corridor is reachable.
                    CheckCase{"two_starts", With(With(Corridor(), 2, 2, 'P'), 2, 3, 'V'), false, 1,
                              0},
                    CheckCase{"three_robots", With(Corridor(), 4, 23, 'D'), false, 0, 1},
                    CheckCase{"fifth_robot", With(Corridor(), 4, 18, 'R'), true, 1, 0},
                    CheckCase{"no_hero", With(Corridor(), 4, 2, 'D'), true, 1, 0},
                    CheckCase{"bad_character", With(Corridor(), 4, 10, 'x'), true, 1, 0},
                    CheckCase{"walled_off_dot", With(Corridor(), 8, 8, 'D'), false, 1, 0}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// A status of -1 means that the tool could not be started or did not exit normally, which no
// expected status matches.
struct Ran {
  int status;
  std::string out;
};

// Runs the built tool through the shell, which splits the arguments at spaces. Its error output is
// joined to the normal output, so out holds both.
Ran RunChecker(const std::string& arguments) {
  Ran ran{-1, {}};
  FILE* pipe = popen((std::string(HLTAVEC_CHECK_MAPS) + " " + arguments + " 2>&1").c_str(), "r");
  if (!pipe) return ran;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) ran.out.append(buffer, n);
  // Called once the output has been read to its end; it waits for the tool and gives a wait
  // status, from which the exit code still has to be extracted.
  const int status = pclose(pipe);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

// Exit status 0 allows warnings, 1 means that some map failed, and 2 that the command line was not
// understood.
TEST(MapCheckerTool, PassesWarningsAndFailsErrorsWithTheGamesWords) {
  GameFolder folder;
  folder.WriteFile("ok/level_2.map", MapText(With(Corridor(), 4, 23, 'D')));
  folder.WriteFile("ok/level_10.map", MapText(Corridor()));
  Ran ran = RunChecker((folder.Path() / "ok").string());
  EXPECT_EQ(ran.status, 0) << ran.out;
  // The whole output is compared, so the faultless level_10 may add to the count but must print no
  // line of its own.
  EXPECT_EQ(ran.out, (folder.Path() / "ok/level_2.map").generic_string() +
                         ": Varování: robotů (R) je 3, hra jich potřebuje čtyři.\n"
                         "2 passed, 0 failed\n");

  folder.WriteFile("bad.map", MapText(With(Corridor(), 4, 10, 'x')));
  ran = RunChecker("--lang en " + (folder.Path() / "bad.map").string() + " " +
                   (folder.Path() / "ok").string());
  EXPECT_EQ(ran.status, 1) << ran.out;
  EXPECT_NE(ran.out.find("bad.map: character 'x'"), std::string::npos) << ran.out;
  // One file and one folder of two maps are counted together, and the failure of the first does
  // not stop the rest.
  EXPECT_NE(ran.out.find("2 passed, 1 failed"), std::string::npos) << ran.out;

  EXPECT_EQ(RunChecker("--bogus").status, 2);
  // A file that is not there counts as a failed map, not as wrong usage.
  EXPECT_EQ(RunChecker((folder.Path() / "missing.map").string()).status, 1);
}

}  // namespace
