#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "world/WorldHttp.h"
#include "world/WorldKey.h"

// What became of the last finished game the outbox was given.
struct TWorldStatus {
  enum EState { None, Waiting, Checking, Ranked, Refused };
  EState State = None;
  int Rank = 0;
  int Total = 0;
  std::string Board;
  std::string Reason;
  std::string Game;  // the server's id, once it answered 201
};

// The body of POST /api/v1/games: the replay signed by key as its bytes are.
std::string SubmissionBody(const std::string& replay, const std::string& name,
                           const TWorldKey& key);

// A folder of the player's data holding each finished game until the server
// has taken it. A game is signed and on the disk before anything is sent, so
// a crash, a closed program or a missing server loses nothing; it leaves the
// folder only when the server answered 201 (or refused it for good). Sending
// one again after a crash between that answer and the note of it is harmless:
// the server answers the same replay with the same game and stores nothing
// new, so no game is ever ranked twice.
//   pending/NAME.json  the body to send
//   sent/NAME.id       the server's id of it
//   refused/NAME.txt   why the server will never take it
class TOutbox {
 public:
  using TClock = std::chrono::steady_clock;
  explicit TOutbox(std::filesystem::path folder);

  // Signs the game's replay and writes it durably. Raises EInOutError when it
  // cannot be written (then nothing was sent either).
  void Put(const std::string& replay, const std::string& name, const TWorldKey& key);

  // Sends every game whose turn has come; a game the server did not take
  // waits longer after each try (doubling, 2 s to 5 minutes, or as the server's
  // Retry-After says). Returns how many were taken now.
  int SendDue(IWorldHttp& http, TClock::time_point now = TClock::now());
  // When SendDue has something to do next; nothing when no game waits.
  std::optional<TClock::time_point> NextTry() const;
  std::size_t Waiting() const;

  // The last game's state, asking the server for its place once it was sent
  // (http may be null: then what the folder alone says).
  TWorldStatus LastGame(IWorldHttp* http) const;

 private:
  struct TTries {
    int Count = 0;
    TClock::time_point Next{};
  };
  std::vector<std::filesystem::path> Pending() const;
  void Note(const std::filesystem::path& file, const std::string& text) const;

  std::filesystem::path folder_;
  std::map<std::string, TTries> tries_;
  int made_ = 0;
};

// The status as the state line shows it, in the player's language; empty for None.
std::string StatusText(const TWorldStatus& status);
