// A replay's hero as a ghost: the track stands where the runner's hero stood
// at the same time since the level began, on the level's own map only, and
// the picture shows it faintly over the board and nowhere else.
#include <gtest/gtest.h>

#include "picture/Painter.h"
#include "session/replay/GhostTrack.h"
#include "session/replay/ReplayFile.h"
#include "session/replay/StagedReplay.h"
#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"
#include "view/Language.h"

namespace {

using namespace test;

// The first level's three dots eaten, then a second level walked for a while;
// the hero waits in each get-ready wait for a while before a key ends it.
const std::vector<std::string> kRun = {"wait 300", "key RIGHT", "wait 1500", "key RIGHT",
                                       "wait 2000"};
constexpr std::int64_t kSecondKey = 1800;

// Three dots right of the hero and no robot: eating them clears the level.
std::vector<std::string> ThreeDots() {
  std::vector<std::string> rows(16, std::string(24, '1'));
  rows[1] = "1PDDDV" + std::string(18, '1');
  return rows;
}

class GhostTrackTest : public ::testing::Test {
 public:
  void SetUp() override {
    folder_.WriteMap(1, ThreeDots());
    folder_.WriteMap(2, kJunction);
    const std::string table = folder_.ReadFile(kTableFileName);
    text_ = ReplayHeaderText({"2026-12-15 06:00:00",
                              "test",
                              "cs",
                              "maps/level_1.map",
                              std::vector<std::uint8_t>(table.begin(), table.end()),
                              std::nullopt,
                              {}});
    for (const std::string& line : kRun) text_ += line + "\n";
    paths_ = {folder_.Path(), {}, {}, {}};
  }

  // The runner's game played millisecond by millisecond to game time `to`,
  // the replay's lines run as their waits come due.
  struct TSeen {
    TGhostStand Stand;
    std::vector<std::int64_t> LevelBegan;  // when World.Level first showed each level
  };
  TSeen Runner(std::int64_t to) {
    TStagedReplay staged(text_, paths_);
    HeadlessSession session(staged.Paths());
    session.Run({});
    TSeen seen;
    auto look = [&] {
      if (std::size_t(session.Game().World.Level) > seen.LevelBegan.size())
        seen.LevelBegan.push_back(session.Now());
    };
    look();
    for (const std::string& line : staged.Lines()) {
      if (line.rfind("wait ", 0) != 0) {
        if (session.Now() < to) session.Run({line});
        continue;
      }
      for (std::int64_t ms = std::stoll(line.substr(5)); ms > 0 && session.Now() < to; --ms) {
        session.Wait(1);
        look();
      }
    }
    const THltavec& hero = session.Game().Hero;
    seen.Stand = {hero.Left, hero.Top, hero.Picture};
    return seen;
  }

