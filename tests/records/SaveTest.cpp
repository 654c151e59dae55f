/*
 * Saves and loads games through the slot menus and checks both the bytes of sources/saves.sav and
 * the state that comes back. In the menu names the first digit is the slot and the second the
 * action: Hra21 saves into slot 2, Hra22 loads it. The file is four records of 1972 bytes, 7888 in
 * all, so slot n begins at (n - 1) * 1972. Tests let the opening wait of 5000 pass before they
 * tick the game, then compare JSON dumps from before and after. The last test calls the encoder
 * and decoder directly.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/files/Files.h"
#include "core/records/SavedGame.h"
#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

// Reads four bytes, lowest first, starting from the highest: 0A 00 00 00 gives 10 and FF FF FF FF
// gives -1. The cast to uint8_t keeps a char above 7F from spreading its sign over the other
// bytes.
std::int32_t I32(const std::string& b, std::size_t at) {
  std::uint32_t u = 0;
  for (int i = 3; i >= 0; --i) u = (u << 8) | std::uint8_t(b[at + std::size_t(i)]);
  return std::int32_t(u);
}
// The same for two bytes; the outer cast turns FF FF into -1 instead of 65535.
std::int16_t I16(const std::string& b, std::size_t at) {
  return std::int16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

// Everything a slot restores, as the runner shows it.
nlohmann::ordered_json Restorable(nlohmann::ordered_json state) {
  // Built up from named keys, so that two dumps can be compared whole. What a load sets anew, such
  // as LastKey, Ranked and the timer, is left out and has its own checks.
  nlohmann::ordered_json kept;
  kept["Level"] = state["world"]["Level"];
  kept["MapFile"] = state["world"]["MapFile"];
  kept["DotsLeft"] = state["world"]["DotsLeft"];
  kept["Tile"] = state["world"]["Tile"];
  kept["Passable"] = state["world"]["Passable"];
  for (const char* key : {"Left", "Top", "StepX", "StepY", "Col", "Row", "StartCol", "StartRow",
                          "Phase", "Frozen", "Direction", "Alive", "Lives", "Score"})
    kept["hero"][key] = state["hero"][key];
  for (auto& robot : state["robots"]) {
    // A robot's picture is not among the fields of its record, so it must not decide the
    // comparison.
    robot.erase("Picture");
    kept["robots"].push_back(robot);
  }
  kept["LifeIcons"] = state["window"]["LifeIcons"];
  kept["Points"] = state["window"]["Points"];
  return kept;
}

TEST(SaveFile, FirstSaveFillsAllFourSlotsFieldByField) {
  Game game({kBox});
  game.Run({"wait 5000"});
  game.Ticks(7);  // the hero between two cells, one dot eaten
  // Saves into slot 2, yet with no file there before, all four slots receive this same record.
  game.Run({"menu Hra21"});
  const std::string file = game.Folder().ReadFile("sources/saves.sav");
  // Stops at a wrong size, because the checks below read at fixed offsets.
  ASSERT_EQ(file.size(), 7888u);
  for (int slot = 1; slot < 4; ++slot)
    EXPECT_EQ(file.substr(std::size_t(slot) * 1972, 1972), file.substr(0, 1972)) << slot;
  EXPECT_EQ(I32(file, 0), 1);
  const std::string map = (game.Folder().Path() / "maps/level_1.map").generic_string();
  // The name is a length byte at 4 followed by 200 bytes from 5 to 204; the byte at 205 only fills
  // up to the 16-bit field at 206.
  EXPECT_EQ(std::uint8_t(file[4]), map.size());
  EXPECT_EQ(file.substr(5, map.size()), map);
  EXPECT_EQ(file[5 + map.size()], '\0');  // the rest of the name is zero
  EXPECT_EQ(file[205], '\0');
  EXPECT_EQ(I16(file, 206), Core().World.DotsLeft);
  // The tiles are 32-bit numbers, row by row with 24 to a row, from 208 to 1743. Row r, column c
  // is at 208 + ((r - 1) * 24 + c - 1) * 4, so row 2, column 3 is at 208 + 26 * 4 = 312.
  EXPECT_EQ(I32(file, 208), 1);                  // row 1, column 1: a wall
  EXPECT_EQ(I32(file, 208 + (24 + 2) * 4), 0);   // row 2, column 3: eaten
  EXPECT_EQ(I32(file, 208 + (24 + 3) * 4), 10);  // row 2, column 4: a dot
  // In the order of the record, Top before Left. Nine 32-bit numbers fill 1744 to 1779; the hero's
  // flag and direction follow at 1780 and 1782, then Alive, Lives and Score.
  const int hero[] = {Core().Hero.Top,      Core().Hero.Left,     Core().Hero.StepX,
                      Core().Hero.StepY,    Core().Hero.Col,      Core().Hero.Row,
                      Core().Hero.StartCol, Core().Hero.StartRow, Core().Hero.Phase};
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(I32(file, 1744 + 4 * i), hero[i]) << i;
  EXPECT_EQ(Core().Hero.Left, 62);
  EXPECT_EQ(file[1780], 0);
  EXPECT_EQ(I16(file, 1782), 4);
  EXPECT_EQ(file[1784], 1);
  EXPECT_EQ(I32(file, 1788), 4);
  EXPECT_EQ(I32(file, 1792), 1);
  for (int n = 1; n <= 4; ++n) {
    // Robots count from 1 in the game and take 44 bytes each: robot 2 begins at 1840, robot 4 at
    // 1928, and the last one ends exactly at 1972.
    const std::size_t at = 1796 + std::size_t(n - 1) * 44;
    const TRobot& r = Core().Roboti.Robots[n];
    EXPECT_EQ(I32(file, at), r.Top);
    EXPECT_EQ(I32(file, at + 4), r.Left);
    EXPECT_EQ(I32(file, at + 32), r.Phase);
    EXPECT_EQ(file[at + 36], r.Frozen);
    EXPECT_EQ(I16(file, at + 38), r.Direction);
    EXPECT_EQ(I32(file, at + 40), r.TurnBias);
  }
}

TEST(SaveFile, SaveThenLoadRestoresEverythingMidStep) {
  Game game({kBox});
  game.Run({"wait 5000"});
  game.Ticks(10);
  auto saved = game.Run({"menu Hra31", "dump"});
  // Moves the game on and leaves a key pressed, so that the load has something to undo.
  game.Ticks(25);
  game.Run({"key DOWN"});
  auto loaded = game.Run({"menu Hra32", "dump"});
  EXPECT_EQ(Restorable(loaded), Restorable(saved));
  // A loaded game no longer counts for the records, the key pressed before it is forgotten, and
  // the timer is back at the opening wait.
  EXPECT_EQ(loaded["world"]["Ranked"], false);
  EXPECT_EQ(loaded["world"]["RecordReached"], false);
  EXPECT_EQ(loaded["hero"]["LastKey"], 0);
  EXPECT_EQ(loaded["window"]["NewRecord"], false);
  EXPECT_EQ(loaded["world"]["Timer"]["Interval"], 5000);
  EXPECT_EQ(loaded["world"]["Timer"]["Enabled"], true);
  EXPECT_EQ(loaded["hero"]["Transparent"], true);
}

TEST(SaveFile, LoadWhilePausedStaysPausedWithTheWaitArmed) {
  Game game({kBox});
  // Saves slot 1, pauses with F3 and loads the slot while paused.
  game.Run({"wait 5000", "menu Hra11", "key F3", "menu Hra12"});
  EXPECT_EQ(PauseCaption(), "&Pokracovat");
  EXPECT_FALSE(Core().World.Timer.Enabled());
  EXPECT_EQ(Core().World.Timer.Interval(), 5000);
  // Resuming starts the full wait: after 4999 the interval is still 5000, and one more brings the
  // playing interval of 60.
  game.Run({"key F3", "wait 4999"});
  EXPECT_EQ(Core().World.Timer.Interval(), 5000);
  game.Run({"wait 1"});
  EXPECT_EQ(Core().World.Timer.Interval(), 60);
}

TEST(SaveFile, SlotSavedAfterGameOverLoadsTheEndedPosition) {
  Game game({kBox});
  game.Run({"wait 5000"});
  // Ends the game by hand; after three ticks Lives is -1, a value the record must be able to hold.
  Core().Hero.Lives = 0;
  Core().Hero.Alive = false;
  Core().Hero.Phase = 1;
  Core().Roboti.FreezeAll();
  game.Ticks(3);
  ASSERT_EQ(Core().Hero.Lives, -1);
  game.Run({"menu Hra41", "key F2"});
  auto state = game.Run({"menu Hra42", "dump"});
  EXPECT_EQ(state["hero"]["Lives"], -1);
  EXPECT_EQ(state["hero"]["Alive"], false);
  EXPECT_EQ(state["hero"]["Frozen"], true);
  EXPECT_EQ(state["window"]["GameOver"], false);
  EXPECT_EQ(state["window"]["LifeIcons"], nlohmann::json({false, false, false, false}));
  // No wait starts: the timer keeps the mode it had, and nothing moves.
  game.Run({"wait 10000"});
  // Twice the opening wait has gone by, so a wait started by the load would have run out and set
  // something moving.
  EXPECT_EQ(Restorable(game.Dump()), Restorable(state));
}

TEST(SaveFile, SavingIntoOneSlotLeavesTheOthersByteForByte) {
  Game game({kBox});
  // The first save fills all four slots; the later ones give slots 2 and 4 records of their own,
  // while slot 3 keeps the first until it is saved below.
  game.Run({"wait 5000", "menu Hra11"});
  game.Ticks(3);
  game.Run({"menu Hra21"});
  game.Ticks(3);
  game.Run({"menu Hra41"});
  const std::string before = game.Folder().ReadFile("sources/saves.sav");
  game.Ticks(3);
  game.Run({"menu Hra31"});
  const std::string after = game.Folder().ReadFile("sources/saves.sav");
  ASSERT_EQ(after.size(), 7888u);
  for (int slot : {0, 1, 3})
    EXPECT_EQ(after.substr(std::size_t(slot) * 1972, 1972),
              before.substr(std::size_t(slot) * 1972, 1972));
  // Makes sure that slot 3 was written at all; otherwise unchanged neighbours would prove nothing.
  EXPECT_NE(after.substr(2 * 1972, 1972), before.substr(2 * 1972, 1972));
}

TEST(SaveFile, ShortFileKeepsItsWholeRecordsAndFillsOnlyTheMissingSlots) {
  Game game({kBox});
  game.Run({"wait 5000", "menu Hra11"});
  const std::string first = game.Folder().ReadFile("sources/saves.sav").substr(0, 1972);
  // A file cut inside its third record: two whole records survive.
  std::string other = first;
  // Changes the lowest byte of Level, so the second record can be told from the first.
  other[0] = 7;
  // 1972 * 2 + 100 = 4044 bytes: slot 3 has only a beginning and counts as missing.
  game.Folder().WriteFile("sources/saves.sav", first + other + first.substr(0, 100));
  game.Ticks(3);
  game.Run({"menu Hra41"});
  const std::string file = game.Folder().ReadFile("sources/saves.sav");
  ASSERT_EQ(file.size(), 7888u);
  EXPECT_EQ(file.substr(0, 1972), first);
  EXPECT_EQ(file.substr(1972, 1972), other);
  // Slot 3's remains are not kept: it gets the same new record as slot 4, the slot being saved.
  EXPECT_EQ(file.substr(2 * 1972, 1972), file.substr(3 * 1972, 1972));
  EXPECT_NE(file.substr(3 * 1972, 1972), first);
}

TEST(SaveFile, MapNameIsCutToTwoHundredBytes) {
  Game game({kBox});
  // 5 + 230 + 4 = 239 characters, more than the 200 bytes the record has for a name.
  const std::string longName = "maps/" + std::string(230, 'm') + ".map";
  game.Folder().WriteFile(longName, MapText(kBox));
  game.Run({"menu Open1", "open " + longName, "menu Hra11"});
  const std::string file = game.Folder().ReadFile("sources/saves.sav");
  // Read as unsigned, since 200 in a signed char would be -56.
  EXPECT_EQ(std::uint8_t(file[4]), 200);
  EXPECT_EQ(file.substr(5, 200), Core().World.MapFile.substr(0, 200));
}

TEST(LoadFile, MissingFileOrSlotShowsTheMessageAndChangesNothing) {
  // Once without a file, and once with two whole records and five bytes of a third, so that slot 3
  // cannot be read in either case.
  for (bool present : {false, true}) {
    Game game({kBox});
    if (present) game.Folder().WriteFile("sources/saves.sav", std::string(1972 * 2 + 5, '\0'));
    game.Run({"wait 5000"});
    game.Ticks(6);
    auto before = game.Dump();
    auto inBox = game.Run({"menu Hra32", "dump", "ok"});
    EXPECT_EQ(inBox["log"].back()["text"], "Soubor nelze otevřít!");
    auto after = game.Dump();
    // The logs differ by the message itself; the rest of the state must be equal.
    before.erase("log");
    after.erase("log");
    EXPECT_EQ(after, before) << (present ? "short file" : "no file");
  }
}

// A byte without a Windows-1250 character shows as U+FFFD; saved again, it
// is stored as '?', and the other slots keep their bytes.
TEST(LoadFile, AMapNameByteWithoutACharacterShowsAsReplacement) {
  Game game({kBox});
  game.Run({"wait 5000", "menu Hra11"});
  std::string file = game.Folder().ReadFile("sources/saves.sav");
  const std::size_t name = 5;
  // The path is absolute, so its first character is a slash; the test relies on that to know which
  // byte it replaces.
  ASSERT_EQ(file[name], '/');
  file[name] = '\x81';
  game.Folder().WriteFile("sources/saves.sav", file);
  const auto loaded = game.Run({"menu Hra12", "dump"});
  const std::string shown = loaded["world"]["MapFile"];
  // rfind from position 0 can match only at the start, so this asks whether the name begins with
  // U+FFFD.
  EXPECT_EQ(shown.rfind("\xEF\xBF\xBD", 0), 0u) << shown;
  game.Run({"menu Hra21"});
  const std::string saved = game.Folder().ReadFile("sources/saves.sav");
  EXPECT_EQ(saved.substr(0, 1972), file.substr(0, 1972));
  const std::size_t length = std::uint8_t(file[name - 1]);
  // The length stays the same: U+FFFD takes three bytes in UTF-8 but goes back into the record as
  // the single byte '?'.
  EXPECT_EQ(saved[1972 + name - 1], file[name - 1]);
  EXPECT_EQ(saved.substr(1972 + name, length), "?" + file.substr(name + 1, length - 1));
}

// Bytes to put over a good record; offset counts from the start of the record, and numbers are
// given lowest byte first.
struct DamageCase {
  const char* name;
  std::size_t offset;
  std::vector<std::uint8_t> bytes;
};

class DamagedRecord : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedRecord, IsRefusedAndNothingOfItApplied) {
  const DamageCase& c = GetParam();
  Game game({kBox});
  game.Run({"wait 5000", "menu Hra11"});
  std::string file = game.Folder().ReadFile("sources/saves.sav");
  // Slot 2 holds a good record by now, because the first save filled all the slots. Nothing but
  // the case's bytes is wrong in it.
  std::memcpy(file.data() + 1972 + c.offset, c.bytes.data(), c.bytes.size());  // slot 2
  game.Folder().WriteFile("sources/saves.sav", file);
  // Moves the game away from the saved position, so a record applied even in part would show in
  // the comparison.
  game.Ticks(6);
  auto before = game.Dump();
  auto inBox = game.Run({"menu Hra22", "dump", "ok"});
  EXPECT_EQ(inBox["modal"], nlohmann::json({"Message"}));
  EXPECT_NE(inBox["log"].back()["text"].get<std::string>().find("poškozený"), std::string::npos);
  auto after = game.Dump();
  before.erase("log");
  after.erase("log");
  EXPECT_EQ(after, before);
}

// Each case breaks one field: a tile just above 10, a phase or direction out of range, a flag that
// is neither 0 nor 1, a name longer than 200. Offset 1760 is the hero's Col; 30 lies beyond the 24
// columns, and the hero in this record is alive.
INSTANTIATE_TEST_SUITE_P(Values, DamagedRecord,
                         testing::Values(DamageCase{"tile_11", 208 + 4 * 50, {11, 0, 0, 0}},
                                         DamageCase{"tile_negative", 208, {0xFF, 0xFF, 0xFF, 0xFF}},
                                         DamageCase{"hero_phase_0", 1776, {0, 0, 0, 0}},
                                         DamageCase{"hero_direction_5", 1782, {5, 0}},
                                         DamageCase{"robot_phase_9", 1840 + 32, {9, 0, 0, 0}},
                                         DamageCase{"robot_direction_0", 1928 + 38, {0, 0}},
                                         DamageCase{"name_length_201", 4, {201}},
                                         DamageCase{"frozen_flag_2", 1780, {2}},
                                         DamageCase{"alive_flag_7", 1784, {7}},
                                         DamageCase{"living_hero_off_board", 1760, {30, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFile, FailedWriteGoesToTheErrorReportAndKeepsTheOldFile) {
  Game game({kBox});
  game.Run({"wait 5000", "menu Hra11"});
  const std::string before = game.Folder().ReadFile("sources/saves.sav");
  game.Ticks(5);
  // The limit lies below the file's 7888 bytes, so the write breaks off before the end.
  SimulateFullDiskAfter(3000);
  auto inBox = game.Run({"menu Hra21", "dump", "ok"});
  SimulateFullDiskAfter(std::nullopt);
  // A failed save is logged as "error", unlike the "message" of a failed load or a failed write of
  // the score table.
  EXPECT_EQ(inBox["log"].back()["event"], "error");
  EXPECT_EQ(game.Folder().ReadFile("sources/saves.sav"), before);
}

TEST(SaveFile, ReadOnlySavesStayUntouchedAndTheReportSaysWhy) {
  Game game({kBox});
  game.Run({"wait 5000", "menu Hra11"});
  const fs::path saves = game.Folder().Path() / "sources/saves.sav";
  fs::permissions(saves.parent_path(), fs::perms::all);
  fs::permissions(saves, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string before = game.Folder().ReadFile("sources/saves.sav");
  game.Ticks(5);
  // One bit for each check: 1 when the report is not an error, 2 when it does not say the file is
  // read-only, 4 when the file changed, 8 when a .new file is left.
  const int faults = AsPlayer([&] {
    auto inBox = game.Run({"menu Hra21", "dump", "ok"});
    const auto& report = inBox["log"].back();
    return int(report["event"] != "error") +
           int(report["text"].get<std::string>().find("jen pro čtení") == std::string::npos) * 2 +
           int(game.Folder().ReadFile("sources/saves.sav") != before) * 4 +
           int(fs::exists(saves.string() + ".new")) * 8;
  });
  EXPECT_EQ(faults, 0);
}

// The folder is not made anew for the save; the report has to name the file that could not be
// written.
TEST(SaveFile, NoSourcesFolderGoesToTheErrorReport) {
  Game game({kBox});
  game.Folder().Remove("sources");
  auto inBox = game.Run({"menu Hra11", "dump", "ok"});
  EXPECT_EQ(inBox["log"].back()["event"], "error");
  EXPECT_NE(inBox["log"].back()["text"].get<std::string>().find("saves.sav"), std::string::npos);
}

TEST(SavedGameRecord, EncodeThenDecodeGivesTheSameGame) {
  TSavedGame game;
  game.Level = -1;
  // The name is given in Windows-1250 bytes, as the record stores it.
  game.MapName = "C:/mapy/\x8A\xE1rka.map";
  game.DotsLeft = 321;
  // Runs through the tile values 0 to 10, the whole range the decoder accepts.
  for (std::size_t i = 0; i < game.Tiles.size(); ++i) game.Tiles[i] = std::int32_t(i % 11);
  // Top and Left come first, then the steps. Columns are 25 pixels wide, so column 3 begins at 50
  // and Left 38 lies between two cells; the negative step tests the sign.
  game.Hero = {415, 38, -6, 0, 3, 16, 24, 1, 4, true, 3};  // 12 pixels left of its cell
  game.Alive = true;
  game.Hero.Frozen = false;
  game.Lives = -1;
  game.Score = 123456;
  game.Robots[2] = {46, 0, 0, 6, 1, 1, 2, 2, 2, true, 2};
  // These three robots are not filled in like the other, but still need a phase and direction the
  // decoder takes: a robot's direction of 0 is refused.
  game.Robots[0].Phase = game.Robots[1].Phase = game.Robots[3].Phase = 1;
  game.Robots[0].Direction = game.Robots[1].Direction = game.Robots[3].Direction = 1;
  game.TurnBias = {1, -1, 1, -1};
  const TSavedRecord record = EncodeSavedGame(game);
  auto decoded = DecodeSavedGame(record.data());
  // The text after << is worked out only when the check fails, so the refusal's message is not
  // asked for when a game was decoded.
  ASSERT_TRUE(std::holds_alternative<TSavedGame>(decoded)) << std::get<TText>(decoded).Czech();
  const TSavedGame& back = std::get<TSavedGame>(decoded);
  EXPECT_EQ(back.MapName, game.MapName);
  EXPECT_EQ(back.Tiles, game.Tiles);
  EXPECT_EQ(back.Hero.Left, 38);
  EXPECT_EQ(back.Hero.Top, 415);
  EXPECT_EQ(back.Lives, -1);
  EXPECT_EQ(back.Score, 123456);
  EXPECT_EQ(back.Robots[2].Frozen, true);
  EXPECT_EQ(back.TurnBias, game.TurnBias);
  // Encoding the result again compares the whole record, and with it the fields not checked one by
  // one above.
  EXPECT_EQ(EncodeSavedGame(back), record);
}

}  // namespace
