// The headless runner as other programs see it: its command line, exit codes and output.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <QProcess>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "session/script/Script.h"
#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

struct Result {
  int exitCode;
  std::string out, err;
};

Result RunRunner(const GameFolder& folder, const std::string& script,
                 const QStringList& extra = {}) {
  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(folder.Path().string()));
  QStringList arguments = {"--exe-dir", QString::fromStdString(folder.Path().string())};
  arguments << extra << "-";
  process.start(HLTAVEC_HEADLESS, arguments);
  process.write(script.c_str());
  process.closeWriteChannel();
  process.waitForFinished(60000);
  return {process.exitCode(), process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

TEST(Runner, DumpPrintsOneJsonLineWithEveryPart) {
  GameFolder folder;
  folder.WriteMap(1, kBox);
  Result r = RunRunner(folder, "# a comment\n\ndump\nwait 100\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::istringstream lines(r.out);
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  auto state = nlohmann::json::parse(first);
  for (const char* key : {"time", "world", "hero", "robots", "window", "table", "modal", "log"})
    EXPECT_TRUE(state.contains(key)) << key;
  EXPECT_EQ(state["world"]["Tile"].size(), 16u);
  EXPECT_EQ(state["world"]["Tile"][0].size(), 24u);
  EXPECT_EQ(state["robots"].size(), 4u);
  EXPECT_EQ(state["robots"][1]["Name"], "R2");
  EXPECT_EQ(nlohmann::json::parse(second)["time"], 100);
}

TEST(Runner, BadLinesExitWithTwoNamingTheLine) {
  GameFolder folder;
  folder.WriteMap(1, kBox);
  for (const char* bad : {"jump 5",
                          "wait -1",
                          "key NOSUCHKEY",
                          "click cell 17 1",
                          "click robot 5",
                          "pad X",
                          "pad",
                          "ok",
                          "open x.map",
                          "cancel",
                          "menu NoSuchItem",
                          "menubar",
                          "menubar ajar",
                          "menubar open close",
                          "leave now",
                          "play",
                          "play nosuch.map",
                          "pad gone now",
                          "pad GONE",
                          "click at 5",
                          "click at x 5",
                          "click at 5 5 5"}) {
    Result r = RunRunner(folder, std::string("dump\n") + bad + "\ndump\n");
    EXPECT_EQ(r.exitCode, 2) << bad;
    EXPECT_EQ(r.err.rfind("line 2:", 0), 0u) << bad << ": " << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << bad;  // nothing after it ran
  }
}

TEST(Runner, MenuAndClicksAreRefusedWhileAWindowIsOpen) {
  GameFolder folder;
  folder.WriteMap(1, kBox);
  for (const char* refused : {"click hero", "menubar open", "play maps/level_1.map"}) {
    Result r = RunRunner(folder, std::string("menu About1\n") + refused + "\n");
    EXPECT_EQ(r.exitCode, 2) << refused;
    EXPECT_EQ(r.err.rfind("line 2:", 0), 0u) << r.err;
  }
}

TEST(Runner, MissingPictureExitsWithThreeNamingIt) {
  GameFolder folder;
  folder.WriteMap(1, kBox);
  folder.Remove("images/Robot_1.bmp");
  Result r = RunRunner(folder, "dump\n");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_NE(r.err.find("Robot_1.bmp"), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty());
}

TEST(Runner, QuitEndsAtOnceWithZero) {
  GameFolder folder;
  folder.WriteMap(1, kBox);
  Result r = RunRunner(folder, "key ctrl+Q\ndump\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(r.out.empty());
}

TEST(Runner, ScriptThatIsNoFileIsABadCommandLine) {
  GameFolder folder;
  folder.WriteMap(1, kBox);
  ASSERT_EQ(mkfifo((folder.Path() / "fifo").c_str(), 0644), 0);
  fs::create_directory(folder.Path() / "folder");
  for (const char* script : {"fifo", "folder", "missing"}) {
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(folder.Path().string()));
    process.start(HLTAVEC_HEADLESS, {"--exe-dir", ".", script});
    ASSERT_TRUE(process.waitForFinished(10000)) << script << " hangs";
    EXPECT_EQ(process.exitCode(), 2) << script;
    EXPECT_NE(process.readAllStandardError().indexOf("cannot read script"), -1) << script;
  }
}

TEST(Runner, HugeBadLineIsNotEchoedWhole) {
  GameFolder folder;
  folder.WriteMap(1, kBox);
  for (const std::string& bad : {"key " + std::string(1 << 20, 'X'), std::string(1 << 20, 'j'),
                                 "menu " + std::string(1 << 20, 'M')}) {
    Result r = RunRunner(folder, bad + "\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_LT(r.err.size(), 400u) << r.err.substr(0, 400);
    EXPECT_EQ(r.err.rfind("line 1:", 0), 0u) << r.err.substr(0, 400);
  }
}

// A broken UTF-8 sequence is one unknown character; the letters after it stay.
TEST(Runner, BrokenUtf8SwallowsNothingAfterIt) {
  struct Case {
    std::string bytes;
    std::u32string characters;
  };
  const Case cases[] = {
      {"a\xC3\xA9"
       "b",
       U"a\u00E9b"},
      {"\xE0"
       "Ab",
       U"\uFFFDAb"},  // a lead byte with no continuation
      {"\xE2\x82"
       "Ab",
       U"\uFFFDAb"},                          // cut short before a letter
      {"\x80\xC3\xA9", U"\uFFFD\u00E9"},      // a lone continuation byte
      {"\xC0\xAF!", U"\uFFFD\uFFFD!"},        // an overlong slash
      {"\xED\xA0\x80x", U"\uFFFDx"},          // a surrogate
      {"\xF0\x9F\x98\x80z", U"\U0001F600z"},  // four bytes
      {"\xC5", U"\uFFFD"},                    // cut at the end
  };
  for (const Case& c : cases)
    EXPECT_EQ(headless::Characters(c.bytes), c.characters) << testing::PrintToString(c.bytes);

  GameFolder folder;
  folder.WriteMap(1, Gauntlet());
  folder.Remove("sources/HiScore.dat");
  Result r = RunRunner(folder,
                       "ok\nwait 60000\ntype \xE0\xC5\xBE"
                       "ab\x80\xC3\xA9\nok\nok\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(folder.ReadFile("sources/HiScore.dat")
                .rfind("\x9E"
                       "ab\xE9\r\n",
                       0),
            0u);
}

TEST(Runner, ScriptEndClosesOpenWindows) {
  GameFolder folder;
  folder.WriteMap(1, kBox);
  Result r = RunRunner(folder, "menu About1\ndump\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["modal"], nlohmann::json({"About"}));
}

TEST(Runner, ShotWritesTheWindowAsAPicture) {
  GameFolder folder;
  folder.WriteMap(1, kBox);
  Result r = RunRunner(folder, "shot " + (folder.Path() / "shot.png").string() + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  QImage shot(QString::fromStdString((folder.Path() / "shot.png").string()));
  EXPECT_EQ(shot.size(), QSize(600, 440));
}

std::vector<nlohmann::json> Dumps(const std::string& out) {
  std::vector<nlohmann::json> dumps;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
  return dumps;
}

// A new game and an opened map end the pause: the dump's caption says so, and
// the first F3 pauses; a game loaded while paused stays paused.
TEST(Runner, ThePauseCaptionTellsTheTruthAfterNewOpenAndLoad) {
  GameFolder folder;
  folder.WriteMap(1, kJunction);
  folder.WriteFile("own.map", MapText(kBox));
  const std::string own = (folder.Path() / "own.map").string();
  Result r = RunRunner(folder,
                       "menu Hra11\nkey F3\nkey F2\ndump\nwait 5000\nkey F3\ndump\n"
                       "menu Open1\nopen " +
                           own +
                           "\ndump\nkey F3\ndump\n"
                           "menu Hra12\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto dumps = Dumps(r.out);
  ASSERT_EQ(dumps.size(), 5u);
  const char* captions[] = {"&Pause", "&Pokracovat", "&Pause", "&Pokracovat", "&Pokracovat"};
  for (std::size_t i = 0; i < dumps.size(); ++i)
    EXPECT_EQ(dumps[i]["window"]["Pause1"], captions[i]) << "dump " << i;
  EXPECT_EQ(dumps[0]["world"]["Timer"]["Handler"], "EndReady");
  EXPECT_EQ(dumps[0]["world"]["Timer"]["Enabled"], true);
  EXPECT_EQ(dumps[2]["world"]["Level"], -1);
  EXPECT_EQ(dumps[2]["world"]["Timer"]["Enabled"], true);
  EXPECT_EQ(dumps[4]["world"]["Timer"]["Enabled"], false) << "loaded while paused";
}

// The open menu bar holds the game and the dump says so; the pause stays as it was.
TEST(Runner, AnOpenMenuBarHoldsTheGame) {
  GameFolder folder;
  folder.WriteMap(1, kJunction);
  Result r = RunRunner(folder,
                       "key RIGHT\nwait 120\nmenubar open\ndump\nwait 3000\ndump\n"
                       "menubar close\nwait 120\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto dumps = Dumps(r.out);
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0]["window"]["MenuOpen"], true);
  EXPECT_EQ(dumps[0]["window"]["Pause1"], "&Pause");
  EXPECT_EQ(dumps[1]["hero"], dumps[0]["hero"]);
  EXPECT_EQ(dumps[1]["robots"], dumps[0]["robots"]);
  EXPECT_EQ(dumps[2]["window"]["MenuOpen"], false);
  EXPECT_NE(dumps[2]["hero"]["Left"], dumps[1]["hero"]["Left"]);
}

// Leaving the window and pulling the controller out stop play, the first as
// its own pause; the editor's Play plays its map at once, a refused one is
// reported and the game goes on.
TEST(Runner, LeavePlayAndPadGoneAreTheGamesInputs) {
  GameFolder folder;
  folder.WriteMap(1, kJunction);
  folder.WriteFile("other.map", MapText(kBox));
  folder.WriteFile("bad.map", "no map\n");
  Result r = RunRunner(folder,
                       "key RIGHT\nwait 120\nleave\ndump\nleave\nmenu Pause1\nwait 60\n"
                       "pad gone\ndump\nmenu About1\npad gone\nleave\nok\ndump\n"
                       "play bad.map\ndump\nok\nplay other.map\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto dumps = Dumps(r.out);
  ASSERT_EQ(dumps.size(), 5u);
  EXPECT_EQ(dumps[0]["window"]["PausedOnLeave"], true);
  EXPECT_EQ(dumps[0]["world"]["Timer"]["Enabled"], false);
  EXPECT_EQ(dumps[1]["window"]["PausedOnLeave"], false);
  EXPECT_EQ(dumps[1]["world"]["Timer"]["Enabled"], false);
  EXPECT_EQ(dumps[1]["time"], 180);
  EXPECT_EQ(dumps[2]["world"]["Timer"]["Enabled"], false);  // About put back the pause it found
  EXPECT_EQ(dumps[2]["window"]["PausedOnLeave"], false);
  EXPECT_EQ(dumps[3]["modal"], nlohmann::json::array({"Message"}));
  EXPECT_EQ(dumps[3]["world"]["Level"], 1);
  EXPECT_EQ(dumps[4]["world"]["Level"], -1);
  EXPECT_EQ(dumps[4]["world"]["Ranked"], false);
  EXPECT_EQ(dumps[4]["world"]["MapFile"], (folder.Path() / "other.map").generic_string());
}

// However large the wait, it ends: the game is over within it, and once every
// creature stands frozen the clock runs on without ticking.
TEST(Runner, HugeWaitEnds) {
  GameFolder folder;
  folder.WriteMap(1, Gauntlet());
  Result r = RunRunner(folder, "wait 9223372036854775000\ndump\nwait 1000\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto dumps = Dumps(r.out);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["time"], 9223372036854775000);
  EXPECT_EQ(dumps[0]["hero"]["Lives"], -1);
  EXPECT_EQ(dumps[1]["time"], INT64_MAX);
}

// The table cannot be read, so its message opens at start-up while level 1
// plays behind it. A player who leaves it open sees the game end there, and the
// score is a record against the empty table.
TEST(Runner, GameOverUnderTheStartupMessageReachesTheNameEntry) {
  GameFolder folder;
  folder.WriteMap(1, Gauntlet());
  folder.Remove("sources/HiScore.dat");
  Result r = RunRunner(folder, "wait 60000\ndump\ntype Ema\nok\ndump\nok\nwait 1000\nok\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto dumps = Dumps(r.out);
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0]["modal"], nlohmann::json({"Message", "Rekord"}));
  EXPECT_EQ(dumps[0]["window"]["GameOver"], true);
  EXPECT_EQ(dumps[1]["modal"], nlohmann::json({"Message", "TabulkaNej"}));
  // The table that follows the name entry marks the entry just made, until it closes.
  EXPECT_EQ(dumps[0]["table"]["JustEntered"], -1);
  EXPECT_EQ(dumps[1]["table"]["JustEntered"], 0);
  EXPECT_EQ(dumps[2]["table"]["JustEntered"], -1);
  const int score = dumps[2]["hero"]["Score"];
  EXPECT_GT(score, 0);
  EXPECT_EQ(dumps[2]["modal"], nlohmann::json::array());
  EXPECT_EQ(dumps[2]["table"]["jmena"][0], "Ema");
  EXPECT_EQ(dumps[2]["table"]["score"][0], std::to_string(score));
  EXPECT_EQ(
      folder.ReadFile("sources/HiScore.dat").rfind("Ema\r\n" + std::to_string(score) + "\r\n", 0),
      0u);
}

// Lines that the new record does not move come back byte for byte, whatever
// bytes they hold: names with bytes Windows-1250 leaves undefined, a score that
// is no number (it ranks as 0, but keeps its text), a twelfth place.
TEST(Runner, RecordRewritesTheTableKeepingEveryOtherLine) {
  const std::vector<std::pair<std::string, std::string>> table = {
      {"A\x81", "90"}, {"B\x83", "80"}, {"C\x88", "70"},   {"D\x90", "60"},
      {"E\x98", "2"},  {"F", "2"},      {"G", "1"},        {"H", "1"},
      {"I", "1"},      {"J", "\x81x"},  {"K", "\x90\x98"}, {"L\x83", "0"}};
  auto text = [](const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string bytes;
    for (const auto& [name, score] : entries) bytes += name + "\r\n" + score + "\r\n";
    return bytes;
  };
  GameFolder folder;
  folder.WriteMap(1, Gauntlet());
  folder.WriteFile("sources/HiScore.dat", text(table));
  Result r = RunRunner(folder, "wait 60000\ntype Ema\nok\nok\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const int score = Dumps(r.out).back()["hero"]["Score"];
  ASSERT_GT(score, 0);
  // Below every score that is not smaller; "\x81x" ranks as 0.
  const int ranked[] = {90, 80, 70, 60, 2, 2, 1, 1, 1, 0};
  int place = 9;
  while (place >= 0 && ranked[place] < score) --place;
  std::vector<std::pair<std::string, std::string>> expected = table;
  expected.erase(expected.begin() + 9);
  expected.insert(expected.begin() + place + 1, {"Ema", std::to_string(score)});
  EXPECT_EQ(folder.ReadFile("sources/HiScore.dat"), text(expected));
}

// A dump never fails: bytes that are not UTF-8 show as U+FFFD.
TEST(Runner, DumpShowsBytesThatAreNoTextAsReplacementCharacters) {
  GameFolder folder;
  folder.WriteMap(1, kBox);
  folder.WriteFile("maps/\xff.map", MapText(kBox));
  Result r = RunRunner(folder, "key F4\nopen maps/\xff.map\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string file = Dumps(r.out).back()["world"]["MapFile"];
  EXPECT_EQ(file, (folder.Path() / "maps").generic_string() + "/\uFFFD.map");
}

TEST(Runner, HelpListsTheScriptCommands) {
  QProcess process;
  process.start(HLTAVEC_HEADLESS, {"--help"});
  process.waitForFinished(30000);
  EXPECT_EQ(process.exitCode(), 0);
  const std::string out = process.readAllStandardOutput().toStdString();
  for (const char* command : {"usage:",
                              "--exe-dir",
                              "wait MS",
                              "key K",
                              "type TEXT",
                              "menu NAME",
                              "click cell ROW COL",
                              "ok",
                              "open PATH",
                              "cancel",
                              "dump",
                              "shot FILE",
                              "--shot FILE",
                              "a week of game time",
                              "menubar open | close",
                              "leave",
                              "play PATH",
                              "pad BUTTON | pad gone",
                              "click at X Y",
                              "open or play of a map it carries"})
    EXPECT_NE(out.find(command), std::string::npos) << command;
}

TEST(Runner, UnknownCommandNamesTheKnownOnes) {
  GameFolder folder;
  folder.WriteMap(1, kBox);
  Result r = RunRunner(folder, "jump 5\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("known: wait, key, type, menu, click, ok, open, cancel, dump, shot, pad"),
            std::string::npos)
      << r.err;
}

TEST(Runner, BadCommandLineExitsWithTwo) {
  GameFolder folder;
  QProcess process;
  process.start(HLTAVEC_HEADLESS, {"--bogus"});
  process.waitForFinished(30000);
  EXPECT_EQ(process.exitCode(), 2);
}

}  // namespace

namespace {

// The texts the player reads after a record, a save, the pause and a bad map,
// and the files they leave behind.
struct Played {
  std::vector<nlohmann::json> dumps;
  std::string table, saves;
};

// In one folder, starting afresh each time, so that the files can only differ
// by the language.
Played PlayIn(GameFolder& folder, const QStringList& language) {
  folder.WriteMap(1, Gauntlet());
  folder.WriteFile("maps/bad.map", "DDX");
  std::string lowScores;
  for (int place = 1; place <= 10; ++place) lowScores += "A\r\n0\r\n";
  folder.WriteFile("sources/HiScore.dat", lowScores);
  folder.Remove("sources/saves.sav");
  Result r = RunRunner(folder,
                       "wait 60000\ntype Ema\nok\nok\nmenu Hra11\nkey F3\ndump\n"
                       "key F4\nopen maps/bad.map\ndump\n",
                       language);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return {Dumps(r.out), folder.ReadFile("sources/HiScore.dat"),
          folder.ReadFile("sources/saves.sav")};
}

}  // namespace

TEST(Runner, LangEnShowsEnglishAndWritesTheSameFiles) {
  GameFolder folder;
  const Played czech = PlayIn(folder, {}), english = PlayIn(folder, {"--lang", "en"});
  ASSERT_EQ(czech.dumps.size(), 2u);
  ASSERT_EQ(english.dumps.size(), 2u);
  EXPECT_EQ(czech.dumps[0]["window"]["Pause1"], "&Pokracovat");
  EXPECT_EQ(english.dumps[0]["window"]["Pause1"], "&Resume");
  EXPECT_EQ(czech.dumps[1]["log"].back()["text"].get<std::string>().rfind("Chybná mapa ", 0), 0u);
  const std::string error = english.dumps[1]["log"].back()["text"];
  EXPECT_EQ(error.rfind("Bad map ", 0), 0u) << error;
  EXPECT_NE(error.find("bad.map: character 'X' is not a valid cell in row 1, column 3"),
            std::string::npos)
      << error;
  // What the game stores is the player's, not the language's.
  EXPECT_FALSE(czech.saves.empty());
  EXPECT_TRUE(english.saves == czech.saves);
  EXPECT_TRUE(english.table == czech.table);
  EXPECT_NE(czech.table.find("Ema\r\n"), std::string::npos);
}

TEST(Runner, AnUnknownLanguageIsABadCommandLine) {
  GameFolder folder;
  folder.WriteMap(1, kBox);
  Result r = RunRunner(folder, "dump\n", {"--lang", "de"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("unknown language 'de'"), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty());
}
