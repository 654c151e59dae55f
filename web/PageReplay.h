#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/game/Keys.h"
#include "core/text/Text.h"
#include "frontend/ReplayKeys.h"
#include "session/replay/ReplayPlayer.h"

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
  // A key of the replay's (ReplayKeys()): what it did, none for a key no replay takes.
  std::optional<TReplayDoes> Key(TKey key, TShiftState shift) {
    return PressReplayKey(*player_, key, shift);
  }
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
