// The runner's log between two dumps: only the latest events are kept, however
// long the game runs without a dump, and the dump says how many went.
#include <gtest/gtest.h>

#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "session/script/EventLog.h"
#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

// The hero sweeps the box row by row, eating, and the robots catch it now and then.
std::vector<std::string> Sweep() {
  std::vector<std::string> lines = {"wait 5000"};
  for (int row = 0; row < 7; ++row)
    for (const char* key : {"key RIGHT", "wait 3000", "key DOWN", "wait 240", "key LEFT",
                            "wait 3000", "key DOWN", "wait 240"}) {
      lines.push_back(key);
    }
  return lines;
}

TEST(EventLog, KeepsTheLatestAndCountsTheRest) {
  constexpr std::size_t kKept = 5;
  Game all({kBox});
  Game latest({kBox});
  latest.Session().LimitLog(kKept);
  for (const std::string& line : Sweep()) {
    all.Run({line});
    latest.Run({line});
    ASSERT_LE(latest.Session().LoggedEvents(), kKept) << line;
  }
  const auto everything = all.Dump();
  const auto kept = latest.Dump();
  const auto& log = everything["log"];
  ASSERT_GT(log.size(), 3 * kKept) << "the sweep should eat many dots";
  EXPECT_FALSE(everything.contains("logDropped"));
  ASSERT_EQ(kept["log"].size(), kKept);
  for (std::size_t n = 0; n < kKept; ++n)
    EXPECT_EQ(kept["log"][n], log[log.size() - kKept + n]) << n;
  EXPECT_EQ(kept["logDropped"], log.size() - kKept);
  // The log stands after "log", so that nothing else of the dump moves.
  EXPECT_EQ(std::prev(kept.end()).key(), "logDropped");
  // The next dump starts afresh.
  const auto next = latest.Dump();
  EXPECT_TRUE(next["log"].empty());
  EXPECT_FALSE(next.contains("logDropped"));
}

// Hours of game time with an event every second and no dump: what is kept
// stops growing at the limit.
TEST(EventLog, StaysBoundedOverHoursWithoutADump) {
  Game game({kQuiet});
  HeadlessSession& session = game.Session();
  game.Run({"wait 5000"});
  const std::size_t events = 3 * TEventLog::kLimit;
  std::int64_t lastTime = 0;
  for (std::size_t n = 0; n < events; ++n) {
    session.Beep(int(100 + n % 1000), 0);
    lastTime = session.Now();
    session.Run({"wait 1000"});
    ASSERT_LE(session.LoggedEvents(), TEventLog::kLimit);
  }
  EXPECT_GT(session.Now(), 8 * 3600 * 1000);
  const auto state = game.Dump();
  ASSERT_EQ(state["log"].size(), TEventLog::kLimit);
  // The corridor's dots, one eat sound each, came early.
  EXPECT_EQ(state["logDropped"], events + std::size_t(Core().Hero.Score) - TEventLog::kLimit);
  EXPECT_EQ(state["log"].back()["t"], lastTime);
  EXPECT_EQ(state["log"][0]["freq"], 100 + (events - TEventLog::kLimit) % 1000);
}

TEST(EventLog, EveryKindAsTheDumpShowsIt) {
  TEventLog log;
  using K = TEventLog::TKind;
  log.Add({.Time = 1, .Kind = K::Message, .Text = "Mapa"});
  log.Add({.Time = 2, .Kind = K::Error, .Text = "chyba"});
  log.Add({.Time = 3, .Kind = K::Sound, .Played = true, .Number = int(TSound::Ham)});
  log.Add({.Time = 4, .Kind = K::Sound, .Number = int(TSound::Killed)});
  log.Add({.Time = 5, .Kind = K::Beep, .Number = 150, .Milliseconds = 100});
  log.Add({.Time = 6, .Kind = K::Sleep, .Number = 1000});
  log.Add({.Time = 7, .Kind = K::Write, .Text = "sources/HiScore.dat"});
  EXPECT_EQ(log.Json().dump(),
            R"([{"t":1,"event":"message","text":"Mapa"},{"t":2,"event":"error","text":"chyba"},)"
            R"({"t":3,"event":"sound","name":"Ham","played":true},)"
            R"({"t":4,"event":"sound","name":"Killed","played":false},)"
            R"({"t":5,"event":"beep","freq":150,"ms":100},{"t":6,"event":"sleep","ms":1000},)"
            R"({"t":7,"event":"write","file":"sources/HiScore.dat"}])");
}

TEST(EventLog, WithNoRoomItKeepsAndCountsNothing) {
  TEventLog log(0);
  log.Add({.Time = 1, .Kind = TEventLog::TKind::Sleep, .Number = 5});
  EXPECT_EQ(log.Size(), 0u);
  EXPECT_EQ(log.Dropped(), 0u);
  EXPECT_TRUE(log.Json().empty());
}

}  // namespace
