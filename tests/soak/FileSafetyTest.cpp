// What a player keeps is never lost: two copies of the game writing at once,
// files that are not what they seem, and the order in which a write reaches the disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

#include "core/game/Game.h"
#include "core/records/HiScoreFile.h"
#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

constexpr std::size_t kRecord = 1972;

// A runner playing in the game folder, fed its script as the test goes.
class Runner {
 public:
  explicit Runner(const GameFolder& folder) {
    process_.setWorkingDirectory(QString::fromStdString(folder.Path().string()));
    process_.start(HLTAVEC_HEADLESS,
                   {"--exe-dir", QString::fromStdString(folder.Path().string()), "-"});
  }
  ~Runner() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(30000)) process_.kill();
  }

  // Sends lines ending in a dump and returns that dump.
  nlohmann::json Dump(const std::string& lines) {
    process_.write((lines + "dump\n").c_str());
    return NextDump();
  }
  // Whether the dump after these lines comes within the time given.
  bool DumpWithin(const std::string& lines, int milliseconds) {
    process_.write((lines + "dump\n").c_str());
    return process_.canReadLine() || process_.waitForReadyRead(milliseconds);
  }
  nlohmann::json NextDump() {
    while (!process_.canReadLine())
      if (!process_.waitForReadyRead(30000)) return {};
    return nlohmann::json::parse(process_.readLine().toStdString());
  }
  // Ends the script; returns the exit code, or -1 when the runner did not end.
  int Finish() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(60000)) return -1;
    err_ = process_.readAllStandardError().toStdString();
    return process_.exitCode();
  }
  const std::string& Err() const { return err_; }

 private:
  QProcess process_;
  std::string err_;
};

struct Outcome {
  int exitCode = -1;
  std::string out, err;
};

