#include <gtest/gtest.h>

#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

TEST(Menu, TreeCaptionsShortCutsAndOrder) {
  Game game({kQuiet});
  std::vector<std::string> seen;
  // A std::function, because a plain lambda has no name by which to call itself. Depth becomes the
  // number of > signs, so Hra11, under Save1, under Hra1, is written as >>Hra11.
  std::function<void(const std::string&, int)> walk = [&](const std::string& parent, int depth) {
    // The menu is one flat list joined by Parent names, and each call searches all of it for one
    // parent's children. Siblings therefore come out in list order, and an item whose Parent
    // matches no name would be absent from the result.
    for (const TMenuItem& child : MainMenu()) {
      if (child.Parent != parent) continue;
      seen.push_back(std::string(std::size_t(depth), '>') + child.Name + " " +
                     MenuCaption(child, Core()).Czech());
      walk(child.Name, depth + 1);
    }
  };
  walk("", 0);
  // Each line is the item's name and its Czech caption, with & before the access letter. The slots
  // show just their numbers, as nothing has been saved yet.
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
                                             ">Zaznam1 Přehrát &záznam...",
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

// The dump stands before the cancel so that it catches the window while still open; the cancel
// then closes it. A paused game is told by the caption &Pokracovat, which F4 brings about as well
// as F3, since opening a map holds the game.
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

// No short cut has this combination, so the key goes on to the hero, with the modifiers left
// behind: 37 is the code of the left arrow alone.
TEST(Menu, OtherKeysWithModifiersReachTheHero) {
  Game game({kQuiet});
  game.Run({"key alt+ctrl+LEFT"});
  EXPECT_EQ(Core().Hero.LastKey, 37);
}

// What each item asks of the game, as the game takes it.
TEST(Menu, EachItemAsksItsCommandOfTheGame) {
  // The value is the slot number for Save and Load, the sound mode for Sound, and 0 for commands
  // that need none.
  struct Asks {
    const char* item;
    TCommand does;
    int value;
  };
  using C = TCommand;
  const Asks items[] = {{"Nov1", C::NewGame, 0},
                        {"Pause1", C::Pause, 0},
                        {"Open1", C::OpenMap, 0},
                        {"Hra11", C::Save, 1},
                        {"Hra21", C::Save, 2},
                        {"Hra31", C::Save, 3},
                        {"Hra41", C::Save, 4},
                        {"Hra12", C::Load, 1},
                        {"Hra22", C::Load, 2},
                        {"Hra32", C::Load, 3},
                        {"Hra42", C::Load, 4},
                        {"Editor1", C::Editor, 0},
                        {"Konec1", C::Quit, 0},
                        {"None1", C::Sound, kNoSound},
                        {"PCspeaker1", C::Sound, kSpeakerSound},
                        {"SoundBlaster1", C::Sound, kWaveSound},
                        {"abulka1", C::Table, 0},
                        {"About1", C::About, 0}};
  for (const Asks& asks : items) {
    // A game of its own for each item, since a quit or a pause would carry over to the next. It
    // also keeps the count of inputs at one.
    CoreGame game({kQuiet});
    EXPECT_TRUE(RunMenuItem(game.game, *FindMenuItem(asks.item), 0)) << asks.item;
    ASSERT_EQ(game.events.inputs.size(), 1u) << asks.item;
    const TInput& input = game.events.inputs[0].first;
    EXPECT_EQ(input.Kind, TInput::Command) << asks.item;
    EXPECT_EQ(input.Does, asks.does) << asks.item;
    EXPECT_EQ(input.Value, asks.value) << asks.item;
  }
}

TEST(Menu, F2StartsANewGame) {
  Game game({kQuiet});
  game.Run({"wait 5000"});
  // One tick to set off and four for each cell: 1 + 4 * 2 = 9 ticks eat two dots.
  game.Ticks(9);
  // Without a score to lose, the zero after F2 would prove nothing, so the test stops here if the
  // dots were not eaten.
  ASSERT_EQ(Core().Hero.Score, 2);
  game.Run({"key F2"});
  EXPECT_EQ(Core().Hero.Score, 0);
  EXPECT_EQ(Core().World.DotsLeft, 7);
  EXPECT_EQ(Core().World.Timer.Interval(), 5000);
}

TEST(Menu, QuitEndsTheProgramWithItsShutdown) {
  Game game({kQuiet});
  // The dump after the quit must not run: an empty list of dumps shows that the script ended with
  // the program.
  game.Run({"menu Konec1", "dump"});
  EXPECT_TRUE(game.Session().Ended());
  EXPECT_TRUE(game.Session().Dumps().empty());
}

TEST(Menu, ExactlyOneSoundItemIsChecked) {
  Game game({kQuiet});
  // The speaker is chosen twice running because a second choice must leave the item checked, not
  // switch it off. Ending on None1 shows that the way back works too.
  for (const char* item : {"None1", "PCspeaker1", "PCspeaker1", "SoundBlaster1", "None1"}) {
    game.Run({std::string("menu ") + item});
    EXPECT_EQ(CheckedSoundItem(Core()).Name, item);
    EXPECT_EQ(game.Dump()["window"]["SoundItem"], item);
  }
}

// The Save and Load items say what each slot holds, as the file has it now.
TEST(Menu, SlotItemsSayTheLevelAndScoreTheirSlotHolds) {
  Game game({kQuiet});
  auto captions = [] {
    std::string shown;
    for (const char* name : {"Hra11", "Hra21", "Hra42"})
      shown += MenuCaption(*FindMenuItem(name), Core()).Czech() + "|";
    return shown;
  };
  EXPECT_EQ(captions(), "Hra &1|Hra &2|Hra &4|");
  // With no game to ask (the page's bar before start-up), a slot says its number.
  EXPECT_EQ(MenuCaption(*FindMenuItem("Hra32")).Czech(), "Hra &3");
  EXPECT_EQ(MenuCaption(*FindMenuItem("Pause1")).Czech(), "&Pause");
  Core().Hero.Score = 250;
  game.Run({"menu Hra21"});
  Core().World.Level = 3;
  game.Run({"menu Hra41"});
  EXPECT_EQ(captions(),
            "Hra &1 — kolo 1, 250 bodů|Hra &2 — kolo 1, 250 bodů|Hra &4 — kolo 3, 250 bodů|");
  // A map opened by hand, and the score in Czech numbers.
  Core().World.Level = -1;
  const std::pair<std::int32_t, const char*> scores[] = {
      {0, "0 bodů"}, {1, "1 bod"}, {2, "2 body"}, {4, "4 body"}, {5, "5 bodů"}, {22, "22 bodů"}};
  for (const auto& [score, shown] : scores) {
    Core().Hero.Score = score;
    game.Run({"menu Hra11"});
    EXPECT_EQ(MenuCaption(*FindMenuItem("Hra12"), Core()).Czech(),
              std::string("Hra &1 — vlastní mapa, ") + shown);
  }
}

}  // namespace
