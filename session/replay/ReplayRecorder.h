#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/files/Files.h"
#include "core/game/Input.h"
#include "core/text/Text.h"
#include "session/replay/ReplayFile.h"

class TGame;
class TGameClock;

// Writes a game as it is played into a replay: each input and each answer to
// the game's windows as a runner line, after a wait that brings the runner's
// virtual time to the game time it came at. Each line reaches the file at once,
// so a crash loses nothing that was written, and the disk when a game ends (at
// its game over, when the next begins, when the window closes) and before the
// index names it for a record, so a power cut loses no game that had ended.
//
// A run may hold many games: "# game N" stands where the N-th begins, "# game 1"
// after the header and each later one after the wait of the input that starts
// it (New game, Back pressed twice, a map opened or played that the game reads,
// a Load of a slot that holds a game). Playing the lines before a marker leaves
// the game just before that game starts.
class TReplayRecorder {
 public:
  // Creates file (never replacing one) and writes the header. Raises
  // EFileNotCreated when file is there already or cannot be written (and
  // leaves none). index: where the table's entries name their
  // replays; none for no index.
  TReplayRecorder(const std::filesystem::path& file, const TReplayHeader& header, const TGame& game,
                  const TGameClock& clock, std::filesystem::path index = {});
  ~TReplayRecorder();
  TReplayRecorder(const TReplayRecorder&) = delete;
  TReplayRecorder& operator=(const TReplayRecorder&) = delete;

  // The game took an input (before it acts on it).
  void Input(const TInput& input);
  // The answers to the game's windows, as they close.
  void Closed();  // a message, the table, About: OK
  void Opened(const std::string& path);
  void Cancelled();
  void Named(const std::string& before, const std::string& name);
  // The game wrote a data file (as the game names it): a record that went into
  // the table was played in this replay.
  void FileWritten(const std::string& name);
  // The game is over: the wait that brings the runner to it, so that a replay
  // whose last input came before the end plays to its game over too.
  void GameEnded();
  // The game has ended for good (the window closes): its score. A run in which
  // nothing was played (a replay watched, the window opened and closed) leaves
  // no replay.
  void Finish(std::int32_t score);

  // The number of the game being played, from 1.
  int Game() const { return games_; }
  const std::filesystem::path& File() const { return file_; }

  // Told once, when the replay can no longer be written (a full disk, a folder
  // made read-only): the game goes on unrecorded, and what was recorded stays.
  std::function<void(const TText& why)> Lost;

 private:
  void Write(const std::string& line);
  void Sync();
  void Lose();
  // The next game's marker goes after text, after what was played before is on the disk.
  void StartGame(std::string& text);
  // A line after the wait that brings the runner to now, and what comes before
  // it; startsGame puts the next game's marker between the wait and the rest.
  void Line(const std::string& command, const std::string& before = {}, bool startsGame = false);
  // The wait that brings the runner to now, or nothing.
  std::string WaitLine();
  // Would this input, taken now, start a new game?
  bool StartsGame(const TInput& input) const;
  std::string Marker();
  // The line that opens or plays (verb) the map at path, the map it carries before it.
  void MapLines(const char* verb, const std::string& path, bool startsGame = false);
  // The line of a menu item whose dialog decides whether a game starts, kept
  // until the dialog is answered.
  void FlushHeld(bool startsGame);

  std::filesystem::path file_;
  std::filesystem::path index_;
  const TGame& game_;
  const TGameClock& clock_;
  std::unique_ptr<TGrowingFile> out_;
  std::size_t headerSize_ = 0;
  bool endSynced_ = false;    // the game over is on the disk
  std::int64_t written_ = 0;  // the game time the runner has reached
  std::uint64_t events_ = 0;  // the clock's events it has seen fire
  bool finished_ = false;
  bool played_ = false;  // an input that plays, not only a setting, a pause or a look
  int games_ = 0;
  int linesInGame_ = 0;  // input lines since the last marker
  std::string heldWait_, heldLine_;
};

// A command that changes the game, rather than only looking at it or setting
// it (the pause, the sound, the table, About, watching a replay, Quit): a
// replay of none of these played nothing.
bool CommandPlays(TCommand command);

// A key that goes to the hero as the runner's script writes it: a key that is a
// short cut on its own goes with a modifier that makes it none.
std::string HeroKeyLine(TKey key);
