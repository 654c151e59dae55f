/*
 * Runs the game on a HiScore.dat prepared in its own folder and checks how a new score is ranked,
 * written and shown. Where a test brings its own table, the game is made with false so that the
 * file can be put in place before Start reads it. Answers to the windows are queued first, because
 * ZaradNovyRekord opens them itself and uses the queue before it returns. Results are then read
 * from the shared Core(), from the file's bytes or from the dumps taken while a window was open.
 */
#include <gtest/gtest.h>

#include "core/files/Files.h"
#include "core/records/HiScoreFile.h"
#include "core/text/Codepage.h"
#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

// Joins the entries as the file holds them, a name line and a score line each ended by CR LF:
// {"A", "100"} gives "A\r\n100\r\n". Nothing is converted, so a name outside ASCII must be passed
// in Windows-1250 bytes.
std::string Table(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string text;
  for (const auto& [name, score] : entries) text += name + "\r\n" + score + "\r\n";
  return text;
}

// Returns a copy of the scores as text, best first, so index 0 is place 1. A copy taken before an
// insertion does not follow it; the tests call this again afterwards.
std::vector<std::string> Scores() { return Core().Table.score(); }
std::vector<std::string> Names() { return Core().Table.jmena(); }

// One score to insert and where it should land. Places count from 1 and the vectors from 0, hence
// the place - 1 in the checks.
struct InsertCase {
  const char* name;
  int score;
  int place;  // where it lands, from 1
};

class Insert : public testing::TestWithParam<InsertCase> {};

// The table: 100, 90, 90, 70, 60, 50, 40, 30, 20, 10.
TEST_P(Insert, LandsBelowEveryEqualScore) {
  const InsertCase c = GetParam();
  // With false the game does not start yet; the table has to be in the folder before Start.
  Game game({kQuiet}, false);
  game.Folder().WriteFile("sources/HiScore.dat", Table({{"A", "100"},
                                                        {"B", "90"},
                                                        {"C", "90"},
                                                        {"D", "70"},
                                                        {"E", "60"},
                                                        {"F", "50"},
                                                        {"G", "40"},
                                                        {"H", "30"},
                                                        {"I", "20"},
                                                        {"J", "10"}}));
  game.Start();
  // The name has to be waiting in the queue, since the next call asks for it before it returns.
  game.Session().Queue({"type Nový", "ok"});
  Core().ZaradNovyRekord(c.score);
  ASSERT_EQ(Scores().size(), 10u);
  EXPECT_EQ(Scores()[std::size_t(c.place - 1)], std::to_string(c.score));
  EXPECT_EQ(Names()[std::size_t(c.place - 1)], "Nový");
  const std::vector<std::string> names = Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "J"), 0);  // place 10 left
  EXPECT_EQ(Core().Table.TenthScore, std::stoi(Scores()[9]));
  // The best score and its holder change only for place 1. A score of 100 ties with A, lands at
  // place 2 and leaves A as the holder.
  const bool best = c.place == 1;
  EXPECT_EQ(Core().Table.TopScore, best ? c.score : 100);
  EXPECT_EQ(Core().Table.HiScore, best ? std::to_string(c.score) : "100");
  EXPECT_EQ(Core().Table.HiScorer, best ? "Nový" : "A");
}

