#include "session/replay/GhostTrack.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>  // IWYU pragma: keep (std::ostringstream; libc++ has it only here)

#include "session/replay/GameOfReplay.h"
#include "session/replay/ReplayFolder.h"
#include "session/replay/ReplayPlayer.h"

namespace {

// No tick comes closer together than play's; the track is looked at at least this often.
constexpr std::int64_t kMostBetweenLooks = kPlayInterval;

}  // namespace

void TLevelTime::Look(const TGame& game) {
  if (!game.Created) return;
  const TWorld& world = game.World;
  const THltavec& hero = game.Hero;
  // A get-ready wait set anew, when no life was lost, puts a level on the board.
  const bool ready = world.Timer.Handler() == TTimerHandler::EndReady;
  const bool newWait = ready && game.Clock().Restarted() != readySet_ && hero.Lives >= lives_;
  const bool newGame =
      begun_ || hero.Score < score_ || hero.Lives > lives_ || (newWait && hero.Score == 0);
  const bool newLevel = level_ == 0 || newGame || newWait || world.Level != number_ ||
                        world.MapFile != mapFile_ || world.DotsLeft > dots_;
  if (newLevel) {
    if (newGame || level_ == 0) ++games_;
    level_ = newGame || level_ == 0 ? 1 : level_ + 1;
    // Seen during its get-ready wait, the level began when the wait was set.
    began_ = ready ? game.Clock().Restarted() : begun_.value_or(game.Time());
    number_ = world.Level;
    mapFile_ = world.MapFile;
    map_ = std::filesystem::path(world.MapFile).filename().generic_string();
  }
  if (ready) readySet_ = game.Clock().Restarted();
  begun_.reset();
  dots_ = world.DotsLeft;
  score_ = hero.Score;
  lives_ = hero.Lives;
}

std::optional<TGhostStand> TGhostTrack::At(int level, const std::string& map,
                                           std::int64_t since) const {
  if (level < 1 || std::size_t(level) > Levels.size()) return std::nullopt;
  const TLevel& on = Levels[std::size_t(level - 1)];
  if (on.Map != map || on.Stands.empty() || since < on.Stands.front().first || since > on.End)
    return std::nullopt;
  const auto after =
      std::upper_bound(on.Stands.begin(), on.Stands.end(), since,
                       [](std::int64_t time, const auto& stand) { return time < stand.first; });
  return std::prev(after)->second;
}

void TGhostRecorder::Look(const TGame& game) {
  if (done_ || !game.Created) return;
  const int before = time_.Level();
  const std::int64_t beganBefore = game.Time() - time_.Since(game);
  time_.Look(game);
  if (time_.Games() > games_ && games_ > 0) {
    const bool unplayed = track_.Levels.size() == 1 && track_.Levels.front().Stands.size() == 1;
    if (!unplayed) {
      done_ = true;  // a second game began: the track is the first's
      return;
    }
    track_ = {};
  }
  games_ = time_.Games();
  if (track_.Levels.empty() || time_.Level() != before) {
    // The level left stood until the next one began.
    if (!track_.Levels.empty())
      track_.Levels.back().End = game.Time() - time_.Since(game) - beganBefore - 1;
    track_.Levels.push_back({time_.Map(), {}, 0});
  }
  TGhostTrack::TLevel& level = track_.Levels.back();
  const std::int64_t since = time_.Since(game);
  const TGhostStand stand{game.Hero.Left, game.Hero.Top, game.Hero.Picture};
  // A level first seen after its get-ready wait was set has its hero still where it began.
  if (level.Stands.empty())
    level.Stands.emplace_back(0, stand);
  else if (!(level.Stands.back().second == stand))
    level.Stands.emplace_back(since, stand);
  level.End = std::max(level.End, since);
}

TGhostTrack GhostTrackOfReplay(const std::string& text, const TGamePaths& paths, int game) {
  const std::string played = game > 0 ? ReplayOfGame(text, game, paths) : text;
  double wall = 0;
  TGhostRecorder recorder;
  TReplayPlayer* watched = nullptr;
  // Each step lets the replay's game run to its next clock event, and no further.
  auto step = [&] {
    // A window the game opens as it starts (an unreadable table) waits for lines before the player
    // is made.
    if (!watched) {
      wall += double(kMostBetweenLooks);
      return;
    }
    // Its steps come from inside the game's windows too (a name entry waiting through a wait).
    if (wall >= double(kLongestGhost)) watched->Leave();
    recorder.Look(watched->Game());
    const auto due = watched->NextEvent();
    wall += double(std::clamp<std::int64_t>(due ? *due - watched->Now() : kMostBetweenLooks, 1,
                                            kMostBetweenLooks));
  };
  TReplayPlayer player(played, {}, paths, {[&] { return wall; }, step, nullptr});
  watched = &player;
  // A game begun by an input may have left its get-ready wait before the next look.
  player.Session().Began = [&] { recorder.GameBegan(player.Game()); };
  // Once its game is over, or another began, the track has all it will get.
  while (!player.Ended() && !player.Leaving() && player.Problem().Empty() && !recorder.Done() &&
         player.Game().Hero.Lives >= 0) {
    step();
    player.Pump();
  }
  recorder.Look(player.Game());
  return recorder.Track();
}

std::optional<TGhostTrack> GhostTrackIfAny(const std::string& text, const TGamePaths& paths,
                                           int game) {
  if (text.size() > kLargestGhostReplay) return std::nullopt;
  try {
    TGhostTrack track = GhostTrackOfReplay(text, paths, game);
    if (track.Empty()) return std::nullopt;
    return track;
  } catch (...) {
    // EGameError and EStartupError are no std::exception; a replay that cannot
    // be played gives no ghost, and the game goes on without one.
    return std::nullopt;
  }
}

std::optional<TGhostStand> TGhostRace::Look(const TGame& game, std::int64_t now) {
  time_.Look(game);
  return track_.At(time_.Level(), time_.Map(), time_.Since(std::max(now, game.Time())));
}

std::optional<TGhostTrack> OwnBestTrack(const std::filesystem::path& replays, const TGame& game) {
  const std::vector<std::string> names = game.Table.jmena();
  if (names.empty() || game.Table.TopScore <= 0) return std::nullopt;
  const auto entry =
      ReplayOfEntry(replays, ReplayIndexFile(game.Paths()), names.front(), game.Table.TopScore);
  if (!entry) return std::nullopt;
  std::ifstream file(entry->File, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  if (!file) return std::nullopt;
  return GhostTrackIfAny(text.str(), game.Paths(), entry->Game);
}

std::optional<TGhostStand> TGhostOfBest::Look(const TGame& game, std::int64_t now,
                                              const TSource& source) {
  const std::pair<std::int32_t, std::string> best{game.Table.TopScore, game.Table.HiScorer};
  if (of_ != best) {
    of_ = best;
    auto track = source();
    race_.Take(track ? std::move(*track) : TGhostTrack{});
  }
  return race_.Look(game, now);
}

void TGhostOfBest::Forget() {
  race_ = TGhostRace();
  of_.reset();
}
