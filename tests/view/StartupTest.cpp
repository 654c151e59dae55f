#include <gtest/gtest.h>

#include <algorithm>

#include "picture/Pictures.h"
#include "tests/support/Maps.h"
#include "tests/support/Pixels.h"
#include "tests/support/TestGame.h"
#include "view/Language.h"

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
  EXPECT_EQ(game.Session().Shot().Width, 600);
  EXPECT_EQ(game.Session().Shot().Height, 440);
  EXPECT_FALSE(game.Session().Pictures().CursorFile.empty());
}

TEST(Startup, StatusStripLayout) {
  Game game({kBox});
  for (int icon = 1; icon <= 4; ++icon)
    EXPECT_EQ(layout::LifeIcon(icon), (TRect{429 + (icon - 1) * 21, 8, 21, 21})) << icon;
  EXPECT_EQ(layout::kNewRecord, (TRect{264, 8, 33, 25}));
  EXPECT_EQ(layout::kGameOver, (TRect{200, 195, 201, 49}));
  // The frames of the three value panels, one pixel of black each.
  const TImage shot = game.Session().Shot();
  for (const auto& [x, y] : {std::pair(6, 6), std::pair(120, 30), std::pair(128, 6),
                             std::pair(240, 30), std::pair(318, 6), std::pair(408, 30)})
    EXPECT_EQ(Pixel(shot, x, y), 0xFF000000u) << x << "," << y;
  EXPECT_EQ(Pixel(shot, 7, 7), 0xFFFFFFFFu);
  // The game-over plate lies over the board and the creatures.
  Core().Hero.Left = 275;
  Core().Hero.Top = 205;
  Core().GameOverShown = true;
  const TImage over = game.Session().Shot();
  const TImage& plate = game.Session().Pictures().GameOver();
  EXPECT_EQ(Pixel(over, 287, 217),
            Pixel(plate, 287 - 200, 217 - 195 - (49 - plate.Height) / 2) | 0xFF000000u);
}

// The game-over plate is in the language the game speaks; the Czech one
// stands in for an English one that is missing.
TEST(Startup, TheGameOverPlateSpeaksTheGamesLanguage) {
  struct Case {
    TLanguage language;
    bool englishPlateThere;
    const char* shown;
  };
  for (const Case& c : {Case{TLanguage::Czech, true, "GameOver.bmp"},
                        Case{TLanguage::English, true, "GameOver_en.bmp"},
                        Case{TLanguage::English, false, "GameOver.bmp"}}) {
    SCOPED_TRACE(LanguageCode(c.language) + (c.englishPlateThere ? "" : ", no English plate"));
    SetLanguage(c.language);
    Game game({kBox}, false);
    if (!c.englishPlateThere) game.Folder().Remove("images/GameOver_en.bmp");
    game.Start();
    Core().GameOverShown = true;
    const TImage expected = LoadPicture(game.Folder().Path() / "images" / c.shown);
    const TImage over = game.Session().Shot();
    const TRect plate = layout::kGameOver;
    const int top = plate.Top + (plate.Height - expected.Height) / 2;
    const int left = plate.Left + (plate.Width - expected.Width) / 2;
    int differing = 0;
    // The plate is one line taller than its place and drawn no further.
    for (int y = 0; y < std::min(expected.Height, plate.Height); ++y)
      for (int x = 0; x < std::min(expected.Width, plate.Width); ++x)
        differing += Pixel(over, left + x, top + y) != (Pixel(expected, x, y) | 0xFF000000u);
    EXPECT_EQ(differing, 0);
  }
  SetLanguage(TLanguage::Czech);
  // The two plates differ, or the table above proves nothing.
  EXPECT_NE(LoadPicture(GameFolder().Path() / "images" / "GameOver.bmp"),
            LoadPicture(GameFolder().Path() / "images" / "GameOver_en.bmp"));
}

TEST(Startup, MissingFirstMapShowsItsMessageAndStaysStopped) {
  Game game({}, false);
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
  EXPECT_TRUE(game.Session().Pictures().CursorFile.empty());
  EXPECT_EQ(Core().World.Level, 1);
}

TEST(Startup, CursorAndLifeIconComeFromTheWorkingDirectory) {
  Game game({kBox}, false);
  // Another working directory that holds only the two pictures read from it.
  const fs::path elsewhere = game.Folder().Path() / "elsewhere";
  fs::create_directories(elsewhere / "images");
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
  } catch (const EStartupError& error) {
    const std::string text = error.what();
    EXPECT_NE(text.find((elsewhere / "images/Life.bmp").generic_string()), std::string::npos)
        << text;
    EXPECT_NE(text.find("Hra byla spuštěna z jiné složky: spouští se ze své složky (" +
                        game.Folder().Path().generic_string() + ")"),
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
  } catch (const EStartupError& error) {
    EXPECT_NE(std::string(error.what()).find(fs::path(GetParam()).filename().string()),
              std::string::npos)
        << error.what();
    // Started from its own folder: the picture is missing, nothing else.
    EXPECT_EQ(std::string(error.what()).find("jiné složky"), std::string::npos) << error.what();
  }
  EXPECT_FALSE(Core().Created);
  EXPECT_EQ(Core().World.Level, 0);
}

INSTANTIATE_TEST_SUITE_P(Required, MissingFile,
                         testing::Values("images/Life.bmp", "images/Void.bmp", "images/Dot.bmp",
                                         "images/Dead_3.bmp", "images/Hltavec_23.bmp",
                                         "images/Robot_2.bmp", "sounds/Ham.wav",
                                         "sounds/Killed.wav"));

TEST(Startup, GarbagePictureStopsTheStartToo) {
  Game game({kBox}, false);
  game.Folder().WriteFile("images/Dot.bmp", "not a picture at all");
  EXPECT_THROW(game.Start(), EStartupError);
}

}  // namespace
