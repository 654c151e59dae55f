#include <gtest/gtest.h>

#include <cstring>

#include "core/files/Files.h"
#include "core/records/SavedGame.h"
#include "tests/support/CoreGame.h"
#include "tests/support/GameState.h"
#include "tests/support/Maps.h"
#include "tests/support/TestFiles.h"

namespace {

using test::CoreGame;
using test::CreatureState;
using test::GameState;
namespace fs = std::filesystem;

std::int32_t I32(const std::string& b, std::size_t at) {
  std::uint32_t u = 0;
  for (int i = 3; i >= 0; --i) u = (u << 8) | std::uint8_t(b[at + std::size_t(i)]);
  return std::int32_t(u);
}
std::int16_t I16(const std::string& b, std::size_t at) {
  return std::int16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

// Everything a slot restores: the board's walls and tiles, the hero but for
// its key, picture and blinking, the robots but for their pictures, the lives
// and the score.
std::string Restorable(const TGame& game) {
  const TWorld& world = game.World;
  std::string kept = std::to_string(world.Level) + " " + world.MapFile + " " +
                     std::to_string(world.DotsLeft) + "\n";
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col)
      kept += std::to_string(world.Cells[row][col].Tile) +
              (world.Cells[row][col].Passable ? "p " : " ");
    kept += "\n";
  }
  auto creature = [](const TPotvora& c) {
    std::string state = CreatureState(c);
    return state.substr(0, state.rfind(' '));  // not the picture
  };
  const THltavec& hero = game.Hero;
  kept += "hero " + creature(hero) + " " + std::to_string(hero.Alive) + " " +
          std::to_string(hero.Lives) + " " + std::to_string(hero.Score) + "\n";
  for (int n = 1; n <= 4; ++n) {
    const TRobot& robot = game.Roboti.Robots[n];
    kept += robot.Name + " " + creature(robot) + " " + std::to_string(robot.TurnBias) + "\n";
  }
  for (int icon = 1; icon <= 4; ++icon) kept += std::to_string(game.LifeIconShown(icon));
  return kept;
}

// A game on kBox, its get-ready wait over.
struct Saving : CoreGame {
  Saving() {
    WriteMap(1, test::kBox);
    Start();
    Wait(kReadyInterval);
  }
  void Save(int slot) { Do(TCommand::Save, slot); }
  void Load(int slot) { Do(TCommand::Load, slot); }
  std::string Saves() const { return ReadFile("sources/saves.sav"); }
  const std::string& LastSaid() const { return events.said.back(); }
};

TEST(SaveFile, FirstSaveFillsAllFourSlotsFieldByField) {
  Saving game;
  game.Ticks(7);  // the hero between two cells, one dot eaten
  game.Save(2);
  EXPECT_EQ(game.events.written, std::vector<std::string>{"sources/saves.sav"});
  const std::string file = game.Saves();
  ASSERT_EQ(file.size(), 7888u);
  for (int slot = 1; slot < 4; ++slot)
    EXPECT_EQ(file.substr(std::size_t(slot) * 1972, 1972), file.substr(0, 1972)) << slot;
  EXPECT_EQ(I32(file, 0), 1);
  const std::string map = (game.folder / "maps/level_1.map").generic_string();
  EXPECT_EQ(std::uint8_t(file[4]), map.size());
  EXPECT_EQ(file.substr(5, map.size()), map);
  EXPECT_EQ(file[5 + map.size()], '\0');  // the rest of the name is zero
  EXPECT_EQ(file[205], '\0');
  const THltavec& h = game.game.Hero;
  EXPECT_EQ(I16(file, 206), game.game.World.DotsLeft);
  EXPECT_EQ(I32(file, 208), 1);                  // row 1, column 1: a wall
  EXPECT_EQ(I32(file, 208 + (24 + 2) * 4), 0);   // row 2, column 3: eaten
  EXPECT_EQ(I32(file, 208 + (24 + 3) * 4), 10);  // row 2, column 4: a dot
  const int hero[] = {h.Top, h.Left,     h.StepX,    h.StepY, h.Col,
                      h.Row, h.StartCol, h.StartRow, h.Phase};
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(I32(file, 1744 + 4 * i), hero[i]) << i;
  EXPECT_EQ(h.Left, 62);
  EXPECT_EQ(file[1780], 0);
  EXPECT_EQ(I16(file, 1782), 4);
  EXPECT_EQ(file[1784], 1);
  EXPECT_EQ(I32(file, 1788), 4);
  EXPECT_EQ(I32(file, 1792), 1);
  for (int n = 1; n <= 4; ++n) {
    const std::size_t at = 1796 + std::size_t(n - 1) * 44;
    const TRobot& r = game.game.Roboti.Robots[n];
    EXPECT_EQ(I32(file, at), r.Top);
    EXPECT_EQ(I32(file, at + 4), r.Left);
    EXPECT_EQ(I32(file, at + 32), r.Phase);
    EXPECT_EQ(file[at + 36], r.Frozen);
    EXPECT_EQ(I16(file, at + 38), r.Direction);
    EXPECT_EQ(I32(file, at + 40), r.TurnBias);
  }
}

