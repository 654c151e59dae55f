// The headless runner as other programs see it: its command line, exit codes and output.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

struct Result {
  int exitCode;
  std::string out, err;
};

// Starts the program with the test's folder as both its working directory and its --exe-dir, feeds
// it the script through standard input, which the final "-" selects, and collects both streams
// once it ends. Options in extra go before the "-".
Result RunRunner(const GameFolder& folder, const std::string& script,
                 const QStringList& extra = {}) {
  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(folder.Path().string()));
  QStringList arguments = {"--exe-dir", QString::fromStdString(folder.Path().string())};
  arguments << extra << "-";
  process.start(HLTAVEC_HEADLESS, arguments);
  process.write(script.c_str());
  // Ends the script: the program sees the end of its standard input only after this, and would
  // otherwise wait for further lines.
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
  // Sixteen rows of 24 columns, the same bounds by which click cell 16 24 is accepted and click
  // cell 17 1 refused.
  EXPECT_EQ(state["world"]["Tile"].size(), 16u);
  EXPECT_EQ(state["world"]["Tile"][0].size(), 24u);
  EXPECT_EQ(state["robots"].size(), 4u);
  EXPECT_EQ(state["robots"][1]["Name"], "R2");
  EXPECT_EQ(nlohmann::json::parse(second)["time"], 100);
}

TEST(Runner, BadLinesExitWithTwoNamingTheLine) {
  GameFolder folder;
  folder.WriteMap(1, kBox);
  for (const char* bad : {"jump 5", "wait -1", "key NOSUCHKEY", "click cell 17 1", "click robot 5",
                          "ok", "open x.map", "cancel", "menu NoSuchItem"}) {
    Result r = RunRunner(folder, std::string("dump\n") + bad + "\ndump\n");
    EXPECT_EQ(r.exitCode, 2) << bad;
    EXPECT_EQ(r.err.rfind("line 2:", 0), 0u) << bad << ": " << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << bad;  // nothing after it ran
  }
}

TEST(Runner, MenuAndClicksAreRefusedWhileAWindowIsOpen) {
  GameFolder folder;
  folder.WriteMap(1, kBox);
  Result r = RunRunner(folder, "menu About1\nclick hero\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err.rfind("line 2:", 0), 0u) << r.err;
}

TEST(Runner, MissingPictureExitsWithThreeNamingIt) {
  GameFolder folder;
  folder.WriteMap(1, kBox);
  // A picture missing at start-up gives 3, where a bad script gives 2. No line of the script runs,
  // hence the empty output.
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

TEST(Runner, ScriptEndClosesOpenWindows) {
  GameFolder folder;
  folder.WriteMap(1, kBox);
  // No ok follows, so About is still open when the input ends; the run must close it and not wait
  // for an answer.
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

TEST(Runner, BadCommandLineExitsWithTwo) {
  GameFolder folder;
  QProcess process;
  process.start(HLTAVEC_HEADLESS, {"--bogus"});
  process.waitForFinished(30000);
  EXPECT_EQ(process.exitCode(), 2);
}

}  // namespace