Outcome RunScript(const GameFolder& folder, const std::string& script, int timeoutMs = 30000) {
  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(folder.Path().string()));
  process.start(HLTAVEC_HEADLESS,
                {"--exe-dir", QString::fromStdString(folder.Path().string()), "-"});
  process.write(script.c_str());
  process.closeWriteChannel();
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    return {};
  }
  return {process.exitCode(), process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

// Ten places that any score beats.
std::string EmptyTable() {
  std::string text;
  for (int place = 1; place <= 10; ++place) text += "\r\n0\r\n";
  return text;
}

TEST(TwoCopies, BothRecordsEnterTheTable) {
  GameFolder folder;
  folder.WriteMap(1, Gauntlet());
  folder.WriteFile("sources/HiScore.dat", EmptyTable());
  // Both copies start from the same table and reach the name entry.
  Runner first(folder), second(folder);
  for (Runner* copy : {&first, &second})
    ASSERT_EQ(copy->Dump("wait 60000\n")["modal"], nlohmann::json({"Rekord"}));

  const auto one = first.Dump("type Ada\nok\n");
  const auto two = second.Dump("type Bob\nok\n");
  const std::string score = std::to_string(int(one["hero"]["Score"]));
  ASSERT_GT(std::stoi(score), 0);

  // The second copy ranks its score into the table as the first one left it,
  // a tie below its equal, and shows that table.
  const std::string expected = "Ada\r\n" + score + "\r\nBob\r\n" + score + "\r\n";
  EXPECT_EQ(folder.ReadFile("sources/HiScore.dat").substr(0, expected.size()), expected);
  EXPECT_EQ(two["table"]["jmena"][0], "Ada");
  EXPECT_EQ(two["table"]["jmena"][1], "Bob");
  EXPECT_EQ(two["window"]["HiScorer"], "Ada");
  EXPECT_EQ(first.Finish(), 0) << first.Err();
  EXPECT_EQ(second.Finish(), 0) << second.Err();
}

// A copy whose score has been pushed out of the ten meanwhile leaves the table
// as the others wrote it.
TEST(TwoCopies, RecordPushedOutMeanwhileChangesNothing) {
  GameFolder folder;
  folder.WriteMap(1, Gauntlet());
  folder.WriteFile("sources/HiScore.dat", EmptyTable());
  Runner copy(folder);
  ASSERT_EQ(copy.Dump("wait 60000\n")["modal"], nlohmann::json({"Rekord"}));
  folder.WriteFile("sources/HiScore.dat", DefaultTable());

  const auto state = copy.Dump("type Ada\nok\n");
  EXPECT_EQ(folder.ReadFile("sources/HiScore.dat"), DefaultTable());
  EXPECT_EQ(state["table"]["jmena"][0], "Hrac1");
  for (const auto& entry : state["log"]) EXPECT_NE(entry["event"], "write") << entry;
  EXPECT_EQ(copy.Finish(), 0) << copy.Err();
}

std::string SaveLoop(const char* slotItem, int saves) {
  std::string script = "key RIGHT\n";
  for (int i = 0; i < saves; ++i) script += "wait 60\nmenu " + std::string(slotItem) + "\n";
  return script;
}

TEST(TwoCopies, SavingDifferentSlotsKeepsEverySlot) {
  constexpr int kSaves = 150;
  GameFolder folder;
  folder.WriteMap(1, kBox);
  // Slots 3 and 4 hold games neither copy touches.
  std::string saves;
  for (char slot : {'1', '2', '3', '4'}) saves += std::string(kRecord, slot);
  folder.WriteFile("sources/saves.sav", saves);

  // Whoever reads the file meanwhile always finds it whole.
  std::atomic<bool> running = true;
  std::atomic<int> reads = 0, short_reads = 0;
  std::thread reader([&] {
    while (running) {
      std::ifstream in(folder.Path() / "sources/saves.sav", std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), {}};
      if (bytes.size() != 4 * kRecord) ++short_reads;
      ++reads;
    }
  });
  const std::string first = SaveLoop("Hra11", kSaves), second = SaveLoop("Hra21", kSaves);
  Outcome one, two;
  std::thread other([&] { two = RunScript(folder, second, 120000); });
  one = RunScript(folder, first, 120000);
  other.join();
  running = false;
  reader.join();
  ASSERT_EQ(one.exitCode, 0) << one.err;
  ASSERT_EQ(two.exitCode, 0) << two.err;
  EXPECT_GT(reads, 0);
  EXPECT_EQ(short_reads, 0);

  // Each slot as its own last saver wrote it: the same script played alone.
  const std::string file = folder.ReadFile("sources/saves.sav");
  auto alone = [&](const std::string& script, std::size_t slot) {
    folder.Remove("sources/saves.sav");
    EXPECT_EQ(RunScript(folder, script).exitCode, 0);
    return folder.ReadFile("sources/saves.sav").substr(slot * kRecord, kRecord);
  };
  ASSERT_EQ(file.size(), 4 * kRecord);
  EXPECT_TRUE(file.substr(0, kRecord) == alone(first, 0));
  EXPECT_TRUE(file.substr(kRecord, kRecord) == alone(second, 1));
  EXPECT_TRUE(file.substr(2 * kRecord) == std::string(kRecord, '3') + std::string(kRecord, '4'));
  for (const auto& entry : fs::directory_iterator(folder.Path() / "sources"))
    EXPECT_TRUE(entry.path().filename() == "saves.sav" || entry.path().filename() == "HiScore.dat")
        << entry.path();
}

