// The replays folder: the index of the table's entries, what is kept, and
// what two copies of the game do to it at once.
#include <gtest/gtest.h>

#include <fstream>

#include "app/replay/ReplayFolder.h"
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

}  // namespace
