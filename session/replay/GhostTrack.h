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
  // A game begins now (told by the game itself): the next look counts from its
  // first level, begun now, though its get-ready wait may be over by then.
  void GameBegan(const TGame& game) { begun_ = game.Time(); }
  // The levels begun in this game: 1 on the first, 0 before any.
  int Level() const { return level_; }
  // The games begun since the first look.
  int Games() const { return games_; }
  // The map's file name alone, as both games name it.
  const std::string& Map() const { return map_; }
  std::int64_t Since(const TGame& game) const { return Since(game.Time()); }
  // The same at a game time the game has not come to yet: a host's clock
  // runs on while the game sleeps until its next event.
  std::int64_t Since(std::int64_t now) const { return now - began_; }

 private:
  int level_ = 0;
  int games_ = 0;
  std::int64_t began_ = 0;
  std::int32_t number_ = 0;
  std::string mapFile_, map_;
  std::int16_t dots_ = 0;
  std::int32_t score_ = 0;
  std::int32_t lives_ = 0;
  std::int64_t readySet_ = -1;  // the get-ready wait seen last
  std::optional<std::int64_t> begun_;
};

// Where a game's hero stood in each of its levels against the game time since
// the level began: each change of its place or picture, from the first look.
struct TGhostTrack {
  struct TLevel {
    std::string Map;
    std::vector<std::pair<std::int64_t, TGhostStand>> Stands;
    std::int64_t End = 0;  // the last time seen on it: the level was left then
    bool operator==(const TLevel&) const = default;
  };
  std::vector<TLevel> Levels;  // the game's first level first

  // Where the ghost stands at since on level (from 1) of map: nothing when the
  // track has no such level, another map there, or that time is not on it.
  std::optional<TGhostStand> At(int level, const std::string& map, std::int64_t since) const;
  bool Empty() const { return Levels.empty(); }
};

// Makes a track of the first game it sees, looking at it after every change.
// A game begun while the first still waited, unplayed, in its get-ready wait
// takes its place: a replay of a game started by New or by opening a map
// begins at the start-up's board.
class TGhostRecorder {
 public:
  void Look(const TGame& game);
  void GameBegan(const TGame& game) { time_.GameBegan(game); }
  const TGhostTrack& Track() const { return track_; }
  // A second game began: the track is whole.
  bool Done() const { return done_; }

 private:
  TLevelTime time_;
  TGhostTrack track_;
  int games_ = 0;
  bool done_ = false;
};

// The track of a replay's hero: the replay played on virtual time as a
// watched replay plays (none of the player's files read or written), looked
// at through each clock event. game: the replay's "# game N" to take (from 1),
// 0 for its first game. Any replay text will do: the player's own best, a
// world table's entry. Raises std::runtime_error (or EGameError, EStartupError)
// with the reason when the replay cannot be played.
// A replay is followed for kLongestGhost of game time at most: a hostile one
// of endless waits ends there.
TGhostTrack GhostTrackOfReplay(const std::string& text, const TGamePaths& paths, int game = 0);
inline constexpr std::int64_t kLongestGhost = 4 * 3600 * 1000;

// The same of a replay that may be damaged or hostile (a world table's, the
// player's own old file): nothing when it cannot be played, is larger than
// kLargestGhostReplay, or shows no hero. The game is raced without a ghost then.
std::optional<TGhostTrack> GhostTrackIfAny(const std::string& text, const TGamePaths& paths,
                                           int game = 0);
inline constexpr std::size_t kLargestGhostReplay = 16 << 20;

// The player's own best: the track of the table's first entry, played from
// the replay the index beside the table names for it in replays. Nothing when
// no replay of it is kept or it cannot be played (the player loses nothing:
// the game is raced without a ghost).
std::optional<TGhostTrack> OwnBestTrack(const std::filesystem::path& replays, const TGame& game);

// A ghost raced in a game being played: where it stands now.
class TGhostRace {
 public:
  explicit TGhostRace(TGhostTrack track = {}) : track_(std::move(track)) {}
  // Looks at the game (each frame); where the ghost stands at game time now
  // (the host's clock, never before the game's own), or nothing.
  std::optional<TGhostStand> Look(const TGame& game, std::int64_t now);
  // Another track from now on, raced from where the game is: a track that came
  // late (off the network) is raced from the level's own beginning.
  void Take(TGhostTrack track) { track_ = std::move(track); }
  int Games() const { return time_.Games(); }

 private:
  TGhostTrack track_;
  TLevelTime time_;
};

// The ghost of the best game, as the window and the page race it: its track is
// taken again from source whenever the table's best changes, so a new record is
// the next one raced, and when the host says its source has something new.
class TGhostOfBest {
 public:
  using TSource = std::function<std::optional<TGhostTrack>()>;
  std::optional<TGhostStand> Look(const TGame& game, std::int64_t now, const TSource& source);
  // The track is taken again at the next look, the game's level time kept: the
  // source has something new (a world table's best came, another board is played).
  void Retake() { of_.reset(); }
  // Everything is taken afresh at the next look (the setting was turned off).
  void Forget();
  // The games begun in the game raced since the first look.
  int Games() const { return race_.Games(); }

 private:
  TGhostRace race_;
  std::optional<std::pair<std::int32_t, std::string>> of_;
};
