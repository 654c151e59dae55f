// hltavec_bot GAME_DIR SEED MINUTES OUT.replay: plays a game as a simple bot
// would (to the nearest dot away from the robots, else away from them), a key
// when it changes its mind, and records it as the window records a game: a
// replay for the judge's corpus and its benchmark. MINUTES: the game time after
// which it stops playing and lets the robots end the game. Prints the score.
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
  const char* Key;
};
constexpr TStep kSteps[] = {{-1, 0, "UP"}, {1, 0, "DOWN"}, {0, -1, "LEFT"}, {0, 1, "RIGHT"}};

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

// The key the bot wants now, or nothing to keep going as it goes.
const char* Choose(const TGame& game, std::mt19937& random) {
  const TWorld& world = game.World;
  std::vector<std::pair<int, int>> robots;
  for (int n = 1; n <= 4; ++n)
    robots.push_back({game.Roboti.Robots[n].Row, game.Roboti.Robots[n].Col});
  const TDistances danger = From(world, robots);
  const int row = game.Hero.Row, col = game.Hero.Col;
  const char* best = nullptr;
  int bestValue = -kFar;
  for (const TStep& step : kSteps) {
    const int r = row + step.Row, c = col + step.Col;
    if (!Inside(r, c) || !world.Cells[r][c].Passable) continue;
    const int near = danger[std::size_t(r)][std::size_t(c)];
    // The nearest dot from that cell, through cells the robots are not close to.
    const TDistances ahead = From(world, {{r, c}});
    int dot = kFar;
    for (int rr = 1; rr <= kRows; ++rr)
      for (int cc = 1; cc <= kCols; ++cc)
        if (world.Cells[rr][cc].Passable && !world.Cells[rr][cc].Empty &&
            danger[std::size_t(rr)][std::size_t(cc)] > 1)
          dot = std::min(dot, ahead[std::size_t(rr)][std::size_t(cc)]);
    const int value = (near <= 2 ? -1000 * (3 - near) : 0) + std::min(near, 6) * 10 -
                      (dot == kFar ? 200 : dot) + int(random() % 3);
    if (value > bestValue) {
      bestValue = value;
      best = step.Key;
    }
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: hltavec_bot GAME_DIR SEED MINUTES OUT.replay" << std::endl;
    return 2;
  }
  std::mt19937 random(unsigned(std::atoi(argv[2])));
  const std::int64_t playUntil = std::int64_t(std::atoi(argv[3])) * 60 * 1000;
  std::filesystem::remove(argv[4]);
  test::RecordedSession session(argv[1], argv[4]);
  session.Run({"wait 1000"});
  std::string last;
  while (session.Game().Hero.Lives >= 0 && !session.Ended() && session.Now() < 7LL * 3600 * 1000) {
    if (session.Now() < playUntil) {
      const char* key = Choose(session.Game(), random);
      if (key && key != last) {
        session.Run({std::string("key ") + key});
        last = key;
      }
    }
    session.Run({"wait 60"});
  }
  session.Run({"wait 2000"});
  session.recorder.Finish(session.Game().Hero.Score);
  std::cout << session.Game().Hero.Score << " " << session.Now() << std::endl;
  return 0;
}