TEST(SaveFile, SaveThenLoadRestoresEverythingMidStep) {
  Saving game;
  game.Ticks(10);
  game.Save(3);
  const std::string saved = Restorable(game.game);
  game.Ticks(25);
  game.Key(vk::Down);
  game.Load(3);
  EXPECT_EQ(Restorable(game.game), saved);
  const TGame& loaded = game.game;
  EXPECT_FALSE(loaded.World.Ranked);
  EXPECT_FALSE(loaded.World.RecordReached);
  EXPECT_EQ(loaded.Hero.LastKey, 0);
  EXPECT_FALSE(loaded.NewRecordShown);
  EXPECT_EQ(loaded.World.Timer.Interval(), 5000);
  EXPECT_TRUE(loaded.World.Timer.Enabled());
  EXPECT_TRUE(loaded.Hero.Transparent);
}

TEST(SaveFile, LoadWhilePausedStaysPausedWithTheWaitArmed) {
  Saving game;
  game.Save(1);
  game.Do(TCommand::Pause);
  game.Load(1);
  EXPECT_TRUE(game.game.Paused);
  EXPECT_FALSE(game.game.World.Timer.Enabled());
  EXPECT_EQ(game.game.World.Timer.Interval(), 5000);
  game.Do(TCommand::Pause);
  game.Wait(4999);
  EXPECT_EQ(game.game.World.Timer.Interval(), 5000);
  game.Wait(1);
  EXPECT_EQ(game.game.World.Timer.Interval(), 60);
}

TEST(SaveFile, SlotSavedAfterGameOverLoadsTheEndedPosition) {
  Saving game;
  THltavec& hero = game.game.Hero;
  hero.Lives = 0;
  hero.Alive = false;
  hero.Phase = 1;
  game.game.Roboti.FreezeAll();
  game.Ticks(3);
  ASSERT_EQ(hero.Lives, -1);
  game.Save(4);
  game.Do(TCommand::NewGame);
  game.Load(4);
  EXPECT_EQ(hero.Lives, -1);
  EXPECT_FALSE(hero.Alive);
  EXPECT_TRUE(hero.Frozen);
  EXPECT_FALSE(game.game.GameOverShown);
  for (int icon = 1; icon <= 4; ++icon) EXPECT_FALSE(game.game.LifeIconShown(icon));
  // No wait starts: the timer keeps the mode it had, and nothing moves.
  const std::string loaded = Restorable(game.game);
  game.Wait(10000);
  EXPECT_EQ(Restorable(game.game), loaded);
}

TEST(SaveFile, SavingIntoOneSlotLeavesTheOthersByteForByte) {
  Saving game;
  game.Save(1);
  game.Ticks(3);
  game.Save(2);
  game.Ticks(3);
  game.Save(4);
  const std::string before = game.Saves();
  game.Ticks(3);
  game.Save(3);
  const std::string after = game.Saves();
  ASSERT_EQ(after.size(), 7888u);
  for (int slot : {0, 1, 3})
    EXPECT_EQ(after.substr(std::size_t(slot) * 1972, 1972),
              before.substr(std::size_t(slot) * 1972, 1972));
  EXPECT_NE(after.substr(2 * 1972, 1972), before.substr(2 * 1972, 1972));
}

