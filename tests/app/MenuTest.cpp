#include <gtest/gtest.h>

#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

TEST(Menu, TreeCaptionsShortCutsAndOrder) {
  Game game({kQuiet});
  std::vector<std::string> seen;
  std::function<void(const std::string&, int)> walk = [&](const std::string& parent, int depth) {
    for (const TMenuItem& child : MainMenu()) {
      if (child.Parent != parent) continue;
      seen.push_back(std::string(std::size_t(depth), '>') + child.Name + " " +
                     MenuCaption(child, Core()).Czech());
      walk(child.Name, depth + 1);
    }
  };
  walk("", 0);
  const std::vector<std::string> expected = {"Hra1 &Hra",
                                             ">Nov1 &Nová",
                                             ">Pause1 &Pause",
                                             ">Open1 &Otevřít...",
                                             ">Save1 &Uložit",
                                             ">>Hra11 Hra &1",
                                             ">>Hra21 Hra &2",
                                             ">>Hra31 Hra &3",
                                             ">>Hra41 Hra &4",
                                             ">Load1 N&ačíst",
                                             ">>Hra12 Hra &1",
                                             ">>Hra22 Hra &2",
                                             ">>Hra32 Hra &3",
                                             ">>Hra42 Hra &4",
                                             ">Editor1 &Editor map...",
                                             ">N1 -",
                                             ">Konec1 &Konec",
                                             "Nastaven1 &Nastavení",
                                             ">Zvuk1 &Zvuk",
                                             ">>None1 žádný",
                                             ">>PCspeaker1 PC-speaker",
                                             ">>SoundBlaster1 Sound Blaster",
                                             "Info1 &Info",
                                             ">abulka1 &Tabulka...",
                                             ">About1 &O aplikaci..."};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(FindMenuItem("Nov1")->Default);
  EXPECT_EQ(FindMenuItem("N1")->Kind, TMenuItem::Separator);
}

struct ShortCutCase {
  const char* key;
  const char* pause;  // the Pause caption afterwards
  const char* modal;  // a window it opened, or ""
};

class ShortCut : public testing::TestWithParam<ShortCutCase> {};

TEST_P(ShortCut, RunsItsCommandOrNothing) {
  const ShortCutCase c = GetParam();
  Game game({kQuiet});
  std::vector<std::string> lines = {std::string("key ") + c.key, "dump"};
  if (*c.modal) lines.push_back("cancel");
  auto state = game.Run(lines);
  EXPECT_EQ(state["window"]["Pause1"], c.pause);
  if (*c.modal)
    EXPECT_EQ(state["modal"], nlohmann::json({c.modal}));
  else
    EXPECT_EQ(state["modal"], nlohmann::json::array());
  // Short cuts never reach the hero.
  EXPECT_EQ(Core().Hero.LastKey, 39);
}

INSTANTIATE_TEST_SUITE_P(Keys, ShortCut,
                         testing::Values(ShortCutCase{"F3", "&Pokracovat", ""},
                                         ShortCutCase{"F4", "&Pokracovat", "OpenDlg"},
                                         ShortCutCase{"ctrl+S", "&Pause", ""},
                                         ShortCutCase{"ctrl+L", "&Pause", ""},
                                         ShortCutCase{"ctrl+N", "&Pause", ""}));

TEST(Menu, OtherKeysWithModifiersReachTheHero) {
  Game game({kQuiet});
  game.Run({"key alt+ctrl+LEFT"});
  EXPECT_EQ(Core().Hero.LastKey, 37);
}

TEST(Menu, F2StartsANewGame) {
  Game game({kQuiet});
  game.Run({"wait 5000"});
  game.Ticks(9);
  ASSERT_EQ(Core().Hero.Score, 2);
  game.Run({"key F2"});
  EXPECT_EQ(Core().Hero.Score, 0);
  EXPECT_EQ(Core().World.DotsLeft, 7);
  EXPECT_EQ(Core().World.Timer.Interval(), 5000);
}