// The cases cover both ends of the table, a tie with one entry, a tie with two, and a gap: 65
// falls between 70 and 60, so it takes place 5. 15 beats nothing but J's 10.
INSTANTIATE_TEST_SUITE_P(Cases, Insert,
                         testing::Values(InsertCase{"new_best", 150, 1},
                                         InsertCase{"tie_first", 100, 2},
                                         InsertCase{"tie_two", 90, 4}, InsertCase{"middle", 65, 5},
                                         InsertCase{"only_tenth", 15, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// Compares raw bytes, because the encoding and the line ends are what is tested. In Windows-1250 Š
// is 8A and á is E1, one byte each, where UTF-8 would need two.
TEST(HiScoreFile, WrittenInWindows1250WithCrLf) {
  Game game({kQuiet});
  game.Session().Queue({"type Šárka", "ok"});
  Core().ZaradNovyRekord(95);
  const std::string bytes = game.Folder().ReadFile("sources/HiScore.dat");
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
  // And it reads back to the same names.
  auto entries = ParseHiScores({bytes.begin(), bytes.end()});
  // The parsed entry still holds Windows-1250 bytes, so it is converted before it is compared with
  // a UTF-8 literal.
  EXPECT_EQ(Cp1250ToUtf8(entries[1].Name), "Šárka");
}

// Five bytes have no character in Windows-1250: shown as U+FFFD, written back as they were.
TEST(HiScoreFile, BytesWithoutACharacterShowAsReplacementAndAreWrittenBack) {
  Game game({kQuiet}, false);
  std::vector<std::pair<std::string, std::string>> entries = {{"A\x81\x83", "100"},
                                                              {"\x88\x90\x98", "90"}};
  // Eight rows from 80 down to 10 bring the table to exactly ten, so no place has to be filled in.
  for (int score = 80; score >= 10; score -= 10) entries.push_back({"X", std::to_string(score)});
  game.Folder().WriteFile("sources/HiScore.dat", Table(entries));
  game.Start();
  // U+FFFD in UTF-8. One stands for each unknown byte, so "A\x81\x83" shows as A and two of them.
  const std::string replacement = "\xEF\xBF\xBD";
  EXPECT_EQ(Names()[0], "A" + replacement + replacement);
  EXPECT_EQ(Names()[1], replacement + replacement + replacement);
  EXPECT_EQ(Core().Table.HiScorer, "A" + replacement + replacement);
  EXPECT_EQ(game.Dump()["table"]["jmena"][1], replacement + replacement + replacement);
  game.Session().Queue({"type Ema", "ok"});
  Core().ZaradNovyRekord(15);
  // 15 belongs between 20 at index 8 and 10 at index 9. Inserting there and dropping the last row
  // gives the expected file, in which the first two names must still have their own bytes although
  // on screen different bytes look alike.
  entries.insert(entries.begin() + 9, {"Ema", "15"});
  entries.pop_back();
  EXPECT_EQ(game.Folder().ReadFile("sources/HiScore.dat"), Table(entries));
}

// The scores run from 200 down to 90 in steps of 10. 175 takes index 3, between 180 and 170, and
// the queue holds no typed name, so the new entry's name is empty.
TEST(HiScoreFile, MoreThanTenEntriesAreReadAndWrittenWhole) {
  Game game({kQuiet}, false);
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 0; i < 12; ++i)
    entries.push_back({"P" + std::to_string(i), std::to_string(200 - i * 10)});
  game.Folder().WriteFile("sources/HiScore.dat", Table(entries));
  game.Start();
  EXPECT_EQ(Scores().size(), 12u);
  game.Session().Queue({"ok"});
  Core().ZaradNovyRekord(175);
  // Place 10 (P9) leaves; the entries after it stay where they are.
  entries.erase(entries.begin() + 9);
  // P9 is erased first, so this insertion pushes P3 to P8 down one and P10 is back at index 10,
  // where it began.
  entries.insert(entries.begin() + 3, {"", "175"});
  EXPECT_EQ(game.Folder().ReadFile("sources/HiScore.dat"), Table(entries));
}

// The first dump is taken while the message is open and the second after "ok" has closed it, which
// is how a repeated message would be noticed.
TEST(HiScoreFile, MissingFileShowsTheMessageOnceAndStillRanks) {
  Game game({kQuiet}, false);
  game.Folder().Remove("sources/HiScore.dat");
  auto state = game.Run({"dump", "ok", "dump"});
  const auto& first = game.Session().Dumps()[0];
  EXPECT_EQ(first["log"][0]["text"], "Nepovedlo se načíst soubor s nejlepšími výsledky!!");
  // Adds up the messages over both dumps. The sum is 1 only if a dump's log leaves out what an
  // earlier dump already reported.
  int messages = 0;
  for (const auto& dump : game.Session().Dumps())
    for (const auto& event : dump["log"]) messages += event["event"] == "message";
  EXPECT_EQ(messages, 1);
  EXPECT_EQ(state["window"]["HiScorer"], "");
  EXPECT_EQ(state["window"]["HiScore"], "");
  EXPECT_EQ(state["table"]["TopScore"], 0);
  EXPECT_EQ(state["table"]["TenthScore"], 0);
  game.Session().Queue({"type Ema", "ok"});
  // With no file the scores to beat are 0, so even 3 takes place 1 and its name becomes the
  // holder's.
  Core().ZaradNovyRekord(3);
  EXPECT_EQ(Scores()[0], "3");
  EXPECT_EQ(Core().Table.HiScorer, "Ema");
}

// A table file's text as it stands on disk, and the ten scores that the game should make of it.
struct DamagedCase {
  const char* name;
  std::string table;
  std::vector<std::string> scores;  // the first ten as the game holds them
};

class Damaged : public testing::TestWithParam<DamagedCase> {};

// The damaged text is read without a window, and places without a usable score count as 0. The
// first ten are then compared in file order.
TEST_P(Damaged, IsCompletedToTenPlacesThatRank) {
  const DamagedCase& c = GetParam();
  Game game({kQuiet}, false);
  game.Folder().WriteFile("sources/HiScore.dat", c.table);
  auto state = game.Run({"dump"});
  EXPECT_EQ(state["modal"], nlohmann::json::array());  // no message: nothing failed to read
  const std::vector<std::string> scores = Scores();
  std::vector<std::string> first(scores.begin(), scores.begin() + 10);
  EXPECT_EQ(first, c.scores);
  game.Session().Queue({"ok"});
  // 1000 is above every score in the cases, so it must reach place 1 whatever the damaged rows
  // held.
  Core().ZaradNovyRekord(1000);
  EXPECT_EQ(Scores()[0], "1000");
}

// A score counts only if the whole line is a number that fits: "3x" gives 0 and not 3, and
// 99999999999 is too large for 32 bits and gives 0 too. Bad rows keep their place, so B's 40 stays
// second behind a 0. In "name_last" the file ends after the name B, which leaves place 2 at 0.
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
  Game game({kQuiet});
  const std::string before = game.Folder().ReadFile("sources/HiScore.dat");
  SimulateFullDiskAfter(10);
  // The first "ok" accepts the name; the dump is taken inside the failure message, and the second
  // "ok" closes it.
  game.Session().Queue({"ok", "dump", "ok"});
  Core().ZaradNovyRekord(95);
  // The limit is not tied to this game object, so it is lifted here, before the tests that follow
  // write their own files.
  SimulateFullDiskAfter(std::nullopt);
  EXPECT_EQ(game.Folder().ReadFile("sources/HiScore.dat"), before);
  const auto& state = game.Session().Dumps().back();
  EXPECT_EQ(state["log"].back()["text"], "Nepovedlo se psát do souboru s nejlepšími výsledky!!");
  // The two halves differ on purpose: the file keeps its old bytes while the table in memory
  // already has 95 at place 2.
  EXPECT_EQ(Scores()[1], "95");
}

// The folder lets anyone replace the file, so only the file's own mode can stop
// the record from being written.
TEST(HiScoreFile, ReadOnlyTableStaysUntouchedAndSaysSo) {
  Game game({kQuiet});
  const fs::path table = game.Folder().Path() / "sources/HiScore.dat";
  fs::permissions(table.parent_path(), fs::perms::all);
  fs::permissions(table, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string before = game.Folder().ReadFile("sources/HiScore.dat");
  // The checks inside come back as one number, a bit for each: 1 for a wrong message, 2 for a
  // changed file, 4 for a left-over .new file, 8 for an entry missing from memory. A result of 5
  // would mean the message and the left-over file.
  const int faults = AsPlayer([&] {
    game.Session().Queue({"type Ema", "ok", "dump", "ok"});
    Core().ZaradNovyRekord(95);
    const auto& state = game.Session().Dumps().back();
    return int(state["log"].back()["text"] !=
               "Nepovedlo se psát do souboru s nejlepšími výsledky!!") +
           int(game.Folder().ReadFile("sources/HiScore.dat") != before) * 2 +
           int(fs::exists(table.string() + ".new")) * 4 + int(Scores()[1] != "95") * 8;
  });
  EXPECT_EQ(faults, 0);
  // The mode is checked as well as the bytes, since a write that first made the file writable
  // would show here.
  EXPECT_EQ(fs::status(table).permissions(),
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST(HiScoreFile, RewrittenTableKeepsItsPermissions) {
  Game game({kQuiet});
  const fs::path table = game.Folder().Path() / "sources/HiScore.dat";
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(table, mode);
  game.Session().Queue({"type Ema", "ok"});
  Core().ZaradNovyRekord(95);
  EXPECT_EQ(Names()[1], "Ema");
  // Proves that the file really was rewritten; without a write the permissions would be unchanged
  // anyway.
  EXPECT_NE(game.Folder().ReadFile("sources/HiScore.dat").find("Ema"), std::string::npos);
  EXPECT_EQ(fs::status(table).permissions(), mode);
}

// Nine characters are typed; the arrow is dropped and exactly eight remain. They are counted as
// characters, not bytes: in UTF-8 the kept name takes 11.
TEST(NameEntry, KeepsTheLastNameAndTakesOnlyEightStorableCharacters) {
  Game game({kQuiet});
  game.Session().Queue({"type Žofie€→ab", "ok"});
  Core().ZaradNovyRekord(95);
  // '€' is in Windows-1250, the arrow is not; eight characters at most.
  EXPECT_EQ(Core().Table.MyName, "Žofie€ab");
  // Nothing is typed this time, so the name comes from the last entry. 96 takes place 2 and pushes
  // the 95 to place 3.
  game.Session().Queue({"ok"});
  Core().ZaradNovyRekord(96);
  EXPECT_EQ(Names()[1], "Žofie€ab");
  EXPECT_EQ(Names()[2], "Žofie€ab");
}

// A ranked game whose score beat place 10 asks for a name at its end.
TEST(GameOver, NewRecordAsksForTheNameThenShowsTheTable) {
  std::vector<std::string> map = kQuiet;
  map[1] = "1PDDR11111111111111111V1";
  map[14] = "1R1R1R111111111111111111";
  Game game({map}, false);
  game.Folder().WriteFile("sources/HiScore.dat", Table({{"A", "9"},
                                                        {"B", "8"},
                                                        {"C", "7"},
                                                        {"D", "6"},
                                                        {"E", "5"},
                                                        {"F", "4"},
                                                        {"G", "3"},
                                                        {"H", "2"},
                                                        {"I", "1"},
                                                        {"J", "0"}}));
  // The table must be there by now: its tenth score of 0 is what the hero has to beat within a few
  // ticks.
  game.Start();
  game.Run({"wait 5000"});
  game.Ticks(5);
  // Stops here if no record was reached, because the name window would then not open and the dumps
  // below would not exist.
  ASSERT_TRUE(Core().World.RecordReached);
  // Puts the hero at the end of his last life by hand, so the game ends within three ticks instead
  // of being played out.
  Core().Hero.Lives = 0;
  Core().Hero.Alive = false;
  Core().Hero.Phase = 1;
  game.Ticks(2);
  // Two ticks were run directly; "wait 60" is one timer interval and brings the third, which opens
  // the windows. The commands after it answer them: a dump in the name window, the name, a dump in
  // the table window, and one after it closes.
  auto state = game.Run({"wait 60", "dump", "type Vítěz", "key ENTER", "dump", "ok", "dump"});
  const auto& dumps = game.Session().Dumps();
  EXPECT_EQ(dumps[0]["modal"], nlohmann::json({"Rekord"}));
  EXPECT_EQ(dumps[0]["window"]["GameOver"], true);
  EXPECT_EQ(dumps[1]["modal"], nlohmann::json({"TabulkaNej"}));
  EXPECT_EQ(dumps[1]["window"]["GameOver"], true);
  EXPECT_EQ(dumps[1]["window"]["Pause1"], "&Pokracovat");
  EXPECT_EQ(dumps[1]["table"]["score"][9], "1");  // below the equal score of place 9
  EXPECT_EQ(dumps[1]["table"]["jmena"][9], "Vítěz");
  // The second dump was taken with the table window still open, so a write in its log shows that
  // the record is saved before the table is closed.
  bool wrote = false;
  for (const auto& event : dumps[1]["log"]) wrote = wrote || event["event"] == "write";
  EXPECT_TRUE(wrote);
  EXPECT_EQ(state["window"]["GameOver"], false);
  EXPECT_EQ(state["window"]["Pause1"], "&Pause");
  // The two toggles leave the clock playing, with everything frozen.
  EXPECT_EQ(state["world"]["Timer"]["Enabled"], true);
  EXPECT_EQ(state["world"]["Timer"]["Interval"], 60);
  EXPECT_TRUE(Core().Hero.Frozen);
}

// The file's single 0 is completed with zeros, so one point would be a record in a ranked game.
// Opening a map of one's own is what makes this game unranked.
TEST(GameOver, UnrankedGameNeverAsksForAName) {
  Game game({kQuiet}, false);
  game.Folder().WriteFile("sources/HiScore.dat", Table({{"J", "0"}}));
  game.Folder().WriteFile("mine.map", MapText(kQuiet));
  game.Start();
  game.Run({"menu Open1", "open mine.map", "wait 5000"});
  game.Ticks(5);
  EXPECT_FALSE(Core().World.RecordReached);
  EXPECT_FALSE(Core().NewRecordShown);
  Core().Hero.Lives = 0;
  Core().Hero.Alive = false;
  game.Ticks(3);
  auto state = game.Dump();
  EXPECT_EQ(state["modal"], nlohmann::json::array());
  // Lives at -1 shows that the game did end, so the missing window is not just a game still
  // running.
  EXPECT_EQ(Core().Hero.Lives, -1);
}

}  // namespace
