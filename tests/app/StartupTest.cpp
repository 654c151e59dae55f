#include <gtest/gtest.h>

#include "app/Hltavec.h"
#include "app/Program.h"
#include "app/Wokno.h"
#include "board/World.h"
#include "creatures/Hltavec.h"
#include "platform/Application.h"
#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

TEST(Startup, FirstScreen) {
  Game game({kBox});
  auto state = game.Dump();
  EXPECT_EQ(state["time"], 0);
  EXPECT_EQ(state["window"]["Caption"], "Hltavec");
  EXPECT_EQ(state["window"]["Points"], "0");
  EXPECT_EQ(state["window"]["Pause1"], "&Pause");
  EXPECT_EQ(state["window"]["NewRecord"], false);
  EXPECT_EQ(state["window"]["GameOver"], false);
  EXPECT_EQ(state["window"]["LifeIcons"], nlohmann::json({true, true, true, true}));
  EXPECT_EQ(state["window"]["SoundItem"], "SoundBlaster1");
  EXPECT_EQ(state["world"]["Level"], 1);
  EXPECT_EQ(state["world"]["DotsLeft"], 22 * 14 - 1);
  EXPECT_EQ(state["world"]["Timer"]["Enabled"], true);
  EXPECT_EQ(state["world"]["Timer"]["Interval"], 5000);
  EXPECT_EQ(state["world"]["Timer"]["Handler"], "EndReady");
  EXPECT_EQ(state["hero"]["Left"], 25);
  EXPECT_EQ(state["hero"]["Top"], 65);
  EXPECT_EQ(state["hero"]["Picture"], "Hltavec_41");
  EXPECT_EQ(state["robots"][0]["Picture"], "Hltavec_11");
  EXPECT_EQ(state["modal"], nlohmann::json::array());
  EXPECT_EQ(Wokno->ClientWidth, 600);
  EXPECT_EQ(Wokno->ClientHeight, 440);
  EXPECT_NE(Wokno->Cursor(), 0);
}

TEST(Startup, StatusStripLayout) {
  Game game({kBox});
  struct Expected {
    platform::TControl* control;
    int left, top, width, height;
  };
  for (const Expected& e : std::vector<Expected>{{Wokno->HiScorer, 6, 6, 115, 25},
                                                 {Wokno->HiScore, 128, 6, 113, 25},
                                                 {Wokno->Points, 318, 6, 91, 25},
                                                 {Wokno->Panel1, 95, 7, 25, 23},
                                                 {Wokno->Panel2, 129, 7, 64, 23},
                                                 {Wokno->Panel3, 319, 7, 42, 23},
                                                 {LifeIcons[1], 429, 8, 21, 21},
                                                 {LifeIcons[2], 450, 8, 21, 21},
                                                 {LifeIcons[3], 471, 8, 21, 21},
                                                 {LifeIcons[4], 492, 8, 21, 21},
                                                 {Wokno->NewRecord, 264, 8, 33, 25},
                                                 {Wokno->GameOver, 200, 195, 201, 49}}) {
    EXPECT_EQ(e.control->Left(), e.left) << e.control->Name;
    EXPECT_EQ(e.control->Top(), e.top) << e.control->Name;
    EXPECT_EQ(e.control->Width(), e.width) << e.control->Name;
    EXPECT_EQ(e.control->Height(), e.height) << e.control->Name;
  }
  EXPECT_EQ(Wokno->Panel1->Caption(), ":->");
  EXPECT_EQ(Wokno->Panel2->Caption(), "Rekord:");
  EXPECT_EQ(Wokno->Panel3->Caption(), "Body:");
  // The label panels lie on top of the value panels; the game-over plate over the board.
  const auto& order = Wokno->Controls();
  auto at = [&](platform::TControl* c) {
    return std::find(order.begin(), order.end(), c) - order.begin();
  };
  EXPECT_LT(at(Wokno->HiScore), at(Wokno->Panel2));
  EXPECT_LT(at(Hero), at(Wokno->GameOver));
  EXPECT_LT(at(World->Cells[16][24]), at(Hero));
}

