#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "core/Errors.h"
#include "core/editor/MapEditor.h"
#include "core/files/FileCaps.h"
#include "core/files/Files.h"
#include "core/game/Game.h"
#include "core/text/Texts.h"
#include "tests/support/CoreGame.h"
#include "tests/support/Maps.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace test;

// A whole board from its top-left corner: each row is filled out with wall and
// the rows below with walls.
std::string Board(const std::vector<std::string>& corner) {
  std::string cells;
  for (int row = 0; row < kRows; ++row) {
    std::string line = std::size_t(row) < corner.size() ? corner[std::size_t(row)] : "";
    cells += line + std::string(std::size_t(kCols) - line.size(), '1');
  }
  return cells;
}

// The editor on cells that stand in a file of folder's.
TMapEditor Loaded(TempFolder& folder, const std::string& cells) {
  folder.WriteFile("corner.map", cells);
  TMapEditor editor;
  EXPECT_EQ(editor.Load(folder.Path() / "corner.map").Czech(), "");
  return editor;
}

// The cells that differ between two boards.
std::set<std::pair<int, int>> Differences(const std::string& a, const std::string& b) {
  std::set<std::pair<int, int>> cells;
  for (int k = 0; k < kMapCells; ++k)
    if (a[std::size_t(k)] != b[std::size_t(k)]) cells.insert({k / kCols + 1, k % kCols + 1});
  return cells;
}

TEST(MapEditor, NewMapIsFloorWithTheCursorTopLeft) {
  TMapEditor editor;
  EXPECT_EQ(editor.Cells(), std::string(kMapCells, 'V'));
  EXPECT_EQ(editor.Cursor(), (TMapCell{1, 1}));
  EXPECT_FALSE(editor.Modified());
  EXPECT_FALSE(editor.CanUndo());
}

TEST(MapEditor, PaintsTheMapsCharactersOnlyOnTheBoard) {
  TMapEditor editor;
  editor.Paint(1, 1, '5');
  editor.Paint(16, 24, 'R');
  editor.Paint(0, 3, '5');   // off the board
  editor.Paint(3, 25, '5');  // off the board
  editor.Paint(2, 2, 'x');   // no map character
  editor.Paint(2, 3, 'd');   // a tool is its capital letter
  EXPECT_EQ(Differences(editor.Cells(), std::string(kMapCells, 'V')),
            (std::set<std::pair<int, int>>{{1, 1}, {16, 24}}));
  EXPECT_EQ(editor.At(1, 1), '5');
  EXPECT_EQ(editor.At(16, 24), 'R');
  EXPECT_TRUE(editor.Modified());
}

TEST(MapEditor, ASecondHeroStartMovesTheStart) {
  TMapEditor editor;
  editor.Paint(2, 2, 'P');
  editor.Paint(5, 7, 'P');
  EXPECT_EQ(editor.At(2, 2), 'V');
  EXPECT_EQ(editor.At(5, 7), 'P');
  EXPECT_EQ(std::count(editor.Cells().begin(), editor.Cells().end(), 'P'), 1);
  // Moving it is one step: undo puts it back where it was.
  editor.Undo();
  EXPECT_EQ(editor.At(2, 2), 'P');
  EXPECT_EQ(editor.At(5, 7), 'V');
}

TEST(MapEditor, TypingFillsTheBoardRowByRow) {
  const std::string map = MapText(kBox);
  TMapEditor editor;
  for (int k = 0; k < kMapCells; ++k) {
    ASSERT_TRUE(editor.Type(map[std::size_t(k)]));
    if (k == kCols - 1) {
      EXPECT_EQ(editor.Cursor(), (TMapCell{2, 1})) << "wraps after column 24";
    }
  }
  EXPECT_EQ(editor.Cells(), map);
  // The last cell is where typing ends: more typing stays there.
  EXPECT_EQ(editor.Cursor(), (TMapCell{16, 24}));
  editor.Type('7');
  EXPECT_EQ(editor.At(16, 24), '7');
  EXPECT_EQ(editor.At(16, 23), '1');
}

