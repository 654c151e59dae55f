#include "window/ReplayKeys.h"

#include <Qt>

#include "core/text/Texts.h"

const std::vector<TReplayKey>& ReplayKeys() {
  static const std::vector<TReplayKey> keys = {
      {TReplayDoes::Pause, texts::kHelpReplayPause, {Qt::Key_Space}},
      {TReplayDoes::Step, texts::kHelpReplayStep, {Qt::Key_Right, Qt::Key_Period}},
      {TReplayDoes::Speed, texts::kHelpReplaySpeed, {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4}},
      {TReplayDoes::NextGame, texts::kHelpReplayNextGame, {Qt::Key_PageDown}},
      {TReplayDoes::Ahead, texts::kHelpReplayAhead, {(Qt::SHIFT | Qt::Key_Right).toCombined()}},
      {TReplayDoes::End, texts::kHelpReplayEnd, {Qt::Key_End}},
      {TReplayDoes::SaveGame, texts::kHelpReplaySaveGame, {Qt::Key_S}},
      {TReplayDoes::Leave, texts::kHelpReplayLeave, {Qt::Key_Escape}},
  };
  return keys;
}

const TReplayKey* FindReplayKey(int key, int* which) {
  for (const TReplayKey& entry : ReplayKeys())
    if (const qsizetype at = entry.Keys.indexOf(key); at >= 0) {
      if (which) *which = int(at);
      return &entry;
    }
  return nullptr;
}