TEST(Startup, MissingFirstMapShowsItsMessageAndStaysStopped) {
  Game game({}, false);
  // Run returns the last dump, here the one after ok; the one taken while the message was open is
  // fetched from Dumps.
  auto state = game.Run({"dump", "ok", "dump"});
  const auto& first = game.Session().Dumps()[0];
  EXPECT_EQ(first["modal"], nlohmann::json({"Message"}));
  EXPECT_EQ(first["log"][0]["text"], "Mapa nenalezena!!!");
  EXPECT_EQ(state["world"]["Level"], 1);
  EXPECT_EQ(state["world"]["Timer"]["Enabled"], false);
  EXPECT_EQ(state["modal"], nlohmann::json::array());
}

TEST(Startup, MissingCursorShowsItsMessageAndGoesOn) {
  Game game({kBox}, false);
  game.Folder().Remove("images/cursor.cur");
  auto state = game.Run({"dump", "ok"});
  EXPECT_EQ(state["log"][0]["text"], "Nepodařilo se najít kurzor!");
  // Nothing of the game exists yet: every part shows its starting values.
  EXPECT_EQ(state["world"]["Level"], 0);
  EXPECT_EQ(state["world"]["Timer"]["Enabled"], false);
  EXPECT_EQ(state["hero"]["Lives"], 4);
  EXPECT_EQ(state["robots"].size(), 4u);
  EXPECT_EQ(state["table"]["TopScore"], 0);
  EXPECT_EQ(Wokno->Cursor(), 0);
  EXPECT_EQ(World->Level, 1);
}

TEST(Startup, CursorAndLifeIconComeFromTheWorkingDirectory) {
  Game game({kBox}, false);
  // Another working directory that holds only the two pictures read from it.
  const fs::path elsewhere = game.Folder().Path() / "elsewhere";
  fs::create_directories(elsewhere / "images");
  // Only Life.bmp is copied, while the game's own folder keeps its cursor.cur. The message
  // therefore shows that the cursor is looked for in the working directory, although the map still
  // comes from the game's folder.
  fs::copy(game.Folder().Path() / "images" / "Life.bmp", elsewhere / "images");
  fs::current_path(elsewhere);
  auto state = game.Run({"dump", "ok", "dump"});
  EXPECT_EQ(game.Session().Dumps()[0]["log"][0]["text"], "Nepodařilo se najít kurzor!");
  EXPECT_EQ(state["world"]["Level"], 1);
  EXPECT_EQ(state["world"]["MapFile"],
            (game.Folder().Path() / "maps/level_1.map").generic_string());
}

// The life icon is looked for in the working directory: a game started from
// another folder says where it looked and how the game is started.
TEST(Startup, FromAnotherFolderSaysWhereItLookedAndHowToStart) {
  Game game({kBox}, false);
  const fs::path elsewhere = game.Folder().Path() / "elsewhere";
  fs::create_directories(elsewhere);
  fs::current_path(elsewhere);
  try {
    game.Start();
    FAIL() << "started from another folder";
  } catch (const StartupError& error) {
    const std::string text = error.what();
    EXPECT_NE(text.find((elsewhere / "images/Life.bmp").generic_string()), std::string::npos)
        << text;
    EXPECT_NE(text.find("ze své složky (" + game.Folder().Path().generic_string() + ")"),
              std::string::npos)
        << text;
  }
}

class MissingFile : public testing::TestWithParam<const char*> {};

TEST_P(MissingFile, StopsTheStartNamingTheFile) {
  Game game({kBox}, false);
  game.Folder().Remove(GetParam());
  try {
    game.Start();
    FAIL() << "started without " << GetParam();
  } catch (const StartupError& error) {
    EXPECT_NE(std::string(error.what()).find(fs::path(GetParam()).filename().string()),
              std::string::npos)
        << error.what();
  }
  EXPECT_EQ(Hero, nullptr);
  EXPECT_EQ(World, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Required, MissingFile,
                         testing::Values("images/Life.bmp", "images/Void.bmp", "images/Dot.bmp",
                                         "images/Dead_3.bmp", "images/Hltavec_23.bmp",
                                         "images/Robot_2.bmp", "sounds/Ham.wav",
                                         "sounds/Killed.wav"));

TEST(Startup, GarbagePictureStopsTheStartToo) {
  Game game({kBox}, false);
  game.Folder().WriteFile("images/Dot.bmp", "not a picture at all");
  EXPECT_THROW(game.Start(), StartupError);
}

}  // namespace
