// The replays folder: the index of the table's entries, what is kept, and
// what two copies of the game do to it at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "core/files/Files.h"
#include "core/text/Texts.h"
#include "session/replay/ReplayFolder.h"
#include "session/replay/ReplayRecorder.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

// An index written before it named the game still names its replays, from the start.
TEST(ReplayIndex, NamesTheGameOfAnEntryAndReadsOlderLines) {
  TempFolder folder;
  const fs::path replays = folder.Path() / "replays", index = folder.Path() / "replays.idx";
  fs::create_directories(replays);
  for (const char* name : {"old.replay", "new.replay"})
    std::ofstream(replays / name) << "# Hltavec replay 1\n";
  folder.WriteFile("replays.idx",
                   "920\tŠárka\told.replay\n"
                   "x\tBroken\tnew.replay\n"
                   "10\tBroken\tnew.replay\tthree\n"
                   "no tabs\n");
  NoteTableEntry(index, "Jiří", 845, replays / "new.replay", 3);
  const auto old = ReplayOfEntry(replays, index, "Šárka", 920);
  ASSERT_TRUE(old);
  EXPECT_EQ(old->File, replays / "old.replay");
  EXPECT_EQ(old->Game, 0);
  const auto made = ReplayOfEntry(replays, index, "Jiří", 845);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->File, replays / "new.replay");
  EXPECT_EQ(made->Game, 3);
  EXPECT_FALSE(ReplayOfEntry(replays, index, "Broken", 10));
  // The older line is kept as it was read.
  EXPECT_TRUE(ReplayOfEntry(replays, index, "Šárka", 920));
}

const std::string kMark = "# Hltavec replay 1\n";

void Written(const fs::path& file, const std::string& text, fs::file_time_type when) {
  WriteBytes(file, text);
  fs::last_write_time(file, when);
}