// A copy that is writing holds its folder's lock; a save of another copy waits
// for it, and then reads the file again.
TEST(TwoCopies, SaveWaitsForTheCopyThatIsWriting) {
  GameFolder folder;
  folder.WriteMap(1, kBox);
  Runner copy(folder);
  ASSERT_FALSE(copy.Dump("key RIGHT\nwait 600\n").is_null());
  const int lock = open((folder.Path() / "sources").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  // Slot 4 written meanwhile by the copy that holds the lock.
  std::string saves;
  for (char slot : {'1', '2', '3', '4'}) saves += std::string(kRecord, slot);
  folder.WriteFile("sources/saves.sav", saves);
  EXPECT_FALSE(copy.DumpWithin("menu Hra21\n", 300));
  EXPECT_EQ(folder.ReadFile("sources/saves.sav"), saves);
  flock(lock, LOCK_UN);
  close(lock);
  const auto state = copy.NextDump();
  ASSERT_FALSE(state.is_null());
  EXPECT_EQ(state["log"].back()["event"], "write") << state["log"];
  const std::string file = folder.ReadFile("sources/saves.sav");
  EXPECT_TRUE(file.substr(0, kRecord) == saves.substr(0, kRecord));
  EXPECT_FALSE(file.substr(kRecord, kRecord) == saves.substr(kRecord, kRecord));
  EXPECT_TRUE(file.substr(2 * kRecord) == saves.substr(2 * kRecord));
  EXPECT_EQ(copy.Finish(), 0) << copy.Err();
}

enum class Stand { Missing, Fifo, Folder };

struct Impostor {
  const char* file;
  // What is done after start-up; each ends in a dump.
  const char* script;
};

std::string Name(const testing::TestParamInfo<Impostor>& info) {
  std::string name = info.param.file;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

void Put(const GameFolder& folder, const char* file, Stand stand) {
  const fs::path path = folder.Path() / file;
  std::error_code ec;
  fs::remove(path, ec);
  if (stand == Stand::Fifo) {
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
  }
  if (stand == Stand::Folder) fs::create_directory(path);
}

// Everything of a run but the file's own name, which only the folder's path tells apart.
std::string Seen(const Outcome& outcome) {
  return std::to_string(outcome.exitCode) + "\n" + outcome.err + "\n" + outcome.out;
}

class NotARegularFile : public testing::TestWithParam<Impostor> {};

// A FIFO or a folder where a data file belongs is handled as if the file were
// missing: the same messages, the same outcome, and nothing waits on it.
TEST_P(NotARegularFile, IsHandledLikeAMissingFile) {
  const Impostor& impostor = GetParam();
  GameFolder folder;
  folder.WriteMap(1, kBox);
  std::string seen[3];
  for (Stand stand : {Stand::Missing, Stand::Fifo, Stand::Folder}) {
    Put(folder, impostor.file, stand);
    const Outcome outcome = RunScript(folder, impostor.script);
    ASSERT_NE(outcome.exitCode, -1) << "hangs with " << impostor.file << " as " << int(stand);
    seen[int(stand)] = Seen(outcome);
  }
  EXPECT_EQ(seen[1], seen[0]);
  EXPECT_EQ(seen[2], seen[0]);
}

INSTANTIATE_TEST_SUITE_P(
    DataFiles, NotARegularFile,
    testing::Values(Impostor{"maps/level_1.map", "wait 100\ndump\nkey F2\nwait 100\ndump\n"},
                    Impostor{"sources/HiScore.dat", "ok\ndump\n"},
                    Impostor{"sources/saves.sav", "menu Hra12\ndump\nok\ndump\n"},
                    Impostor{"images/Dot.bmp", "dump\n"}, Impostor{"images/Wall_1.bmp", "dump\n"},
                    Impostor{"images/Life.bmp", "dump\n"}, Impostor{"images/cursor.cur", "dump\n"},
                    Impostor{"sounds/Ham.wav", "dump\n"}),
    Name);

TEST(NotARegularFile, MapOpenedByHandIsRefusedAtOnce) {
  Game game({kBox});
  const fs::path pipe = game.Folder().Path() / "pipe.map";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  Core().Handle([&] { Core().OpenMapFile(pipe.string()); });
  const auto state = game.Dump();
  ASSERT_FALSE(state["log"].empty());
  EXPECT_NE(state["log"].dump().find("pipe.map"), std::string::npos) << state["log"];
}

TEST(NotARegularFile, SavingOverOneIsRefusedWithAClearMessage) {
  Game game({kBox});
  ASSERT_EQ(mkfifo((game.Folder().Path() / "sources/saves.sav").c_str(), 0644), 0);
  const auto state = game.Run({"menu Hra11", "dump", "ok"});
  ASSERT_EQ(state["log"].size(), 1u) << state["log"];
  EXPECT_EQ(state["log"][0]["event"], "error");
  EXPECT_EQ(state["log"][0]["text"],
            "Do souboru sources/saves.sav nelze zapsat (není to obyčejný soubor)");
  struct stat info;
  ASSERT_EQ(lstat((game.Folder().Path() / "sources/saves.sav").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

struct Oversized {
  const char* file;
  bool sparse;  // else cut to its first 100 bytes
  int exitCode;
  const char* said;  // on standard error, or in the first dump's log
};

class DamagedData : public testing::TestWithParam<Oversized> {};

// A picture cut short or far too large is refused as no picture; a sound or a
// table far too large is handled as a damaged one. None holds the game up.
TEST_P(DamagedData, IsRefusedPromptly) {
  const Oversized& c = GetParam();
  GameFolder folder;
  folder.WriteMap(1, kBox);
  const fs::path path = folder.Path() / c.file;
  fs::resize_file(path, c.sparse ? std::uintmax_t(2) << 30 : 100);
  const Outcome outcome = RunScript(folder, "dump\n", 20000);
  ASSERT_NE(outcome.exitCode, -1) << "hangs";
  EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.err;
  EXPECT_NE((outcome.err + outcome.out).find(c.said), std::string::npos)
      << outcome.err << outcome.out;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedData,
    testing::Values(Oversized{"images/Dot.bmp", false, 3, "Dot.bmp není obrázek"},
                    Oversized{"images/Robot_2.bmp", false, 3, "Robot_2.bmp není obrázek"},
                    Oversized{"images/Dot.bmp", true, 3, "Dot.bmp není obrázek"},
                    Oversized{"images/Wall_1.bmp", true, 0, "\"Tile\""},
                    Oversized{"sounds/Ham.wav", true, 0, "\"Tile\""},
                    Oversized{"sources/HiScore.dat", true, 0,
                              "Nepovedlo se načíst soubor s nejlepšími výsledky!!"}));

TEST(Links, TableIsWrittenThroughItsLink) {
  Game game({kBox});
  const fs::path table = game.Folder().Path() / "sources/HiScore.dat";
  const fs::path kept = game.Folder().Path() / "kept/scores.dat";
  fs::create_directories(kept.parent_path());
  fs::rename(table, kept);
  fs::create_symlink("../kept/scores.dat", table);

  Core().ZaradNovyRekord(95);
  EXPECT_TRUE(fs::is_symlink(table));
  std::ifstream in(kept, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  const std::string shipped = DefaultTable();
  std::vector<HiScoreEntry> entries = ParseHiScores({shipped.begin(), shipped.end()});
  entries.insert(entries.begin() + 1, {"", "95"});
  entries.pop_back();
  const std::vector<std::uint8_t> expected = FormatHiScores(entries);
  EXPECT_EQ(bytes, std::string(expected.begin(), expected.end()));
}

TEST(Links, SavesAreWrittenThroughTheirLink) {
  Game game({kBox});
  const fs::path saves = game.Folder().Path() / "sources/saves.sav";
  fs::create_symlink(game.Folder().Path() / "elsewhere.sav", saves);
  game.Run({"menu Hra21"});
  EXPECT_TRUE(fs::is_symlink(saves));
  EXPECT_EQ(fs::file_size(game.Folder().Path() / "elsewhere.sav"), 4 * kRecord);
}

// The new file reaches the disk before it replaces the old one, and the folder
// after: what the game reports written survives a power cut that follows.
TEST(WriteOrder, FileSyncedBeforeItsRenameAndTheFolderAfter) {
  if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  GameFolder folder;
  folder.WriteMap(1, kBox);
  folder.WriteFile("script", "menu Hra11\n");
  const fs::path trace = folder.Path() / "trace";
  const std::string command =
      "cd '" + folder.Path().string() + "' && strace -f -qq -o '" + trace.string() +
      "' -e trace=openat,fsync,fdatasync,rename,renameat,renameat2,close " +
      // LeakSanitizer cannot work under a tracer and would fail the run.
      "env ASAN_OPTIONS=detect_leaks=0 " + HLTAVEC_HEADLESS + " --exe-dir . script >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);

  std::ifstream in(trace);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::regex openedTemp(R"re(openat\(.*"(sources/\.saves\.sav\.[^"]+)".*O_CREAT.*= (\d+))re");
  const std::regex openedFolder(R"re(openat\(.*"sources".*O_DIRECTORY.*= (\d+))re");
  std::string temp, tempFd;
  std::size_t synced = 0, renamed = 0, folderSynced = 0;
  std::string folderFd;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::smatch m;
    if (temp.empty() && std::regex_search(lines[i], m, openedTemp)) {
      temp = m[1];
      tempFd = m[2];
    } else if (!tempFd.empty() && !synced &&
               lines[i].find("fsync(" + tempFd + ")") != std::string::npos) {
      synced = i;
    } else if (!temp.empty() && lines[i].find("rename") != std::string::npos &&
               lines[i].find(temp) != std::string::npos) {
      renamed = i;
    } else if (renamed && std::regex_search(lines[i], m, openedFolder)) {
      folderFd = m[1];
    } else if (!folderFd.empty() && lines[i].find("fsync(" + folderFd + ")") != std::string::npos) {
      folderSynced = i;
      break;
    }
  }
  ASSERT_FALSE(temp.empty()) << "no new file beside saves.sav";
  EXPECT_GT(synced, 0u) << "the new file is never synced";
  EXPECT_GT(renamed, synced) << "renamed before it was synced";
  EXPECT_GT(folderSynced, renamed) << "the folder is never synced after the rename";
}

}  // namespace