TEST(SaveFile, ShortFileKeepsItsWholeRecordsAndFillsOnlyTheMissingSlots) {
  Saving game;
  game.Save(1);
  const std::string first = game.Saves().substr(0, 1972);
  // A file cut inside its third record: two whole records survive.
  std::string other = first;
  other[0] = 7;
  game.WriteFile("sources/saves.sav", first + other + first.substr(0, 100));
  game.Ticks(3);
  game.Save(4);
  const std::string file = game.Saves();
  ASSERT_EQ(file.size(), 7888u);
  EXPECT_EQ(file.substr(0, 1972), first);
  EXPECT_EQ(file.substr(1972, 1972), other);
  EXPECT_EQ(file.substr(2 * 1972, 1972), file.substr(3 * 1972, 1972));
  EXPECT_NE(file.substr(3 * 1972, 1972), first);
}

TEST(SaveFile, MapNameIsCutToTwoHundredBytes) {
  Saving game;
  const std::string longName = "maps/" + std::string(230, 'm') + ".map";
  game.WriteFile(longName, test::MapText(test::kBox));
  game.events.mapFiles.push_back((game.folder / longName).generic_string());
  game.Do(TCommand::OpenMap);
  game.Save(1);
  const std::string file = game.Saves();
  EXPECT_EQ(std::uint8_t(file[4]), 200);
  EXPECT_EQ(file.substr(5, 200), game.game.World.MapFile.substr(0, 200));
}

TEST(LoadFile, MissingFileOrSlotShowsTheMessageAndChangesNothing) {
  for (bool present : {false, true}) {
    Saving game;
    if (present) game.WriteFile("sources/saves.sav", std::string(1972 * 2 + 5, '\0'));
    game.Ticks(6);
    const std::string before = GameState(game.game);
    game.Load(3);
    EXPECT_EQ(game.events.said,
              std::vector<std::string>{present ? "message Soubor nelze otevřít!"
                                               : "message Zatím nebylo nic uloženo: hru uložíte "
                                                 "v nabídce Hra → Uložit."});
    EXPECT_EQ(GameState(game.game), before) << (present ? "short file" : "no file");
  }
}

// A byte without a Windows-1250 character shows as U+FFFD; saved again, it
// is stored as '?', and the other slots keep their bytes.
TEST(LoadFile, AMapNameByteWithoutACharacterShowsAsReplacement) {
  Saving game;
  game.Save(1);
  std::string file = game.Saves();
  const std::size_t name = 5;
  ASSERT_EQ(file[name], '/');
  file[name] = '\x81';
  game.WriteFile("sources/saves.sav", file);
  game.Load(1);
  const std::string& shown = game.game.World.MapFile;
  EXPECT_EQ(shown.rfind("\xEF\xBF\xBD", 0), 0u) << shown;
  game.Save(2);
  const std::string saved = game.Saves();
  EXPECT_EQ(saved.substr(0, 1972), file.substr(0, 1972));
  const std::size_t length = std::uint8_t(file[name - 1]);
  EXPECT_EQ(saved[1972 + name - 1], file[name - 1]);
  EXPECT_EQ(saved.substr(1972 + name, length), "?" + file.substr(name + 1, length - 1));
}

struct DamageCase {
  const char* name;
  std::size_t offset;
  std::vector<std::uint8_t> bytes;
};

class DamagedRecord : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedRecord, IsRefusedAndNothingOfItApplied) {
  const DamageCase& c = GetParam();
  Saving game;
  game.Save(1);
  std::string file = game.Saves();
  std::memcpy(file.data() + 1972 + c.offset, c.bytes.data(), c.bytes.size());  // slot 2
  game.WriteFile("sources/saves.sav", file);
  game.Ticks(6);
  const std::string before = GameState(game.game);
  game.events.windows.clear();
  game.Load(2);
  EXPECT_EQ(game.events.windows.size(), 1u);
  ASSERT_EQ(game.events.said.size(), 1u);
  EXPECT_EQ(game.LastSaid().rfind("message ", 0), 0u) << game.LastSaid();
  EXPECT_NE(game.LastSaid().find("poškozený"), std::string::npos) << game.LastSaid();
  EXPECT_EQ(GameState(game.game), before);
}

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
  Saving game;
  game.Save(1);
  const std::string before = game.Saves();
  game.Ticks(5);
  SimulateFullDiskAfter(3000);
  game.Save(2);
  SimulateFullDiskAfter(std::nullopt);
  ASSERT_EQ(game.events.said.size(), 1u);
  EXPECT_EQ(game.LastSaid().rfind("error ", 0), 0u) << game.LastSaid();
  EXPECT_EQ(game.Saves(), before);
}