  GameFolder folder_;
  std::string text_;
  TGamePaths paths_;
};

TEST_F(GhostTrackTest, StandsWhereTheRunnersHeroStoodAtTheSameTimeSinceItsLevelBegan) {
  const TGhostTrack track = GhostTrackOfReplay(text_, paths_);
  ASSERT_EQ(track.Levels.size(), 2u);
  EXPECT_EQ(track.Levels[0].Map, "level_1.map");
  EXPECT_EQ(track.Levels[1].Map, "level_2.map");
  const std::vector<std::int64_t> began = Runner(6000).LevelBegan;
  ASSERT_EQ(began.size(), 2u);
  EXPECT_EQ(began[0], 0);
  ASSERT_GT(began[1], 300) << "the last dot eaten in play";

  struct TCase {
    int Level;
    std::int64_t Since;
  };
  // The get-ready wait, the first steps, between two ticks, a cell crossed,
  // the last dot's tick, and the second level's own wait and walk.
  const std::int64_t key = kSecondKey - began[1];
  const TCase cases[] = {{1, 0},         {1, 299},      {1, 330},          {1, 361},
                         {1, 389},       {1, 700},      {1, began[1] - 1}, {2, 0},
                         {2, key - 1},   {2, key + 31}, {2, key + 75},     {2, key + 600},
                         {2, key + 1999}};
  for (const auto& [level, since] : cases) {
    const std::string map = "level_" + std::to_string(level) + ".map";
    const auto ghost = track.At(level, map, since);
    ASSERT_TRUE(ghost) << "level " << level << " at " << since;
    const TGhostStand runner = Runner(began[std::size_t(level - 1)] + since).Stand;
    EXPECT_EQ(ghost->Left, runner.Left) << "level " << level << " at " << since;
    EXPECT_EQ(ghost->Top, runner.Top) << "level " << level << " at " << since;
    EXPECT_EQ(ghost->Picture, runner.Picture) << "level " << level << " at " << since;
  }
  EXPECT_NE(track.At(1, "level_1.map", 700)->Left, track.At(1, "level_1.map", 0)->Left)
      << "the ghost moves";
}

// A replay of one game cut from a run begins at the start-up's board: the game
// its New or its opened map began is the track, not the wait before it; a game
// begun after one was played is not.
TEST_F(GhostTrackTest, TheTrackIsTheGameBegunFromTheStartUpsWait) {
  const std::string mine = MapText(ThreeDots());
  const std::string header = text_.substr(0, text_.find("wait 300"));
  std::string slow, quick;
  for (const std::string& line : kRun) slow += line + "\n";
  // The first key at once, before the game is looked at in its get-ready wait.
  quick = "wait 3\nkey RIGHT\nwait 1797\n" + slow.substr(slow.find("key RIGHT\nwait 2000"));
  const std::string open =
      "wait 500\nmenu Open1\n" +
      ReplayMapLine("mine.map", std::vector<std::uint8_t>(mine.begin(), mine.end())) +
      "\nopen mine.map\n";
  const struct {
    const char* what;
    std::string lines;
    const std::string& alone;  // the same game's lines played from the start-up
    std::string map;
    bool whole;  // the same to its end: an opened map has no level 2, a new game cuts level 2 short
  } cases[] = {
      {"New", "wait 500\nmenu Nov1\n" + slow, slow, "level_1.map", true},
      {"New, a key at once", "wait 500\nmenu Nov1\n" + quick, quick, "level_1.map", true},
      {"a map opened", open + slow, slow, "mine.map", false},
      {"a map opened, a key at once", open + quick, quick, "mine.map", false},
      {"a second game after a played one", slow + "menu Nov1\nwait 300\n", slow, "level_1.map",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TGhostTrack plain = GhostTrackOfReplay(header + c.alone, paths_);
    ASSERT_EQ(plain.Levels.size(), 2u);
    const TGhostTrack track = GhostTrackOfReplay(header + c.lines, paths_);
    ASSERT_GE(track.Levels.size(), 1u);
    EXPECT_EQ(track.Levels[0].Map, c.map);
    EXPECT_EQ(track.Levels[0].Stands, plain.Levels[0].Stands);
    EXPECT_EQ(track.Levels[0].Stands.front().first, 0) << "stands from the level's beginning";
    if (c.whole) {
      EXPECT_EQ(track.Levels, plain.Levels);
    }
  }
}

TEST_F(GhostTrackTest, ShowsNothingOffItsTrack) {
  const TGhostTrack track = GhostTrackOfReplay(text_, paths_);
  ASSERT_EQ(track.Levels.size(), 2u);
  EXPECT_FALSE(track.At(0, "level_1.map", 0));
  EXPECT_FALSE(track.At(3, "level_3.map", 0)) << "a level the ghost never reached";
  EXPECT_FALSE(track.At(2, "mine.map", 100)) << "another map on that level";
  EXPECT_FALSE(track.At(1, "level_1.map", -1));
  EXPECT_FALSE(track.At(1, "level_1.map", track.Levels[0].End + 1)) << "the ghost left the level";
  EXPECT_TRUE(track.At(1, "level_1.map", track.Levels[0].End));
  EXPECT_FALSE(track.At(2, "level_2.map", track.Levels[1].End + 1)) << "the replay ended";
}

TEST_F(GhostTrackTest, ADamagedReplayIsRefusedWithItsReason) {
  EXPECT_THROW(GhostTrackOfReplay("# Hltavec replay 1\nnonsense\n", paths_), std::exception);
  EXPECT_THROW(GhostTrackOfReplay(text_ + "shot x.png\n", paths_), std::exception);
}

TEST_F(GhostTrackTest, TheRaceCountsTheLiveGamesLevelsAsTheTrackDid) {
  TGhostRace race(GhostTrackOfReplay(text_, paths_));
  TStagedReplay staged(text_, paths_);
  HeadlessSession live(staged.Paths());
  live.Run({});
  // The host's clock runs ahead of a game that sleeps until its next event.
  {
    const auto ahead = race.Look(live.Game(), 700);
    ASSERT_TRUE(ahead);
    EXPECT_EQ(ahead->Left, Runner(700).Stand.Left);
    EXPECT_NE(ahead->Left, Runner(0).Stand.Left);
  }
  // The player waits longer in the get-ready wait than the ghost did.
  for (const std::int64_t at : {0, 100, 299, 350, 1000}) {
    live.Wait(at - live.Now());
    const auto ghost = race.Look(live.Game(), live.Now());
    ASSERT_TRUE(ghost) << at;
    const TGhostStand runner = Runner(at).Stand;
    EXPECT_EQ(ghost->Left, runner.Left) << at;
    EXPECT_EQ(ghost->Top, runner.Top) << at;
  }
  EXPECT_EQ(live.Game().Hero.Left, Runner(0).Stand.Left) << "the live hero waits still";
  // A new game counts from its first level again.
  live.Run({"menu Nov1", "wait 200"});
  const auto ghost = race.Look(live.Game(), live.Now());
  ASSERT_TRUE(ghost);
  EXPECT_EQ(ghost->Left, Runner(200).Stand.Left);
}

TEST_F(GhostTrackTest, ARaceFirstLookedAtLateInTheGetReadyWaitCountsFromItsStart) {
  TGhostRace race(GhostTrackOfReplay(text_, paths_));
  TStagedReplay staged(text_, paths_);
  HeadlessSession live(staged.Paths());
  live.Run({"wait 700"});
  const auto ghost = race.Look(live.Game(), live.Now());
  ASSERT_TRUE(ghost);
  EXPECT_EQ(ghost->Left, Runner(700).Stand.Left);
  EXPECT_NE(ghost->Left, Runner(0).Stand.Left);
}

// A track that comes late (off the network) is raced from the level's own
// beginning, not from when it came.
TEST_F(GhostTrackTest, ATrackTakenAgainMidLevelKeepsTheLevelsTime) {
  const TGhostTrack track = GhostTrackOfReplay(text_, paths_);
  TGhostOfBest ghost;
  bool came = false;
  const TGhostOfBest::TSource source = [&]() -> std::optional<TGhostTrack> {
    if (!came) return std::nullopt;
    return track;
  };
  TStagedReplay staged(text_, paths_);
  HeadlessSession live(staged.Paths());
  live.Run({});
  // Looked at from the get-ready wait on, as the host looks each frame.
  for (const std::int64_t at : {100, 500}) {
    live.Wait(at - live.Now());
    EXPECT_FALSE(ghost.Look(live.Game(), live.Now(), source)) << at;
  }
  live.Wait(400);
  EXPECT_FALSE(ghost.Look(live.Game(), live.Now(), source))
      << "taken when the table's best changes";
  came = true;
  ghost.Retake();
  const auto late = ghost.Look(live.Game(), live.Now(), source);
  ASSERT_TRUE(late);
  EXPECT_EQ(late->Left, Runner(900).Stand.Left);
  EXPECT_NE(late->Left, Runner(0).Stand.Left);
}

TEST_F(GhostTrackTest, IsDrawnFaintlyOverTheBoardAndOnlyWhereItStands) {
  TStagedReplay staged(text_, paths_);
  HeadlessSession session(staged.Paths());
  session.Run({"wait 100"});
  TPainter painter;
  const TGame& game = session.Game();
  const TStripLabels labels = StripLabels();
  const TImage plain = painter.Compose(SceneOf(game, session.Pictures(), labels));
  EXPECT_EQ(plain, session.Shot()) << "the runner's picture has no ghost";
  const TGhostStand ghost{CellLeft(4), CellTop(2), {TPicture::Walk, 2, kRight}};
  const TImage raced = painter.Compose(SceneOf(game, session.Pictures(), labels, ghost));
  const TRect where{ghost.Left, ghost.Top, kCellSize, kCellSize};
  const TImage& hero = painter.Drawn(session.Pictures().Of(ghost.Picture), true);
  int faint = 0;
  for (int y = 0; y < plain.Height; ++y)
    for (int x = 0; x < plain.Width; ++x) {
      const std::uint32_t was = plain.Line(y)[x], now = raced.Line(y)[x];
      if (!where.Contains(x, y)) {
        ASSERT_EQ(now, was) << x << "," << y;
        continue;
      }
      const std::uint32_t own = hero.Line(y - where.Top)[x - where.Left];
      if (!(own >> 24)) {
        ASSERT_EQ(now, was) << "see-through at " << x << "," << y;
        continue;
      }
      for (const int shift : {16, 8, 0}) {
        const int o = int((own >> shift) & 0xFF), u = int((was >> shift) & 0xFF);
        const int n = int((now >> shift) & 0xFF);
        ASSERT_GE(n, std::min(o, u)) << x << "," << y;
        ASSERT_LE(n, std::max(o, u)) << x << "," << y;
      }
      if (now != was && now != own) ++faint;
    }
  EXPECT_GT(faint, 50) << "mixed with the board, neither hidden nor solid";
  // The live creatures stay over it.
  const TScene scene = SceneOf(game, session.Pictures(), labels, ghost);
  ASSERT_GE(scene.Sprites.size(), 5u);
  EXPECT_EQ(scene.Sprites[scene.Sprites.size() - 6].Opacity, kGhostOpacity);
}

TEST(GhostFrame, AGhostMovingChangesItsOwnCellsOnly) {
  TFrame before, after;
  before.Creatures = after.Creatures = {{}, {}};
  before.Tiles = after.Tiles = {0};
  before.Shown = after.Shown = {false};
  before.Creatures[1] = {{100, 50, 25, 25}, {TPicture::Walk, 1, kRight}, true};
  after.Creatures[1] = {{106, 50, 25, 25}, {TPicture::Walk, 2, kRight}, true};
  const std::vector<TRect> changed = Changed(before, after);
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0], (TRect{100, 50, 25, 25}));
  EXPECT_EQ(changed[1], (TRect{106, 50, 25, 25}));
  after.Creatures[1] = {};
  EXPECT_EQ(Changed(before, after), std::vector<TRect>{(TRect{100, 50, 25, 25})})
      << "a ghost gone leaves its place to be drawn again";
}

}  // namespace