std::vector<std::string> IndexLines(const fs::path& index) {
  std::vector<std::string> lines;
  std::ifstream in(index);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A child process that runs body once every child of the group may start, and
// ends with its result.
class Children {
 public:
  Children() {
    if (pipe(gate_) != 0) ADD_FAILURE() << "no pipe";
  }
  ~Children() { Open(); }
  void Start(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
      close(gate_[1]);
      char byte;
      while (read(gate_[0], &byte, 1) > 0) {
      }
      _exit(body());
    }
    pids_.push_back(child);
  }
  // Lets them go at once and waits for them: how many ended with 0.
  int Open() {
    if (gate_[1] >= 0) close(gate_[1]);
    gate_[1] = -1;
    int fine = 0;
    for (const pid_t pid : pids_) {
      int status = 0;
      fine += waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    pids_.clear();
    return fine;
  }

 private:
  int gate_[2] = {-1, -1};
  std::vector<pid_t> pids_;
};

// Retention goes by when each replay was written: with a hundred replays named
// after now (received from others, or the clock set back) and written later
// still, the replay being written stays, as do the one the table names, the
// player's own file that only ends like a replay, and whatever is no replay.
TEST(ReplayRetention, KeepsTheNewestWrittenAndNeverTheReplayBeingWritten) {
  GameFolder folder;
  folder.WriteMap(1, kBox);
  const fs::path replays = folder.Path() / "replays";
  fs::create_directories(replays);
  const auto now = fs::file_time_type::clock::now();
  for (int n = 0; n < 100; ++n)
    Written(replays / ("2099-12-31_23-59-" + std::to_string(100 + n) + ".replay"), kMark,
            now + std::chrono::hours(24 + n));
  // Named as the oldest, written after all but the hundred: an old name says nothing.
  Written(replays / "1999-01-01_00-00-00.replay", kMark, now + std::chrono::hours(1));
  for (const char* old : {"2020-01-01_00-00-00.replay", "2020-01-01_00-00-01.replay"})
    Written(replays / old, kMark, now - std::chrono::hours(100));
  Written(replays / "000-my-notes.replay", "my notes\n", now - std::chrono::hours(200));
  Written(replays / "notes.txt", "mine", now - std::chrono::hours(200));
  fs::create_symlink(replays / "2020-01-01_00-00-01.replay", replays / "link.replay");
  folder.WriteFile("sources/replays.idx", "100\tHrac1\t2020-01-01_00-00-00.replay\t2\n");

  HeadlessSession session(folder.Path());
  session.Run({});
  const auto recorder = RecordNewGame(replays, session.Game(), session.Clock(), "test");
  ASSERT_TRUE(fs::exists(recorder->File()));
  KeepReplays(replays, ReplayIndexFile(session.Game().Paths()), session.Game().Paths().TableFile,
              100, recorder->File());
  int kept = 0;
  for (int n = 0; n < 100; ++n)
    kept += fs::exists(replays / ("2099-12-31_23-59-" + std::to_string(100 + n) + ".replay"));
  EXPECT_EQ(kept, 100);
  EXPECT_TRUE(fs::exists(recorder->File()));
  EXPECT_TRUE(fs::exists(replays / "2020-01-01_00-00-00.replay")) << "the table's entry";
  EXPECT_FALSE(fs::exists(replays / "1999-01-01_00-00-00.replay"));
  EXPECT_FALSE(fs::exists(replays / "2020-01-01_00-00-01.replay"));
  EXPECT_TRUE(fs::is_symlink(replays / "link.replay")) << "no replay we wrote";
  EXPECT_EQ(folder.ReadFile("replays/000-my-notes.replay"), "my notes\n");
  EXPECT_TRUE(fs::exists(replays / "notes.txt"));
}

// Another copy of the game records into the folder: its replay, however old it
// looks, stays while that copy has it open, and goes once it is done with it.
TEST(ReplayRetention, NeverRemovesTheReplayAnotherCopyIsWriting) {
  TempFolder folder;
  const fs::path replays = folder.Path() / "replays";
  fs::create_directories(replays);
  const fs::path theirs = replays / "2020-01-01_00-00-00.replay";
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t other = fork();
  if (other == 0) {
    close(done[1]);
    TGrowingFile file(theirs);
    const bool fine = file.Append(kMark);
    char byte = fine ? 1 : 0;
    if (write(ready[1], &byte, 1) != 1 || read(done[0], &byte, 1) < 0) _exit(1);
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  fs::last_write_time(theirs, fs::file_time_type::clock::now() - std::chrono::hours(1000));
  Written(replays / "2030-01-01_00-00-00.replay", kMark, fs::file_time_type::clock::now());
  const fs::path index = folder.Path() / "sources/replays.idx";
  const fs::path table = folder.Path() / "sources/HiScore.dat";
  KeepReplays(replays, index, table, 1);
  EXPECT_TRUE(fs::exists(theirs)) << "removed while another copy writes it";
  EXPECT_TRUE(fs::exists(replays / "2030-01-01_00-00-00.replay"));
  close(done[1]);
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  KeepReplays(replays, index, table, 1);
  EXPECT_FALSE(fs::exists(theirs)) << "kept once no copy writes it";
}

// Two copies note the table's entries at the same time: each line is kept.
TEST(ReplayIndex, TwoCopiesNotingAtOnceLoseNoLine) {
  TempFolder folder;
  const fs::path index = folder.Path() / "sources/replays.idx";
  folder.WriteFile("x.replay", kMark);
  Children copies;
  for (const char* copy : {"A", "B"})
    copies.Start([&, copy] {
      for (int n = 0; n < 50; ++n)
        NoteTableEntry(index, copy + std::to_string(n), n, folder.Path() / "x.replay", 1);
      return 0;
    });
  ASSERT_EQ(copies.Open(), 2);
  const std::vector<std::string> lines = IndexLines(index);
  EXPECT_EQ(lines.size(), 100u);
  for (const char* copy : {"A", "B"})
    for (int n = 0; n < 50; ++n)
      EXPECT_TRUE(ReplayOfEntry(folder.Path(), index, copy + std::to_string(n), n)) << copy << n;
}

// Two copies started in the same second each record a replay of their own:
// the second takes the next name as it makes the file, never the first's.
TEST(ReplayFolder, TwoCopiesStartedInTheSameSecondBothRecord) {
  GameFolder folder;
  folder.WriteMap(1, kBox);
  const fs::path replays = folder.Path() / "replays";
  const std::time_t second = 1798761600;
  Children copies;
  for (int copy = 0; copy < 2; ++copy)
    copies.Start([&] {
      HeadlessSession session(folder.Path());
      session.Run({});
      try {
        auto recorder = RecordNewGame(replays, session.Game(), session.Clock(), "test", second);
        recorder->Input(TInput::HeroKey(vk::Left));
        recorder->Finish(0);
        return 0;
      } catch (const std::exception&) {
        return 1;
      }
    });
  ASSERT_EQ(copies.Open(), 2);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(replays))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(ReplayFileName(replays, second).filename(), names[0]);
  EXPECT_EQ(ReplayFileName(replays, second, 1).filename(), names[1]);
  for (const std::string& name : names)
    EXPECT_NE(folder.ReadFile("replays/" + name).find("\nkey LEFT\n"), std::string::npos);
}

// A replay folder the player may not write: the game starts unrecorded, says
// why, and leaves no file.
TEST(ReplayFolder, AReadOnlyFolderIsToldAndLeavesNoReplay) {
  GameFolder folder;
  folder.WriteMap(1, kBox);
  const fs::path replays = folder.Path() / "replays";
  fs::create_directories(replays);
  fs::permissions(replays, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::others_read | fs::perms::group_exec |
                               fs::perms::others_exec);
  EXPECT_EQ(AsPlayer([&] {
              HeadlessSession session(folder.Path());
              session.Run({});
              try {
                RecordNewGame(replays, session.Game(), session.Clock(), "test");
              } catch (const EInOutError& error) {
                return error.Message().Czech() ==
                               TText(texts::kReplayNotWritten, {texts::kFolderReadOnly}).Czech()
                           ? 0
                           : 2;
              }
              return 1;
            }),
            0);
  EXPECT_TRUE(fs::is_empty(replays));
}

// What killed copies left while they replaced a file goes at the next start;
// what a running copy is writing stays, as does anything else.
TEST(Leftovers, OfCopiesThatNoLongerRunGoAtStart) {
  GameFolder folder;
  folder.WriteMap(1, kBox);
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
  const pid_t live = fork();
  if (live == 0) {
    pause();
    _exit(0);
  }
  const std::string d = std::to_string(dead), l = std::to_string(live);
  const fs::path replays = folder.Path() / "replays";
  fs::create_directories(replays);
  const std::vector<std::string> gone = {"sources/.HiScore.dat." + d + ".0.new",
                                         "sources/.saves.sav." + d + ".17.new",
                                         "replays/.x.replay." + d + ".2.new"},
                                 stay = {"sources/.saves.sav." + l + ".0.new",
                                         "replays/.a.b.replay." + l + ".1.new", "sources/.hidden",
                                         "sources/saves.sav.new",
                                         "sources/.saves.sav." + d + ".new"};
  for (const auto& file : gone) folder.WriteFile(file, "cut");
  for (const auto& file : stay) folder.WriteFile(file, "cut");
  HeadlessSession session(folder.Path());
  session.Run({});
  RecordNewGame(replays, session.Game(), session.Clock(), "test")->Finish(0);
  kill(live, SIGKILL);
  waitpid(live, nullptr, 0);
  for (const auto& file : gone) EXPECT_FALSE(fs::exists(folder.Path() / file)) << file;
  for (const auto& file : stay) EXPECT_TRUE(fs::exists(folder.Path() / file)) << file;
}

}  // namespace
