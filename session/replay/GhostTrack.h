#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game/Game.h"
#include "picture/Scene.h"

// Which level of a game is played and since when, as a ghost counts it: the
// game that made the ghost and the game that races it count alike. A level
// begins when its map is put on the board and its get-ready wait starts (the
// clock's restart then); a new game (or a map opened by hand, its score back
// at 0) counts from its first level again.
class TLevelTime {
 public:
  // Looks at the game after something may have changed: each clock event for
  // a track, each frame for a race.
  void Look(const TGame& game);
  // The levels begun in this game: 1 on the first, 0 before any.
  int Level() const { return level_; }
  // The map's file name alone, as both games name it.
  const std::string& Map() const { return map_; }
  std::int64_t Since(const TGame& game) const { return Since(game.Time()); }
  // The same at a game time the game has not come to yet: a host's clock
  // runs on while the game sleeps until its next event.
  std::int64_t Since(std::int64_t now) const { return now - began_; }

 private:
  int level_ = 0;
  std::int64_t began_ = 0;
  std::int32_t number_ = 0;
  std::string mapFile_, map_;
  std::int16_t dots_ = 0;
  std::int32_t score_ = 0;
  std::int32_t lives_ = 0;
  std::int64_t readySet_ = -1;  // the get-ready wait seen last
};

// Where a game's hero stood in each of its levels against the game time since
// the level began: each change of its place or picture, from the first look.
struct TGhostTrack {
  struct TLevel {
    std::string Map;
    std::vector<std::pair<std::int64_t, TGhostStand>> Stands;
    std::int64_t End = 0;  // the last time seen on it: the level was left then
  };
  std::vector<TLevel> Levels;  // the game's first level first

  // Where the ghost stands at since on level (from 1) of map: nothing when the
  // track has no such level, another map there, or that time is not on it.
  std::optional<TGhostStand> At(int level, const std::string& map, std::int64_t since) const;
  bool Empty() const { return Levels.empty(); }
};

// Makes a track of the first game it sees, looking at it after every change.
class TGhostRecorder {
 public:
  void Look(const TGame& game);
  const TGhostTrack& Track() const { return track_; }

 private:
  TLevelTime time_;
  TGhostTrack track_;
  bool done_ = false;
};

// The track of a replay's hero: the replay played on virtual time as a
// watched replay plays (none of the player's files read or written), looked
// at through each clock event. game: the replay's "# game N" to take (from 1),
// 0 for its first game. Any replay text will do: the player's own best, a
// world table's entry. Raises std::runtime_error (or EGameError, EStartupError)
// with the reason when the replay cannot be played.
TGhostTrack GhostTrackOfReplay(const std::string& text, const TGamePaths& paths, int game = 0);

// The player's own best: the track of the table's first entry, played from
// the replay the index beside the table names for it in replays. Nothing when
// no replay of it is kept or it cannot be played (the player loses nothing:
// the game is raced without a ghost).
std::optional<TGhostTrack> OwnBestTrack(const std::filesystem::path& replays, const TGame& game);

// A ghost raced in a game being played: where it stands now.
class TGhostRace {
 public:
  explicit TGhostRace(TGhostTrack track) : track_(std::move(track)) {}
  // Looks at the game (each frame); where the ghost stands at game time now
  // (the host's clock, never before the game's own), or nothing.
  std::optional<TGhostStand> Look(const TGame& game, std::int64_t now);

 private:
  TGhostTrack track_;
  TLevelTime time_;
};

// The ghost of the table's best game, as the window and the page race it: its
// track is taken again from source whenever the table's best changes, so a new
// record is the next one raced.
class TGhostOfBest {
 public:
  using TSource = std::function<std::optional<TGhostTrack>()>;
  std::optional<TGhostStand> Look(const TGame& game, std::int64_t now, const TSource& source);
  // The track is taken again at the next look (the source changed).
  void Forget();

 private:
  std::optional<TGhostRace> race_;
  std::optional<std::pair<std::int32_t, std::string>> of_;
};
