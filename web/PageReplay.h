#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/text/Text.h"
#include "runner/ReplayPlayer.h"

// A replay watched on the page (TReplayPlayer), on the page's clock; while the
// replay's game waits in one of its windows the page runs on a frame at a time.
class PageReplay {
 public:
  // Raises std::runtime_error with the reason when the text cannot be played,
  // and EStartupError when its game cannot start.
  PageReplay(const std::string& text, const std::string& name, const TGamePaths& game);

  HeadlessSession& Session() { return player_->Session(); }
  // Lets the replay go on as far as the page's clock allows; false once the
  // player has left it. Waits (Asyncify) while the replay's game is in a window.
  bool Pump();
  // "pause" (and on again), "step" to the next clock event, "speed N" with N
  // 0 to 3 for ½×, 1×, 2×, 4×, "next game", "end", "ahead" (ten seconds), "leave".
  void Key(const std::string& key);
  // At once to just before game n of the run begins.
  void StartAt(int game) { player_->SeekToGame(game); }
  // The game being watched and the replay's text, for a replay of that game alone.
  int GameNow() const { return player_->GameNow(); }
  const std::string& Text() const { return player_->Text(); }
  TText State() const { return player_->State(); }
  const TText& Problem() const { return player_->Problem(); }
  bool Ended() const { return player_->Ended(); }
  std::uint64_t Progress() const { return player_->Progress(); }

 private:
  std::unique_ptr<TReplayPlayer> player_;
};