TEST(MapEditor, TypingTakesSmallLettersAndRefusesOtherCharacters) {
  TMapEditor editor;
  EXPECT_TRUE(editor.Type('p'));
  EXPECT_TRUE(editor.Type('r'));
  for (char c : {' ', 'x', '\n', '\x1a', 'W'}) EXPECT_FALSE(editor.Type(c)) << int(c);
  EXPECT_EQ(editor.Cells().substr(0, 3), "PRV");
  EXPECT_EQ(editor.Cursor(), (TMapCell{1, 3}));
}

struct CursorCase {
  const char* name;
  TMapCell from;
  std::function<void(TMapEditor&)> act;
  TMapCell to;
  TMapCell floor;  // the cell Backspace made floor, or none
};

class EditorCursor : public testing::TestWithParam<CursorCase> {};

TEST_P(EditorCursor, MovesAndStaysOnTheBoard) {
  const CursorCase& c = GetParam();
  TMapEditor editor;
  for (int k = 0; k < kMapCells; ++k) editor.Paint(k / kCols + 1, k % kCols + 1, '3');
  editor.SetCursor(c.from.Row, c.from.Col);
  c.act(editor);
  EXPECT_EQ(editor.Cursor(), c.to);
  std::string expected(kMapCells, '3');
  if (c.floor.Row) expected[std::size_t(TMapEditor::Index(c.floor.Row, c.floor.Col))] = 'V';
  EXPECT_EQ(editor.Cells(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditorCursor,
    testing::Values(
        CursorCase{"right", {3, 4}, [](TMapEditor& e) { e.MoveCursor(0, 1); }, {3, 5}, {}},
        CursorCase{"up_at_top", {1, 4}, [](TMapEditor& e) { e.MoveCursor(-1, 0); }, {1, 4}, {}},
        CursorCase{
            "right_at_edge", {3, 24}, [](TMapEditor& e) { e.MoveCursor(0, 1); }, {3, 24}, {}},
        CursorCase{
            "down_at_bottom", {16, 2}, [](TMapEditor& e) { e.MoveCursor(1, 0); }, {16, 2}, {}},
        CursorCase{
            "set_off_board", {1, 1}, [](TMapEditor& e) { e.SetCursor(40, -3); }, {16, 1}, {}},
        CursorCase{"backspace", {3, 4}, [](TMapEditor& e) { e.Backspace(); }, {3, 3}, {3, 3}},
        CursorCase{"backspace_to_last_row",
                   {3, 1},
                   [](TMapEditor& e) { e.Backspace(); },
                   {2, 24},
                   {2, 24}},
        CursorCase{
            "backspace_at_start", {1, 1}, [](TMapEditor& e) { e.Backspace(); }, {1, 1}, {1, 1}}),
    [](const testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });

TEST(MapEditor, UndoAndRedoAStrokeAtATime) {
  TMapEditor editor;
  editor.BeginStroke();
  editor.Paint(2, 2, '4');
  editor.Paint(2, 3, '4');
  editor.Paint(2, 2, '5');  // over its own cell
  editor.EndStroke();
  const std::string first = editor.Cells();
  editor.Type('D');
  const std::string second = editor.Cells();

  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(editor.Cells(), first);
  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(editor.Cells(), std::string(kMapCells, 'V'));
  EXPECT_FALSE(editor.Modified()) << "back where it was loaded";
  EXPECT_FALSE(editor.Undo());
  ASSERT_TRUE(editor.Redo());
  EXPECT_EQ(editor.Cells(), first);
  ASSERT_TRUE(editor.Redo());
  EXPECT_EQ(editor.Cells(), second);
  EXPECT_FALSE(editor.Redo());

  // A new edit after an undo drops what could be redone.
  editor.Undo();
  editor.Paint(9, 9, '9');
  EXPECT_FALSE(editor.CanRedo());
  EXPECT_TRUE(editor.CanUndo());
}

TEST(MapEditor, AStrokeThatChangesNothingIsNoStep) {
  TMapEditor editor;
  editor.BeginStroke();
  editor.Paint(4, 4, 'V');
  editor.EndStroke();
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_FALSE(editor.Modified());
}

struct MirrorCase {
  const char* name;
  bool leftRight, topBottom;
  char tool;
  std::set<std::pair<int, int>> painted;
};

class EditorMirror : public testing::TestWithParam<MirrorCase> {};

TEST_P(EditorMirror, PaintsTheMirrorImagesInTheSameStroke) {
  const MirrorCase& c = GetParam();
  TMapEditor editor;
  editor.MirrorLeftRight = c.leftRight;
  editor.MirrorTopBottom = c.topBottom;
  editor.BeginStroke();
  editor.Paint(2, 3, c.tool);
  editor.EndStroke();
  EXPECT_EQ(Differences(editor.Cells(), std::string(kMapCells, 'V')), c.painted);
  editor.Undo();
  EXPECT_EQ(editor.Cells(), std::string(kMapCells, 'V'));
}

INSTANTIATE_TEST_SUITE_P(
    Symmetry, EditorMirror,
    testing::Values(MirrorCase{"none", false, false, '2', {{2, 3}}},
                    MirrorCase{"left_right", true, false, '2', {{2, 3}, {2, 22}}},
                    MirrorCase{"top_bottom", false, true, '2', {{2, 3}, {15, 3}}},
                    MirrorCase{"both", true, true, 'R', {{2, 3}, {2, 22}, {15, 3}, {15, 22}}},
                    // One start: it is never mirrored.
                    MirrorCase{"hero_start", true, true, 'P', {{2, 3}}}),
    [](const testing::TestParamInfo<MirrorCase>& info) { return std::string(info.param.name); });

TEST(MapEditor, MirrorOfTheMiddleColumnIsTheCellItself) {
  TMapEditor editor;
  editor.MirrorLeftRight = true;
  editor.Type('6');
  EXPECT_EQ(editor.At(1, 1), '6');
  EXPECT_EQ(editor.At(1, 24), '6');
  editor.Undo();
  EXPECT_FALSE(editor.Modified());
}

struct RulesCase {
  const char* name;
  std::vector<std::string> corner;
  std::vector<TMapProblem> problems;
};

class EditorRules : public testing::TestWithParam<RulesCase> {};

TEST_P(EditorRules, FindTheProblemsAtTheirCells) {
  const RulesCase& c = GetParam();
  TempFolder folder;
  const TMapEditor editor = Loaded(folder, Board(c.corner));
  EXPECT_EQ(editor.Problems(), c.problems);
}

using P = TMapProblem;
INSTANTIATE_TEST_SUITE_P(
    SmallMaps, EditorRules,
    testing::Values(
        RulesCase{"good", {"1111", "1PRR", "1DRR"}, {}},
        RulesCase{"no_hero", {"1111", "1DRR", "1DRR"}, {{P::NoHeroStart, {}, 0}}},
        RulesCase{"two_heroes", {"1P11", "1PRR", "1DRR"}, {{P::SecondHeroStart, {1, 2}, 0}}},
        RulesCase{"few_robots", {"1111", "1PDR"}, {{P::FewRobots, {}, 1}}},
        RulesCase{"fifth_robot", {"1111", "1PRR", "1RRR"}, {{P::FifthRobot, {3, 4}, 0}}},
        // Walled off: the robot at row 5 and the three dots beside it.
        RulesCase{"unreachable_dots",
                  {"1111", "1PRR", "1DRV", "1111", "1RDDD"},
                  {{P::Unreachable, {5, 2}, 4}}},
        RulesCase{"boxed_robot",
                  {"1111", "1PRR", "1DRV", "1111", "1R11"},
                  {{P::BoxedRobot, {5, 2}, 0}, {P::Unreachable, {5, 2}, 1}}},
        // An invisible wall blocks like any wall.
        RulesCase{"invisible_wall",
                  {"1111", "1PRR", "1DRR", "1101", "11D1"},
                  {{P::Unreachable, {5, 3}, 1}}}),
    [](const testing::TestParamInfo<RulesCase>& info) { return std::string(info.param.name); });

// The board frames every cell of a walled-off part, its floor too, and each
// other problem's cell; once each, in the order of the board.
TEST(MapEditor, FramesEveryCellOfAWalledOffPart) {
  struct Case {
    const char* name;
    std::vector<std::string> corner;
    std::vector<TMapCell> framed;
  };
  const Case cases[] = {
      {"good", {"1111", "1PRR", "1DRR"}, {}},
      {"one part with floor", {"1111", "1PRR", "1DRR", "1111", "1VDV"}, {{5, 2}, {5, 3}, {5, 4}}},
      {"two parts", {"1111", "1PRR", "1DRR", "1111", "1D1D"}, {{5, 2}, {5, 4}}},
      {"floor alone is no problem", {"1111", "1PRR", "1DRR", "1111", "1VV1"}, {}},
      {"a boxed robot in its part", {"1111", "1PRR", "1DRV", "1111", "1R11"}, {{5, 2}}},
      {"a second start", {"1P11", "1PRR", "1DRR"}, {{1, 2}}},
      {"no start", {"1111", "1DRR", "1DRR"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    EXPECT_EQ(Loaded(folder, Board(c.corner)).FramedCells(), c.framed);
  }
}

// A rectangle dragged out grows and shrinks with the drag; what it covers at
// the end is painted, mirrored as any stroke, and undoes in one step.
TEST(MapEditor, ARectangleFollowsTheDragAndUndoesAsOneStroke) {
  TempFolder folder;
  const std::string start = Board({"1111", "1PRR", "1DRR"});
  TMapEditor editor = Loaded(folder, start);
  editor.BeginStroke();
  editor.PaintRectangle({5, 3}, {9, 8}, '2');
  editor.PaintRectangle({5, 3}, {6, 4}, '2');  // dragged back
  editor.EndStroke();
  EXPECT_EQ(Differences(start, editor.Cells()),
            (std::set<std::pair<int, int>>{{5, 3}, {5, 4}, {6, 3}, {6, 4}}));
  EXPECT_TRUE(editor.Undo());
  EXPECT_EQ(editor.Cells(), start);
  EXPECT_FALSE(editor.CanUndo());

  // Corners given either way round; mirrored left to right.
  editor.MirrorLeftRight = true;
  editor.PaintRectangle({8, 2}, {7, 1}, 'V');
  EXPECT_EQ(Differences(start, editor.Cells()),
            (std::set<std::pair<int, int>>{
                {7, 1}, {7, 2}, {8, 1}, {8, 2}, {7, 23}, {7, 24}, {8, 23}, {8, 24}}));
  // The hero's start is one cell: the corner the drag ends on.
  editor.PaintRectangle({10, 10}, {12, 12}, 'P');
  EXPECT_EQ(editor.At(12, 12), 'P');
  EXPECT_EQ(editor.At(2, 2), 'V');
  EXPECT_EQ(std::count(editor.Cells().begin(), editor.Cells().end(), 'P'), 1);
}

// A fill paints the part of like cells joined to the clicked one, across no
// other character, in one step; filling with what is there changes nothing.
TEST(MapEditor, AFillPaintsThePartOfLikeCells) {
  TempFolder folder;
  const std::string start = Board({"1111111", "1PDD1DD", "1DRR1DD", "1111DDD"});
  TMapEditor editor = Loaded(folder, start);
  editor.FillFrom(2, 6, 'V');
  EXPECT_EQ(
      Differences(start, editor.Cells()),
      (std::set<std::pair<int, int>>{{2, 6}, {2, 7}, {3, 6}, {3, 7}, {4, 5}, {4, 6}, {4, 7}}));
  EXPECT_TRUE(editor.Undo());
  EXPECT_EQ(editor.Cells(), start);
  editor.FillFrom(2, 3, 'D');
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_EQ(editor.Cells(), start);
  // The walls are one part too: all of them around the corner become 5.
  editor.FillFrom(1, 1, '5');
  EXPECT_EQ(editor.At(1, 1), '5');
  EXPECT_EQ(editor.At(16, 24), '5');
  EXPECT_EQ(editor.At(2, 5), '5');
  EXPECT_EQ(editor.At(2, 2), 'P');
  // The start is placed on the clicked cell only.
  editor.FillFrom(3, 2, 'P');
  EXPECT_EQ(editor.At(3, 2), 'P');
  EXPECT_EQ(editor.At(2, 2), 'V');
}

TEST(MapEditor, ProblemsSayWhereTheyAre) {
  EXPECT_EQ((TMapProblem{P::BoxedRobot, {5, 2}, 0}.Text().Czech()),
            "Řádek 5, sloupec 2: Robot (R) nemůže opustit své políčko.");
  EXPECT_EQ(
      (TMapProblem{P::FewRobots, {}, 3}.Text().Czech()),
      "Varování: robotů (R) je 3 ze čtyř. Ostatní začnou tam, kde začínali naposledy; dokud je "
      "žádná mapa nepostavila, stojí v levém horním rohu.");
}

TEST(MapEditor, RulesFollowTheEdits) {
  TempFolder folder;
  TMapEditor editor = Loaded(folder, Board({"1111", "1PRR", "1DRR"}));
  editor.Paint(3, 3, '2');  // a wall in place of a robot
  EXPECT_EQ(editor.Problems(), (std::vector<TMapProblem>{{P::FewRobots, {}, 3}}));
  editor.Paint(2, 3, '2');
  editor.Paint(3, 2, '2');  // the robot at (2,4) and (3,4) now cut off from the start
  EXPECT_EQ(editor.Problems(),
            (std::vector<TMapProblem>{{P::FewRobots, {}, 2}, {P::Unreachable, {2, 4}, 2}}));
  editor.Undo();
  editor.Undo();
  editor.Undo();
  EXPECT_TRUE(editor.Problems().empty());
}

TEST(MapFiles, ANewMapSavesAsOneLine) {
  TempFolder folder;
  TMapEditor editor;
  editor.Type('P');
  editor.Save(folder.Path() / "new.map");
  EXPECT_EQ(folder.ReadFile("new.map"), "P" + std::string(kMapCells - 1, 'V') + "\r\n");
  EXPECT_FALSE(editor.Modified());
}

// What followed the cells comes back after them: nothing, a line break, more.
TEST(MapFiles, LoadAndSaveGiveTheFileBack) {
  TempFolder folder;
  for (const std::string tail : {"", "\r\n", "\n", "\r\nhello, anything\x1a"}) {
    const std::string text = MapText(kBox) + tail;
    folder.WriteFile("box.map", text);
    TMapEditor editor;
    ASSERT_EQ(editor.Load(folder.Path() / "box.map").Czech(), "");
    EXPECT_EQ(editor.Cells(), MapText(kBox));
    EXPECT_FALSE(editor.Modified());
    editor.Save(folder.Path() / "copy.map");
    EXPECT_EQ(folder.ReadFile("copy.map"), text);
  }
}

TEST(MapFiles, ShippedMapsSaveBackByteForByte) {
  TempFolder folder;
  const std::filesystem::path maps = std::filesystem::path(HLTAVEC_DATA_DIR) / "maps";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(maps)) {
    TMapEditor editor;
    ASSERT_EQ(editor.Load(entry.path()).Czech(), "") << entry.path();
    EXPECT_TRUE(editor.Problems().empty())
        << entry.path() << ": " << editor.Problems()[0].Text().Czech();
    editor.Save(folder.Path() / "copy.map");
    const std::vector<std::uint8_t> original = ReadWholeFile(entry.path(), kMapFileCap);
    EXPECT_EQ(ReadWholeFile(folder.Path() / "copy.map", kMapFileCap), original) << entry.path();
    ++count;
  }
  EXPECT_GE(count, 8);
}

std::string WithAt(std::string text, std::size_t at, char c) {
  text[at] = c;
  return text;
}

struct DamageCase {
  const char* name;
  std::string text;
  std::size_t kept;  // cells read before the damage
};

class DamagedMapFile : public testing::TestWithParam<DamageCase> {};

// The editor reads as far as the game does, and gives the game's reason.
TEST_P(DamagedMapFile, KeepsTheCharactersAsFarAsTheyGoWithTheGamesReason) {
  const DamageCase& c = GetParam();
  CoreGame game;
  game.WriteMap(1, kQuiet);
  game.Start();
  game.WriteFile("damaged.map", c.text);
  const std::string file = (game.folder / "damaged.map").generic_string();
  game.game.World.MapFile = file;
  std::string gameSays;
  try {
    game.game.World.LoadMap(game.game.Hero, game.game.Roboti);
  } catch (const EConvertError& error) {
    gameSays = error.what();
  }
  ASSERT_FALSE(gameSays.empty());

  TMapEditor editor;
  EXPECT_EQ(editor.Load(file).Czech(), Format(texts::kEditorLoadedDamaged, {gameSays}));
  const std::string expected =
      MapText(kBox).substr(0, c.kept) + std::string(kMapCells - c.kept, 'V');
  EXPECT_EQ(editor.Cells(), expected);
  EXPECT_FALSE(editor.Modified());
  // Saved, it is a whole map again.
  editor.Save(game.folder / "mended.map");
  EXPECT_EQ(game.ReadFile("mended.map"), expected + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedMapFile,
    testing::Values(DamageCase{"bad_character", WithAt(MapText(kBox), 52, 'q'), 52},
                    DamageCase{"short", MapText(kBox).substr(0, 300), 300},
                    DamageCase{"end_of_file_byte", WithAt(MapText(kBox), 100, '\x1a'), 100},
                    DamageCase{"line_breaks", kBox[0] + "\r\n" + MapText(kBox), 24},
                    DamageCase{"only_the_end_of_file_byte", "\x1a", 0}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// An empty file says so rather than naming a cell, and holds a new map that
// saves into it whole.
TEST(MapFiles, AnEmptyFileIsANewMapThatSaysSo) {
  TempFolder folder;
  folder.WriteFile("empty.map", "");
  const std::filesystem::path file = folder.Path() / "empty.map";
  TMapEditor editor;
  editor.Paint(4, 4, '8');
  EXPECT_EQ(editor.Load(file).Czech(),
            "Soubor " + file.generic_string() + " je prázdný: mapa v něm začíná jako nová.");
  EXPECT_EQ(editor.Cells(), std::string(kMapCells, 'V'));
  EXPECT_FALSE(editor.Modified());
  EXPECT_FALSE(editor.CanUndo());
  editor.Paint(2, 2, 'P');
  editor.Save(file);
  EXPECT_EQ(folder.ReadFile("empty.map").size(), std::size_t(kMapCells) + 2);
}

TEST(MapFiles, AFileThatCannotBeReadChangesNothing) {
  TempFolder folder;
  TMapEditor editor;
  editor.Paint(4, 4, '8');
  EXPECT_THROW(editor.Load(folder.Path() / "missing.map"), EInOutError);
  EXPECT_THROW(editor.Load(folder.Path()), EInOutError);  // a folder
  EXPECT_EQ(editor.At(4, 4), '8');
  EXPECT_TRUE(editor.CanUndo());
  EXPECT_TRUE(editor.Modified());
}

TEST(MapFiles, AReadOnlyFileStaysAndTheEditsStayUnsaved) {
  TempFolder folder;
  const std::filesystem::path file = folder.Path() / "locked.map";
  folder.WriteFile("locked.map", MapText(kBox));
  namespace fs = std::filesystem;
  fs::permissions(folder.Path(), fs::perms::all);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const int result = AsPlayer([&] {
    TMapEditor editor;
    if (!editor.Load(file).Empty()) return 1;
    editor.Paint(2, 2, '9');
    try {
      editor.Save(file);
      return 2;
    } catch (const EInOutError& error) {
      if (std::string(error.what()).find("jen pro čtení") == std::string::npos) return 3;
    }
    return editor.Modified() ? 0 : 4;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(folder.ReadFile("locked.map"), MapText(kBox));
  EXPECT_FALSE(fs::exists(file.string() + ".new"));
}

// A map that cannot be written says why, in words the player can act on.
TEST(MapFiles, AWriteThatFailsSaysWhy) {
  namespace fs = std::filesystem;
  TempFolder folder;
  fs::create_directory(folder.Path() / "locked");
  fs::permissions(folder.Path(), fs::perms::all);
  fs::permissions(folder.Path() / "locked", fs::perms::owner_read | fs::perms::owner_exec |
                                                fs::perms::group_read | fs::perms::group_exec |
                                                fs::perms::others_read | fs::perms::others_exec);
  const std::pair<fs::path, const char*> cases[] = {
      {folder.Path() / "locked" / "new.map", "do jeho složky nelze zapisovat"},
      {folder.Path() / "missing" / "new.map", "jeho složka neexistuje"},
      {folder.Path(), "není to obyčejný soubor"},
  };
  for (const auto& [file, why] : cases) {
    SCOPED_TRACE(file.generic_string());
    const int result = AsPlayer([&, &file = file, &why = why] {
      TMapEditor editor;
      editor.Paint(2, 2, 'P');
      try {
        editor.Save(file);
        return 1;
      } catch (const EInOutError& error) {
        const std::string said = error.what();
        if (said != "Do souboru " + file.generic_string() + " nelze zapsat (" + why + ")") return 2;
      }
      return editor.Modified() ? 0 : 3;
    });
    EXPECT_EQ(result, 0);
  }
  EXPECT_TRUE(fs::is_empty(folder.Path() / "locked"));
}

// A game on kQuiet with kJunction beside it in custom.map.
struct Beside : CoreGame {
  Beside() {
    WriteMap(1, kQuiet);
    Start();
    WriteFile("custom.map", MapText(kJunction));
  }
  std::string Custom() const { return (folder / "custom.map").generic_string(); }
};

// The editor's Play: the map the Open command would start, without its dialog.
TEST(OpenMapFile, StartsTheSameGameAsOpen) {
  Beside direct;
  EXPECT_TRUE(direct.game.OpenMapFile(direct.Custom()));
  Beside opened;
  opened.events.mapFiles.push_back(opened.Custom());
  opened.Do(TCommand::OpenMap);
  auto world = [](const TGame& game) {
    const TClock& timer = game.World.Timer;
    std::string tiles;
    for (int row = 1; row <= kRows; ++row)
      for (int col = 1; col <= kCols; ++col)
        tiles += std::to_string(game.World.Cells[row][col].Tile) + " ";
    return std::to_string(game.World.DotsLeft) + " level " + std::to_string(game.World.Level) +
           " ranked " + std::to_string(game.World.Ranked) + " clock " +
           std::to_string(timer.Enabled()) + " " + std::to_string(timer.Interval()) + " " +
           HandlerName(timer.Handler()) + "\n" + tiles;
  };
  EXPECT_EQ(world(direct.game), world(opened.game));
  EXPECT_EQ(direct.game.World.MapFile, direct.Custom());
  EXPECT_EQ(direct.game.Hero.Row, opened.game.Hero.Row);
  EXPECT_FALSE(direct.game.Paused);
}

TEST(OpenMapFile, APausedGameStaysPausedAndABadMapIsRefused) {
  CoreGame game;
  game.WriteMap(1, kQuiet);
  game.Start();
  game.WriteFile("bad.map", "1234");
  game.Do(TCommand::Pause);
  EXPECT_FALSE(game.game.OpenMapFile((game.folder / "bad.map").string()));
  EXPECT_TRUE(game.game.Paused);
  EXPECT_FALSE(game.game.World.Timer.Enabled());
  EXPECT_TRUE(game.game.World.Ranked);
  EXPECT_EQ(game.game.World.Level, 1);
}

TEST(EditorMenu, TheItemPausesTheGame) {
  CoreGame game;
  game.WriteMap(1, kQuiet);
  game.Start();
  game.Do(TCommand::Editor);
  EXPECT_TRUE(game.game.Paused);
  game.Do(TCommand::Editor);
  EXPECT_TRUE(game.game.Paused) << "opening it again leaves the pause as it is";
}

}  // namespace