// State before, toggles, then the caption and the timer.
struct PauseCase {
  const char* name;
  std::vector<std::string> lines;
  const char* caption;
  bool enabled;
  int interval;
};

class Pause : public testing::TestWithParam<PauseCase> {};

TEST_P(Pause, StateMachine) {
  const PauseCase& c = GetParam();
  Game game({kQuiet});
  game.Run(c.lines);
  EXPECT_EQ(PauseCaption(), c.caption);
  EXPECT_EQ(Core().World.Timer.Enabled(), c.enabled);
  EXPECT_EQ(Core().World.Timer.Interval(), c.interval);
}

INSTANTIATE_TEST_SUITE_P(
    Toggles, Pause,
    testing::Values(
        PauseCase{"running_wait", {"menu Pause1"}, "&Pokracovat", false, 5000},
        PauseCase{"twice", {"menu Pause1", "menu Pause1"}, "&Pause", true, 5000},
        PauseCase{"playing", {"wait 5000", "key F3"}, "&Pokracovat", false, 60},
        // New while paused: its wait runs although the caption says paused...
        PauseCase{"new_while_paused", {"key F3", "key F2"}, "&Pokracovat", true, 5000},
        // ...and the next toggle only sets the caption back, enabling the running timer.
        PauseCase{
            "new_while_paused_then_toggle", {"key F3", "key F2", "key F3"}, "&Pause", true, 5000},
        PauseCase{"then_toggle_again",
                  {"key F3", "key F2", "key F3", "key F3"},
                  "&Pokracovat",
                  false,
                  5000}),
    [](const testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

// A player who paused and then opens a window finds the game where it was.
struct PausedDialogCase {
  const char* name;
  std::vector<std::string> open;   // opens the window
  std::vector<std::string> close;  // closes it
};

class DialogWhilePaused : public testing::TestWithParam<PausedDialogCase> {};

TEST_P(DialogWhilePaused, KeepsTheGamePausedDuringAndAfterIt) {
  const PausedDialogCase& c = GetParam();
  Game game({kQuiet});
  game.Folder().WriteFile("custom.map", MapText(kJunction));
  game.Run({"wait 5000", "key F3"});
  const auto before = game.Dump();
  std::vector<std::string> lines = c.open;
  lines.insert(lines.end(), {"wait 600", "dump"});
  lines.insert(lines.end(), c.close.begin(), c.close.end());
  lines.insert(lines.end(), {"wait 6000", "dump"});
  auto after = game.Run(lines);
  const auto& during = game.Session().Dumps().end()[-2];
  EXPECT_FALSE(during["modal"].empty());
  EXPECT_EQ(during["hero"]["Left"], before["hero"]["Left"]);
  EXPECT_EQ(during["window"]["Pause1"], "&Pokracovat");
  EXPECT_EQ(during["world"]["Timer"]["Enabled"], false);
  EXPECT_EQ(after["modal"], nlohmann::json::array());
  EXPECT_EQ(after["window"]["Pause1"], "&Pokracovat");
  EXPECT_EQ(after["world"]["Timer"]["Enabled"], false);
  // F3 resumes as always.
  after = game.Run({"key F3", "dump"});
  EXPECT_EQ(after["window"]["Pause1"], "&Pause");
  EXPECT_EQ(after["world"]["Timer"]["Enabled"], true);
}

INSTANTIATE_TEST_SUITE_P(Windows, DialogWhilePaused,
                         testing::Values(PausedDialogCase{"table", {"menu abulka1"}, {"ok"}},
                                         PausedDialogCase{"about", {"menu About1"}, {"ok"}},
                                         PausedDialogCase{"open_cancelled", {"key F4"}, {"cancel"}},
                                         PausedDialogCase{
                                             "open_map", {"key F4"}, {"open custom.map"}}),
                         [](const testing::TestParamInfo<PausedDialogCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(Open, MapOpenedWhilePausedWaitsForTheResume) {
  Game game({kQuiet});
  game.Folder().WriteFile("custom.map", MapText(kJunction));
  auto state = game.Run({"wait 5000", "key F3", "key F4", "open custom.map", "wait 10000", "dump"});
  EXPECT_EQ(state["world"]["Level"], -1);
  EXPECT_EQ(state["world"]["Timer"]["Handler"], "EndReady");
  state = game.Run({"key F3", "wait 4999", "dump"});
  EXPECT_EQ(state["world"]["Timer"]["Handler"], "EndReady");
  state = game.Run({"wait 1", "dump"});
  EXPECT_EQ(state["world"]["Timer"]["Handler"], "Tick");
}

TEST(Menu, TableAndAboutToggleAroundTheirWindow) {
  for (const char* item : {"abulka1", "About1"}) {
    Game game({kQuiet});
    auto state = game.Run({std::string("menu ") + item, "dump", "ok"});
    EXPECT_EQ(state["window"]["Pause1"], "&Pokracovat");
    EXPECT_EQ(state["world"]["Timer"]["Enabled"], false);
    EXPECT_EQ(PauseCaption(), "&Pause");
    EXPECT_TRUE(Core().World.Timer.Enabled());
  }
}

TEST(Open, CancelChangesNothingButTheTwoToggles) {
  Game game({kQuiet});
  game.Run({"wait 5000"});
  game.Ticks(5);
  auto before = game.Dump();
  auto after = game.Run({"menu Open1", "cancel", "dump"});
  before.erase("log");
  after.erase("log");
  EXPECT_EQ(before, after);
}

TEST(Open, ValidMapStartsAnUnrankedGameOnIt) {
  Game game({kQuiet});
  game.Folder().WriteFile("maps/custom.map", MapText(kJunction));
  auto state = game.Run({"key F4", "open maps/custom.map", "dump"});
  EXPECT_EQ(state["world"]["Level"], -1);
  EXPECT_EQ(state["world"]["Ranked"], false);
  EXPECT_EQ(state["world"]["MapFile"], (game.Folder().Path() / "maps/custom.map").generic_string());
  EXPECT_EQ(state["world"]["DotsLeft"], 16);
  EXPECT_EQ(state["window"]["Pause1"], "&Pause");
  EXPECT_EQ(state["hero"]["Lives"], 4);
  EXPECT_EQ(state["world"]["Timer"]["Interval"], 5000);
  EXPECT_EQ(state["world"]["Timer"]["Enabled"], true);
}

TEST(Open, BadMapIsReportedWhileTheGameWaitsAndChangesNothing) {
  Game game({kQuiet});
  std::vector<std::string> bad = kJunction;
  bad[3][4] = 'q';
  game.Folder().WriteFile("bad.map", MapText(bad));
  auto before = game.Dump();
  auto state = game.Run({"menu Open1", "open bad.map", "dump", "ok", "dump"});
  const auto& inReport = game.Session().Dumps().end()[-2];
  EXPECT_EQ(inReport["modal"], nlohmann::json({"Message"}));
  EXPECT_EQ(inReport["log"].back()["event"], "error");
  EXPECT_NE(inReport["log"].back()["text"].get<std::string>().find("bad.map"), std::string::npos);
  EXPECT_EQ(inReport["window"]["Pause1"], "&Pokracovat");
  before.erase("log");
  state.erase("log");
  EXPECT_EQ(state, before);
}

TEST(Menu, QuitEndsTheProgramWithItsShutdown) {
  Game game({kQuiet});
  game.Run({"menu Konec1", "dump"});
  EXPECT_TRUE(game.Session().Ended());
  EXPECT_TRUE(game.Session().Dumps().empty());
}

TEST(Menu, ExactlyOneSoundItemIsChecked) {
  Game game({kQuiet});
  for (const char* item : {"None1", "PCspeaker1", "PCspeaker1", "SoundBlaster1", "None1"}) {
    game.Run({std::string("menu ") + item});
    EXPECT_EQ(CheckedSoundItem(Core()).Name, item);
    EXPECT_EQ(game.Dump()["window"]["SoundItem"], item);
  }
}

}  // namespace
