#include <gtest/gtest.h>

#include <algorithm>

#include "core/files/Files.h"
#include "core/records/HiScoreFile.h"
#include "core/text/Codepage.h"
#include "tests/support/CoreGame.h"
#include "tests/support/Maps.h"
#include "tests/support/TestFiles.h"

namespace {

using test::CoreGame;
namespace fs = std::filesystem;

std::string Table(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string text;
  for (const auto& [name, score] : entries) text += name + "\r\n" + score + "\r\n";
  return text;
}

// A game started on kQuiet with table as its high-score file.
struct Ranking : CoreGame {
  explicit Ranking(const std::string& table = test::DefaultTable()) {
    WriteMap(1, test::kQuiet);
    WriteFile("sources/HiScore.dat", table);
    Start();
  }
  std::vector<std::string> Scores() const { return game.Table.score(); }
  std::vector<std::string> Names() const { return game.Table.jmena(); }
  // A record whose name entry the player types name into.
  void Record(std::int32_t score, const std::u32string& name) {
    events.names.push_back(name);
    game.ZaradNovyRekord(score);
  }
  std::string TableFile() const { return ReadFile("sources/HiScore.dat"); }
};

struct InsertCase {
  const char* name;
  int score;
  int place;  // where it lands, from 1
};

class Insert : public testing::TestWithParam<InsertCase> {};

// The table: 100, 90, 90, 70, 60, 50, 40, 30, 20, 10.
TEST_P(Insert, LandsBelowEveryEqualScore) {
  const InsertCase c = GetParam();
  Ranking game(Table({{"A", "100"},
                      {"B", "90"},
                      {"C", "90"},
                      {"D", "70"},
                      {"E", "60"},
                      {"F", "50"},
                      {"G", "40"},
                      {"H", "30"},
                      {"I", "20"},
                      {"J", "10"}}));
  game.Record(c.score, U"Nový");
  ASSERT_EQ(game.Scores().size(), 10u);
  EXPECT_EQ(game.Scores()[std::size_t(c.place - 1)], std::to_string(c.score));
  EXPECT_EQ(game.Names()[std::size_t(c.place - 1)], "Nový");
  const std::vector<std::string> names = game.Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "J"), 0);  // place 10 left
  const TTabulkaNej& table = game.game.Table;
  EXPECT_EQ(table.TenthScore, std::stoi(game.Scores()[9]));
  const bool best = c.place == 1;
  EXPECT_EQ(table.TopScore, best ? c.score : 100);
  EXPECT_EQ(table.HiScore, best ? std::to_string(c.score) : "100");
  EXPECT_EQ(table.HiScorer, best ? "Nový" : "A");
  EXPECT_EQ(table.JustEntered, c.place - 1) << "the table marks this row";
}

INSTANTIATE_TEST_SUITE_P(Cases, Insert,
                         testing::Values(InsertCase{"new_best", 150, 1},
                                         InsertCase{"tie_first", 100, 2},
                                         InsertCase{"tie_two", 90, 4}, InsertCase{"middle", 65, 5},
                                         InsertCase{"only_tenth", 15, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HiScoreFile, WrittenInWindows1250WithCrLf) {
  Ranking game;
  game.Record(95, U"Šárka");
  const std::string bytes = game.TableFile();
  const std::string expected = Table({{"Hrac1", "100"},
                                      {"\x8A\xE1rka", "95"},
                                      {"Hrac2", "90"},
                                      {"Hrac3", "80"},
                                      {"Hrac4", "70"},
                                      {"Hrac5", "60"},
                                      {"Hrac6", "50"},
                                      {"Hrac7", "40"},
                                      {"Hrac8", "30"},
                                      {"Hrac9", "20"}});
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(game.events.written, std::vector<std::string>{"sources/HiScore.dat"});
  // And it reads back to the same names.
  auto entries = ParseHiScores({bytes.begin(), bytes.end()});
  EXPECT_EQ(Cp1250ToUtf8(entries[1].Name), "Šárka");
}

// Five bytes have no character in Windows-1250: shown as U+FFFD, written back as they were.
TEST(HiScoreFile, BytesWithoutACharacterShowAsReplacementAndAreWrittenBack) {
  std::vector<std::pair<std::string, std::string>> entries = {{"A\x81\x83", "100"},
                                                              {"\x88\x90\x98", "90"}};
  for (int score = 80; score >= 10; score -= 10) entries.push_back({"X", std::to_string(score)});
  Ranking game(Table(entries));
  const std::string replacement = "\xEF\xBF\xBD";
  EXPECT_EQ(game.Names()[0], "A" + replacement + replacement);
  EXPECT_EQ(game.Names()[1], replacement + replacement + replacement);
  EXPECT_EQ(game.game.Table.HiScorer, "A" + replacement + replacement);
  game.Record(15, U"Ema");
  entries.insert(entries.begin() + 9, {"Ema", "15"});
  entries.pop_back();
  EXPECT_EQ(game.TableFile(), Table(entries));
}

TEST(HiScoreFile, MoreThanTenEntriesAreReadAndWrittenWhole) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 0; i < 12; ++i)
    entries.push_back({"P" + std::to_string(i), std::to_string(200 - i * 10)});
  Ranking game(Table(entries));
  EXPECT_EQ(game.Scores().size(), 12u);
  game.game.ZaradNovyRekord(175);
  // Place 10 (P9) leaves; the entries after it stay where they are.
  entries.erase(entries.begin() + 9);
  entries.insert(entries.begin() + 3, {"", "175"});
  EXPECT_EQ(game.TableFile(), Table(entries));
}

