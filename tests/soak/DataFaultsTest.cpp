// Damaged data at start-up and failures in the middle of a write: the game
// refuses to start naming the file, and never leaves a data file half written.
#include <gtest/gtest.h>

#include <QProcess>
#include <optional>

#include "core/files/Files.h"
#include "core/records/HiScoreFile.h"
#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

struct StartFault {
  const char* file;
  bool garbage;  // replaced by bytes that are no picture or sound, else removed
};

std::string Name(const testing::TestParamInfo<StartFault>& info) {
  std::string name = fs::path(info.param.file).stem().string();
  return name + (info.param.garbage ? "_garbage" : "_missing");
}

class StartupFault : public testing::TestWithParam<StartFault> {};

// The runner itself, as a player would start it: exit code 3, the file named,
// and the script, which would save a game, never runs.
TEST_P(StartupFault, RunnerExitsWithThreeNamingTheFileAndWritesNothing) {
  const StartFault& fault = GetParam();
  GameFolder folder;
  folder.WriteMap(1, kBox);
  if (fault.garbage)
    folder.WriteFile(fault.file, std::string(3000, '\x5a') + "not a picture");
  else
    folder.Remove(fault.file);
  const std::string table = folder.ReadFile("sources/HiScore.dat");

  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(folder.Path().string()));
  process.start(HLTAVEC_HEADLESS,
                {"--exe-dir", QString::fromStdString(folder.Path().string()), "-"});
  process.write("key RIGHT\nwait 5000\nmenu Hra11\ndump\n");
  process.closeWriteChannel();
  ASSERT_TRUE(process.waitForFinished(60000));
  const std::string err = process.readAllStandardError().toStdString();
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 3) << err;
  EXPECT_NE(err.find(fs::path(fault.file).filename().string()), std::string::npos) << err;
  EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
  EXPECT_EQ(folder.ReadFile("sources/HiScore.dat"), table);
  for (const char* written :
       {"sources/saves.sav", "sources/saves.sav.new", "sources/HiScore.dat.new"})
    EXPECT_FALSE(fs::exists(folder.Path() / written)) << written;
}

std::vector<StartFault> Faults() {
  std::vector<StartFault> faults;
  for (const char* file :
       {"images/Life.bmp", "images/Void.bmp", "images/Dot.bmp", "images/Hltavec_32.bmp",
        "images/Dead_4.bmp", "images/Robot_3.bmp", "sounds/Ham.wav", "sounds/Killed.wav"})
    for (bool garbage : {false, true})
      // A sound that is no wave plays as silence instead.
      if (!garbage || fs::path(file).extension() != ".wav") faults.push_back({file, garbage});
  return faults;
}

INSTANTIATE_TEST_SUITE_P(RequiredFiles, StartupFault, testing::ValuesIn(Faults()), Name);

// Restores normal writes however a test ends.
struct FullDisk {
  explicit FullDisk(std::size_t after) { SimulateFullDiskAfter(after); }
  ~FullDisk() { SimulateFullDiskAfter(std::nullopt); }
};

bool Logged(const nlohmann::ordered_json& state, const std::string& event,
            const std::string& text) {
  for (const auto& entry : state["log"])
    if (entry["event"] == event && (text.empty() || entry["text"] == text)) return true;
  return false;
}

// How many bytes reach the disk before it is full: none, one, a part, and (capped
// at the file's length less one) all but the last.
class WriteFault : public testing::TestWithParam<std::size_t> {};

TEST_P(WriteFault, HighScoreTableStaysWholeWhenTheRecordCannotBeWritten) {
  Game game({kBox});
  const std::string table = game.Folder().ReadFile("sources/HiScore.dat");
  // What the record makes of the table: Pepa on top, place ten gone.
  std::vector<HiScoreEntry> entries = ParseHiScores({table.begin(), table.end()});
  entries.insert(entries.begin(), {"Pepa", "500"});
  entries.pop_back();
  const std::vector<std::uint8_t> recorded = FormatHiScores(entries);

  game.Run({"key RIGHT"});
  // A ranked game over with a record: the last life is lost with a score above place ten.
  Core().Hero.Score = 500;
  Core().World.RecordReached = true;
  Core().Hero.Lives = 0;
  Core().Hero.Alive = false;
  nlohmann::ordered_json state;
  {
    FullDisk full(std::min(GetParam(), recorded.size() - 1));
    // The name entry, the message about the table, then the table itself.
    state = game.Run({"wait 600", "type Pepa", "ok", "ok", "ok", "dump"});
  }
  EXPECT_TRUE(Logged(state, "message", "Nepovedlo se psát do souboru s nejlepšími výsledky!!"))
      << state["log"];
  EXPECT_FALSE(Logged(state, "write", ""));
  EXPECT_EQ(game.Folder().ReadFile("sources/HiScore.dat"), table);
  EXPECT_FALSE(fs::exists(game.Folder().Path() / "sources/HiScore.dat.new"));
  // The record stays in the table shown, and the next write stores it whole.
  EXPECT_EQ(state["table"]["score"][0], "500");
  Core().SaveTable();
  EXPECT_EQ(game.Folder().ReadFile("sources/HiScore.dat"),
            std::string(recorded.begin(), recorded.end()));
}

TEST_P(WriteFault, SavesFileStaysWholeWhenASaveCannotBeWritten) {
  Game game({kBox});
  game.Run({"key RIGHT", "wait 600", "menu Hra11"});
  const std::string saves = game.Folder().ReadFile("sources/saves.sav");
  ASSERT_EQ(saves.size(), 4u * 1972u);
  game.Run({"wait 600", "dump"});
  {
    FullDisk full(std::min(GetParam(), saves.size() - 1));
    game.Run({"menu Hra21", "dump", "ok", "dump"});
  }
  const auto& dumps = game.Session().Dumps();
  const auto state = dumps[dumps.size() - 2];
  EXPECT_TRUE(Logged(state, "error", "")) << state["log"];
  EXPECT_EQ(state["modal"], nlohmann::json({"Message"}));
  EXPECT_EQ(dumps.back()["modal"], nlohmann::json::array());
  EXPECT_EQ(game.Folder().ReadFile("sources/saves.sav"), saves);
  EXPECT_FALSE(fs::exists(game.Folder().Path() / "sources/saves.sav.new"));
}

TEST_P(WriteFault, FirstSaveThatFailsLeavesNoSavesFile) {
  Game game({kBox});
  {
    FullDisk full(GetParam());
    game.Run({"menu Hra31", "ok"});
  }
  EXPECT_FALSE(fs::exists(game.Folder().Path() / "sources/saves.sav"));
  EXPECT_FALSE(fs::exists(game.Folder().Path() / "sources/saves.sav.new"));
}

INSTANTIATE_TEST_SUITE_P(Bytes, WriteFault, testing::Values(0u, 1u, 1972u, 7887u));

}  // namespace
