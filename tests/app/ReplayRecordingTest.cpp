// Recording a replay: where each game of a run begins, what the replay carries,
// and how its file is written.
#include <gtest/gtest.h>

#include <QProcess>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameFolders.h"
#include "core/records/HiScoreFile.h"
#include "core/records/SavedGame.h"
#include "core/text/Codepage.h"
#include "runner/StagedReplay.h"
#include "tests/support/RecordedSession.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

std::vector<std::string> LinesOf(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The runner plays a replay in folder and dumps at its end.
nlohmann::ordered_json PlayedToTheEnd(const fs::path& folder,
                                      const std::vector<std::string>& lines) {
  const fs::path file = folder / "played.replay";
  std::ofstream out(file);
  for (const std::string& line : lines) out << line << "\n";
  out << "dump\n";
  out.close();
  QProcess runner;
  runner.setWorkingDirectory(QString::fromStdString(folder.string()));
  runner.start(HLTAVEC_HEADLESS, {"--exe-dir", QString::fromStdString(folder.string()),
                                  QString::fromStdString(file.string())});
  EXPECT_TRUE(runner.waitForFinished(60000));
  EXPECT_EQ(runner.exitCode(), 0) << runner.readAllStandardError().toStdString();
  return nlohmann::ordered_json::parse(runner.readAllStandardOutput().toStdString());
}

// Every way a game begins gets its marker, and the ways that only look like
// one (a cancelled or refused map, an empty slot, a single Back) get none: the
// lines before each marker leave the runner where the recorded game stood
// just before that game began.
TEST(ReplayMarkers, TheLinesBeforeAGamesMarkerLeaveTheGameJustBeforeIt) {
  GameFolder folder;
  folder.WriteMap(1, kJunction);
  folder.WriteMap(2, kBox);
  folder.WriteFile("other.map", MapText(kBox));
  folder.WriteFile("bad.map", "no map\n");
  const fs::path replay = folder.Path() / "run.replay";
  const struct {
    std::vector<std::string> before;  // none of these starts a game
    std::string starts;
  } steps[] = {
      {{"wait 500", "key RIGHT", "wait 300"}, "menu Nov1"},
      {{"wait 200", "key DOWN", "wait 100", "menu Hra32", "ok", "menu Hra11", "menu Open1",
        "cancel", "menu Open1", "open bad.map", "ok", "wait 40"},
       "menu Open1"},
      {{"wait 90", "pad BACK", "wait 2500", "pad BACK", "wait 700"}, "pad BACK"},
      {{"wait 300"}, "menu Hra12"},
  };
  std::vector<nlohmann::ordered_json> before;
  {
    RecordedSession session(folder.Path(), replay);
    for (const auto& step : steps) {
      session.Run(step.before);
      before.push_back(session.Dump());
      if (step.starts == "menu Open1")
        session.Run({step.starts, "open other.map"});
      else
        session.Run({step.starts});
    }
    session.Run({"wait 100", "key UP"});
    session.recorder.Finish(session.Game().Hero.Score);
    EXPECT_EQ(session.recorder.Game(), 5);
  }
  const std::vector<std::string> lines = LinesOf(replay);
  std::vector<std::size_t> markers;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind("# game ", 0) == 0) {
      EXPECT_EQ(lines[i], "# game " + std::to_string(markers.size() + 1));
      markers.push_back(i);
    }
  ASSERT_EQ(markers.size(), std::size(steps) + 1);
  // The first right after the header, before any input.
  EXPECT_EQ(lines[markers[0] - 1].rfind("# saves: ", 0), 0u);
  for (std::size_t n = 1; n < markers.size(); ++n) {
    EXPECT_EQ(lines[markers[n] + 1], steps[n - 1].starts);
    EXPECT_EQ(AsReplayed(
                  PlayedToTheEnd(folder.Path(), {lines.begin(), lines.begin() + long(markers[n])})),
              AsReplayed(before[n - 1]))
        << "before game " << n + 1;
  }
}

// The strip's record holder, whom a replay may name otherwise.
TImage BesideHolder(TImage image) {
  for (int y = 6; y < 31; ++y)
    for (int x = 6; x < 121; ++x) image.Line(y)[x] = 0;
  return image;
}

// A game on a map opened from a folder of the player's, from a saved game of
// such a map, with a table full of other people's names: the replay names
// neither the folder nor the people, keeps the scores and the name of the
// entry played here, and plays the same, to the same picture.
TEST(ReplayPrivacy, AReplayCarriesNoFolderAndNoOtherPlayersName) {
  GameFolder folder;
  folder.WriteMap(1, kJunction);
  const fs::path mine = folder.Path() / "home/alice/maps/mine.map";
  folder.WriteFile("home/alice/maps/mine.map", MapText(kBox));
  folder.WriteFile("sources/replays.idx", "80\tHrac3\told.replay\t1\n");
  {
    HeadlessSession saving(folder.Path());
    saving.Run(
        {"menu Open1", "open " + mine.string(), "wait 300", "key LEFT", "wait 200", "menu Hra11"});
  }
  const fs::path replay = folder.Path() / "private.replay";
  nlohmann::ordered_json recorded;
  TImage picture;
  {
    RecordedSession session(folder.Path(), replay);
    session.Run({"wait 400", "key RIGHT", "wait 300", "menu Open1", "open " + mine.string(),
                 "wait 500", "key DOWN", "wait 250", "menu Hra12", "wait 700", "key UP"});
    recorded = session.Dump();
    picture = session.Shot();
    session.recorder.Finish(session.Game().Hero.Score);
  }
  const std::string text = folder.ReadFile("private.replay");
  EXPECT_EQ(text.find(folder.Path().string()), std::string::npos);
  EXPECT_EQ(text.find("alice"), std::string::npos);
  EXPECT_NE(text.find("\nopen mine.map\n"), std::string::npos);
  const TReplay parsed = ParseReplay(text);
  ASSERT_TRUE(parsed.Header.Table && parsed.Header.Saves);
  const std::vector<HiScoreEntry> table = ParseHiScores(*parsed.Header.Table);
  ASSERT_EQ(table.size(), 10u);
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].Score, std::to_string(100 - 10 * i));
    EXPECT_EQ(Cp1250ToUtf8(table[i].Name), i == 2 ? "Hrac3" : "Hráč " + std::to_string(i + 1));
  }
  const std::vector<std::uint8_t>& saves = *parsed.Header.Saves;
  ASSERT_GE(saves.size(), kSavedGameSize);
  const auto saved = DecodeSavedGame(saves.data());
  ASSERT_TRUE(std::holds_alternative<TSavedGame>(saved));
  EXPECT_EQ(std::get<TSavedGame>(saved).MapName, "mine.map");
  const std::string bytes(saves.begin(), saves.end());
  EXPECT_EQ(bytes.find("alice"), std::string::npos);

  // The runner plays it to the same state but for the names; the same session
  // on what the replay carries paints the same picture but for the holder.
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  fs::remove(mine);
  EXPECT_EQ(AsReplayed(PlayedToTheEnd(folder.Path(), lines)), AsReplayed(recorded));
  TStagedReplay staged(text, PathsIn({false, folder.Path(), {}}));
  HeadlessSession watched(staged.Paths());
  watched.Run(staged.Lines());
  EXPECT_EQ(watched.Dump()["window"]["HiScorer"], "Hráč 1");
  EXPECT_TRUE(BesideHolder(watched.Shot()) == BesideHolder(picture));
}

}  // namespace