TEST(HiScoreFile, MissingFileShowsTheMessageOnceAndStillRanks) {
  CoreGame game;
  game.WriteMap(1, test::kQuiet);
  fs::remove(game.folder / "sources/HiScore.dat");
  game.Start();
  game.Wait(kReadyInterval);
  EXPECT_EQ(game.events.said,
            std::vector<std::string>{"message Nepovedlo se načíst soubor s nejlepšími výsledky!!"});
  const TTabulkaNej& table = game.game.Table;
  EXPECT_EQ(table.HiScorer, "");
  EXPECT_EQ(table.HiScore, "");
  EXPECT_EQ(table.TopScore, 0);
  EXPECT_EQ(table.TenthScore, 0);
  game.events.names.push_back(U"Ema");
  game.game.ZaradNovyRekord(3);
  EXPECT_EQ(table.score()[0], "3");
  EXPECT_EQ(table.HiScorer, "Ema");
}

struct DamagedCase {
  const char* name;
  std::string table;
  std::vector<std::string> scores;  // the first ten as the game holds them
};

class Damaged : public testing::TestWithParam<DamagedCase> {};

TEST_P(Damaged, IsCompletedToTenPlacesThatRank) {
  const DamagedCase& c = GetParam();
  Ranking game(c.table);
  EXPECT_EQ(game.events.windows, std::vector<std::string>{});  // nothing failed to read
  const std::vector<std::string> scores = game.Scores();
  std::vector<std::string> first(scores.begin(), scores.begin() + 10);
  EXPECT_EQ(first, c.scores);
  game.game.ZaradNovyRekord(1000);
  EXPECT_EQ(game.Scores()[0], "1000");
}