TEST(SaveFile, ReadOnlySavesStayUntouchedAndTheReportSaysWhy) {
  Saving game;
  game.Save(1);
  const fs::path saves = game.folder / "sources/saves.sav";
  fs::permissions(saves.parent_path(), fs::perms::all);
  fs::permissions(saves, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string before = game.Saves();
  game.Ticks(5);
  const int faults = test::AsPlayer([&] {
    game.Save(2);
    if (game.events.said.size() != 1) return 16;
    return int(game.LastSaid().rfind("error ", 0) != 0) +
           int(game.LastSaid().find("jen pro čtení") == std::string::npos) * 2 +
           int(game.Saves() != before) * 4 + int(fs::exists(saves.string() + ".new")) * 8;
  });
  EXPECT_EQ(faults, 0);
}

TEST(SaveFile, NoSourcesFolderGoesToTheErrorReport) {
  Saving game;
  fs::remove_all(game.folder / "sources");
  game.Save(1);
  ASSERT_EQ(game.events.said.size(), 1u);
  EXPECT_EQ(game.LastSaid().rfind("error ", 0), 0u) << game.LastSaid();
  EXPECT_NE(game.LastSaid().find("saves.sav"), std::string::npos) << game.LastSaid();
}

TEST(SavedGameRecord, EncodeThenDecodeGivesTheSameGame) {
  TSavedGame game;
  game.Level = -1;
  game.MapName = "C:/mapy/\x8A\xE1rka.map";
  game.DotsLeft = 321;
  for (std::size_t i = 0; i < game.Tiles.size(); ++i) game.Tiles[i] = std::int32_t(i % 11);
  game.Hero = {415, 38, -6, 0, 3, 16, 24, 1, 4, true, 3};  // 12 pixels left of its cell
  game.Alive = true;
  game.Hero.Frozen = false;
  game.Lives = -1;
  game.Score = 123456;
  game.Robots[2] = {46, 0, 0, 6, 1, 1, 2, 2, 2, true, 2};
  game.Robots[0].Phase = game.Robots[1].Phase = game.Robots[3].Phase = 1;
  game.Robots[0].Direction = game.Robots[1].Direction = game.Robots[3].Direction = 1;
  game.TurnBias = {1, -1, 1, -1};
  const TSavedRecord record = EncodeSavedGame(game);
  auto decoded = DecodeSavedGame(record.data());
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
  EXPECT_EQ(EncodeSavedGame(back), record);
}

}  // namespace

namespace {

// Each slot's level and score as its menu item shows them, read from the file.
TEST(SaveSlots, EachSlotSaysTheLevelAndScoreItHolds) {
  Saving game;
  auto holds = [&](int slot) {
    const auto held = game.game.SlotHolds(slot);
    return held ? std::to_string(held->Level) + "/" + std::to_string(held->Score) : "-";
  };
  EXPECT_EQ(holds(1), "-") << "nothing saved yet";
  game.game.Hero.Score = 250;
  game.Save(2);
  // The first save fills all four slots with this game.
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(holds(slot), "1/250") << slot;
  game.game.World.Level = 3;
  game.game.Hero.Score = 400;
  game.Save(4);
  EXPECT_EQ(holds(2), "1/250");
  EXPECT_EQ(holds(4), "3/400");
  game.events.mapFiles.push_back((game.folder / "maps/level_1.map").generic_string());
  game.Do(TCommand::OpenMap);
  game.Save(1);
  EXPECT_EQ(holds(1), "-1/0") << "a map opened by hand";
  // A damaged record and one the file is too short for hold nothing to show.
  std::string file = game.Saves();
  file[kSavedGameSize * 2 + 4] = char(0xFF);  // a map name longer than any stored
  file.resize(kSavedGameSize * 3 + 10);
  game.WriteFile("sources/saves.sav", file);
  EXPECT_EQ(holds(2), "1/250");
  EXPECT_EQ(holds(3), "-");
  EXPECT_EQ(holds(4), "-");
  EXPECT_EQ(holds(0), "-");
  EXPECT_EQ(holds(5), "-");
}

}  // namespace
