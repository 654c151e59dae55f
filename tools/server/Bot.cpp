// hltavec_bot GAME_DIR SEED MINUTES OUT.replay: plays a game as a simple bot
// would (to the nearest dot away from the robots, else away from them), a key
// when it changes its mind, and records it as the window records a game: a
// replay for the judge's corpus and its benchmark. MINUTES: the game time after
// which it walks into the robots to end the game. Prints the score.
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <random>

#include "tests/support/RecordedSession.h"

namespace {

constexpr int kFar = 1 << 20;
using TDistances = std::array<std::array<int, kCols + 2>, kRows + 2>;

struct TStep {
  int Row, Col;
};
constexpr TStep kSteps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

bool Inside(int row, int col) { return row >= 1 && row <= kRows && col >= 1 && col <= kCols; }

TDistances From(const TWorld& world, const std::vector<std::pair<int, int>>& starts) {
  TDistances distance;
  for (auto& row : distance) row.fill(kFar);
  std::deque<std::pair<int, int>> queue;
  for (const auto& [row, col] : starts)
    if (Inside(row, col)) {
      distance[std::size_t(row)][std::size_t(col)] = 0;
      queue.push_back({row, col});
    }
  while (!queue.empty()) {
    const auto [row, col] = queue.front();
    queue.pop_front();
    for (const TStep& step : kSteps) {
      const int r = row + step.Row, c = col + step.Col;
      if (!Inside(r, c) || !world.Cells[r][c].Passable) continue;
      int& d = distance[std::size_t(r)][std::size_t(c)];
      if (d != kFar) continue;
      d = distance[std::size_t(row)][std::size_t(col)] + 1;
      queue.push_back({r, c});
    }
  }
  return distance;
}

// How a course of keys plays out on a copy of the board, the robots moving as
// the game moves them: how long the hero lives (up to the ticks tried) and how
// many dots it eats on the way.
struct TOutcome {
  int Lived = 0, Ate = 0;
};

TOutcome Try(const TGame& game, TKey first, TKey then, int firstTicks, int ticks) {
  TWorld world = game.World;
  world.Timer.Changed = nullptr;
  THltavec hero = game.Hero;
  TRoboti robots = game.Roboti;
  TOutcome outcome;
  hero.KeyPressed(first);
  for (int tick = 0; tick < ticks; ++tick) {
    if (tick == firstTicks) hero.KeyPressed(then);
    robots.MoveAll(world, hero);
    const THeroStep step = hero.Move(world);
    if (step == THeroStep::Died || !hero.Alive) return outcome;
    if (step == THeroStep::Ate || step == THeroStep::AteLast) ++outcome.Ate;
    if (step == THeroStep::AteLast) {
      outcome.Lived = ticks;
      outcome.Ate += 100;
      return outcome;
    }
    outcome.Lived = tick + 1;
  }
  return outcome;
}

constexpr TKey kKeys[] = {vk::Up, vk::Down, vk::Left, vk::Right};

const char* KeyName(TKey key) {
  return key == vk::Up ? "UP" : key == vk::Down ? "DOWN" : key == vk::Left ? "LEFT" : "RIGHT";
}

// The key the bot wants now: the one whose best course lives longest, then eats
// most, then heads for the nearest dot; a little chance breaks ties.
TKey Choose(const TGame& game, std::mt19937& random) {
  const TWorld& world = game.World;
  std::vector<std::pair<int, int>> dots;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c)
      if (world.Cells[r][c].Passable && !world.Cells[r][c].Empty) dots.push_back({r, c});
  const TDistances toDot = From(world, dots);
  const auto towards = [&](TKey key) {
    const int r = game.Hero.Row + (key == vk::Up ? -1 : key == vk::Down ? 1 : 0);
    const int c = game.Hero.Col + (key == vk::Left ? -1 : key == vk::Right ? 1 : 0);
    return Inside(r, c) && world.Cells[r][c].Passable ? toDot[std::size_t(r)][std::size_t(c)]
                                                      : kFar;
  };
  TKey best = game.Hero.LastKey;
  long bestValue = -1;
  for (const TKey first : kKeys) {
    for (const TKey then : kKeys) {
      const TOutcome outcome = Try(game, first, then, 8, 48);
      long value =
          long(outcome.Lived) * 10000 + long(std::min(outcome.Ate, 150)) * 20 + long(random() % 7);
      if (first == game.Hero.LastKey) value += 3;
      value -= std::min(towards(first), 100) * 5;
      if (value > bestValue) {
        bestValue = value;
        best = first;
      }
    }
  }
  return best;
}

// Once it has played long enough: the way to the nearest robot, to end the game.
TKey TowardsRobots(const TGame& game) {
  std::vector<std::pair<int, int>> robots;
  for (int n = 1; n <= 4; ++n)
    robots.push_back({game.Roboti.Robots[n].Row, game.Roboti.Robots[n].Col});
  const TDistances distance = From(game.World, robots);
  TKey best = game.Hero.LastKey;
  int nearest = kFar;
  for (const TKey key : kKeys) {
    const int r = game.Hero.Row + (key == vk::Up ? -1 : key == vk::Down ? 1 : 0);
    const int c = game.Hero.Col + (key == vk::Left ? -1 : key == vk::Right ? 1 : 0);
    if (Inside(r, c) && distance[std::size_t(r)][std::size_t(c)] < nearest) {
      nearest = distance[std::size_t(r)][std::size_t(c)];
      best = key;
    }
  }
  return best;
}

// The bot's game in folder, recorded into replay; its score.
std::int32_t Play(const std::filesystem::path& folder, std::mt19937& random, std::int64_t playUntil,
                  const std::filesystem::path& replay) {
  test::RecordedSession session(folder, replay);
  session.Run({"wait 1000"});
  while (session.Game().Hero.Lives >= 0 && !session.Ended() && session.Now() < 7LL * 3600 * 1000) {
    if (session.Game().InPlay() || session.Game().Hero.LastKey == 0) {
      const TKey key = session.Now() < playUntil ? Choose(session.Game(), random)
                                                 : TowardsRobots(session.Game());
      if (key != session.Game().Hero.LastKey) session.Run({std::string("key ") + KeyName(key)});
    }
    session.Run({"wait 60"});
  }
  session.Run({"wait 2000"});
  session.recorder.Finish(session.Game().Hero.Score);
  return session.Game().Hero.Score;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: hltavec_bot GAME_DIR SEED MINUTES OUT.replay" << std::endl;
    return 2;
  }
  std::mt19937 random(unsigned(std::atoi(argv[2])));
  const std::int64_t playUntil = std::int64_t(std::atoi(argv[3])) * 60 * 1000;
  const std::filesystem::path replay = std::filesystem::absolute(argv[4]);
  std::filesystem::remove(replay);
  // A copy of the game folder of its own: a record goes into that table, not the game's.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("hltavec-bot-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::copy(argv[1], folder, std::filesystem::copy_options::recursive);
  std::filesystem::remove(folder / kSavesFileName);
  // The game reads some pictures from the working folder, as from its own.
  std::filesystem::current_path(folder);
  const std::int32_t score = Play(folder, random, playUntil, replay);
  std::filesystem::current_path("/");
  std::filesystem::remove_all(folder);
  std::cout << score << std::endl;
  return 0;
}