INSTANTIATE_TEST_SUITE_P(
    Tables, Damaged,
    testing::Values(DamagedCase{"empty", "", {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
                    DamagedCase{"short",
                                Table({{"A", "50"}, {"B", "40"}}),
                                {"50", "40", "0", "0", "0", "0", "0", "0", "0", "0"}},
                    DamagedCase{"name_last",
                                "A\r\n50\r\nB",
                                {"50", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
                    DamagedCase{"garbage_scores",
                                Table({{"A", "lots"},
                                       {"B", "40"},
                                       {"C", "-"},
                                       {"D", "30"},
                                       {"E", "99999999999"},
                                       {"F", "20"},
                                       {"G", "10"},
                                       {"H", "5"},
                                       {"I", "4"},
                                       {"J", "3x"}}),
                                {"0", "40", "0", "30", "0", "20", "10", "5", "4", "0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HiScoreFile, FailedWriteKeepsTheOldFileAndTheEntryInMemory) {
  Ranking game;
  const std::string before = game.TableFile();
  SimulateFullDiskAfter(10);
  game.game.ZaradNovyRekord(95);
  SimulateFullDiskAfter(std::nullopt);
  EXPECT_EQ(game.TableFile(), before);
  EXPECT_EQ(game.events.said, std::vector<std::string>{
                                  "message Nepovedlo se psát do souboru s nejlepšími výsledky!!"});
  EXPECT_EQ(game.events.written, std::vector<std::string>{});
  EXPECT_EQ(game.Scores()[1], "95");
}

// The folder lets anyone replace the file, so only the file's own mode can stop
// the record from being written.
TEST(HiScoreFile, ReadOnlyTableStaysUntouchedAndSaysSo) {
  Ranking game;
  const fs::path table = game.folder / "sources/HiScore.dat";
  fs::permissions(table.parent_path(), fs::perms::all);
  fs::permissions(table, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string before = game.TableFile();
  const int faults = test::AsPlayer([&] {
    game.Record(95, U"Ema");
    return int(game.events.said !=
               std::vector<std::string>{"message Nepovedlo se psát do souboru s nejlepšími "
                                        "výsledky!!"}) +
           int(game.TableFile() != before) * 2 + int(fs::exists(table.string() + ".new")) * 4 +
           int(game.Scores()[1] != "95") * 8;
  });
  EXPECT_EQ(faults, 0);
  EXPECT_EQ(fs::status(table).permissions(),
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST(HiScoreFile, RewrittenTableKeepsItsPermissions) {
  Ranking game;
  const fs::path table = game.folder / "sources/HiScore.dat";
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(table, mode);
  game.Record(95, U"Ema");
  EXPECT_EQ(game.Names()[1], "Ema");
  EXPECT_NE(game.TableFile().find("Ema"), std::string::npos);
  EXPECT_EQ(fs::status(table).permissions(), mode);
}

TEST(NameEntry, KeepsTheLastNameAndTakesOnlyEightStorableCharacters) {
  Ranking game;
  game.Record(95, U"Žofie€→ab");
  // '€' is in Windows-1250, the arrow is not; eight characters at most.
  EXPECT_EQ(game.game.Table.MyName, "Žofie€ab");
  game.game.ZaradNovyRekord(96);
  EXPECT_EQ(game.Names()[1], "Žofie€ab");
  EXPECT_EQ(game.Names()[2], "Žofie€ab");
}

// A ranked game whose score beat place 10 asks for a name at its end.
TEST(GameOver, NewRecordAsksForTheNameThenShowsTheTable) {
  std::vector<std::string> map = test::kQuiet;
  map[1] = "1PDDR11111111111111111V1";
  map[14] = "1R1R1R111111111111111111";
  CoreGame game;
  game.WriteMap(1, map);
  game.WriteFile("sources/HiScore.dat", Table({{"A", "9"},
                                               {"B", "8"},
                                               {"C", "7"},
                                               {"D", "6"},
                                               {"E", "5"},
                                               {"F", "4"},
                                               {"G", "3"},
                                               {"H", "2"},
                                               {"I", "1"},
                                               {"J", "0"}}));
  game.Start();
  game.Wait(kReadyInterval);
  game.Ticks(5);
  ASSERT_TRUE(game.game.World.RecordReached);
  game.game.Hero.Lives = 0;
  game.game.Hero.Alive = false;
  game.game.Hero.Phase = 1;
  game.Ticks(2);
  game.events.windows.clear();
  std::vector<std::string> seen;
  game.events.windowOpened = [&](const std::string& window) {
    const TTabulkaNej& table = game.game.Table;
    seen.push_back(window + (game.game.GameOverShown ? ", plate shown" : "") + ", place 10 " +
                   table.jmena()[9] + " " + table.score()[9] + ", written " +
                   std::to_string(game.events.written.size()) + ", marked " +
                   std::to_string(table.JustEntered));
  };
  game.events.names.push_back(U"Vítěz");
  game.Ticks(1);
  // The name goes below the equal score of place 9, the file is written, then the table shows.
  EXPECT_EQ(seen,
            (std::vector<std::string>{"Rekord, plate shown, place 10 J 0, written 0, marked -1",
                                      "TabulkaNej, plate shown, place 10 Vítěz 1, written 1, "
                                      "marked 9"}));
  // Once the table has closed, the mark has gone: the table from the menu marks nothing.
  EXPECT_EQ(game.game.Table.JustEntered, -1);
  EXPECT_EQ(game.events.windows[1], "TabulkaNej, paused, clock stopped");
  EXPECT_EQ(game.events.written, std::vector<std::string>{"sources/HiScore.dat"});
  EXPECT_FALSE(game.game.GameOverShown);
  EXPECT_FALSE(game.game.Paused);
  // The two toggles leave the clock playing, with everything frozen.
  EXPECT_TRUE(game.game.World.Timer.Enabled());
  EXPECT_EQ(game.game.World.Timer.Interval(), 60);
  EXPECT_TRUE(game.game.Hero.Frozen);
}

TEST(GameOver, UnrankedGameNeverAsksForAName) {
  Ranking game(Table({{"J", "0"}}));
  game.WriteFile("mine.map", test::MapText(test::kQuiet));
  game.events.mapFiles.push_back((game.folder / "mine.map").generic_string());
  game.Do(TCommand::OpenMap);
  game.Wait(kReadyInterval);
  game.Ticks(5);
  EXPECT_FALSE(game.game.World.RecordReached);
  EXPECT_FALSE(game.game.NewRecordShown);
  game.game.Hero.Lives = 0;
  game.game.Hero.Alive = false;
  game.events.windows.clear();
  game.Ticks(3);
  EXPECT_EQ(game.events.windows, std::vector<std::string>{});
  EXPECT_EQ(game.game.Hero.Lives, -1);
}

}  // namespace
