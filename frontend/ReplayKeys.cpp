#include "frontend/ReplayKeys.h"

#include "core/text/Texts.h"
#include "session/replay/ReplayPlayer.h"

namespace {

constexpr TKey kPageDown = 34, kEnd = 35, kPeriod = 190, kNumpad0 = 96, kDecimal = 110;

TKey MainKeyOf(TKey key) {
  if (key >= kNumpad0 && key <= kNumpad0 + 9) return TKey('0' + (key - kNumpad0));
  return key == kDecimal ? kPeriod : key;
}

}  // namespace

const std::vector<TReplayKey>& ReplayKeys() {
  static const std::vector<TReplayKey> keys = {
      {TReplayDoes::Pause, texts::kHelpReplayPause, {{vk::Space, 0}}},
      {TReplayDoes::Step, texts::kHelpReplayStep, {{vk::Right, 0}, {kPeriod, 0}}},
      {TReplayDoes::Speed, texts::kHelpReplaySpeed, {{'1', 0}, {'2', 0}, {'3', 0}, {'4', 0}}},
      {TReplayDoes::NextGame, texts::kHelpReplayNextGame, {{kPageDown, 0}}},
      {TReplayDoes::Ahead, texts::kHelpReplayAhead, {{vk::Right, ssShift}}},
      {TReplayDoes::End, texts::kHelpReplayEnd, {{kEnd, 0}}},
      {TReplayDoes::SaveGame, texts::kHelpReplaySaveGame, {{'S', 0}}},
      {TReplayDoes::Leave, texts::kHelpReplayLeave, {{vk::Escape, 0}}},
  };
  return keys;
}

const TReplayKey* FindReplayKey(TKey key, TShiftState shift, int* which) {
  const TShortCut pressed{MainKeyOf(key), shift};
  for (const TReplayKey& entry : ReplayKeys())
    for (std::size_t at = 0; at < entry.Keys.size(); ++at)
      if (entry.Keys[at] == pressed) {
        if (which) *which = int(at);
        return &entry;
      }
  return nullptr;
}

std::optional<TReplayDoes> PressReplayKey(TReplayPlayer& player, TKey key, TShiftState shift) {
  int which = 0;
  const TReplayKey* found = FindReplayKey(key, shift, &which);
  if (!found) return std::nullopt;
  switch (found->Does) {
    case TReplayDoes::Pause:
      player.TogglePause();
      break;
    case TReplayDoes::Step:
      player.Step();
      break;
    case TReplayDoes::Speed:
      player.SetSpeed(which);
      break;
    case TReplayDoes::NextGame:
      player.SeekNextGame();
      break;
    case TReplayDoes::End:
      player.SeekEnd();
      break;
    case TReplayDoes::Ahead:
      player.SeekTo(player.Position() + kReplayAheadMs);
      break;
    case TReplayDoes::SaveGame:
      break;
    case TReplayDoes::Leave:
      player.Leave();
      break;
  }
  return found->Does;
}
