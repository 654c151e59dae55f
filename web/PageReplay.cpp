#include "web/PageReplay.h"

#include <emscripten/emscripten.h>

namespace {

// The replay's game waits in a window: the page runs on for a frame.
EM_ASYNC_JS(void, page_replay_frame, (),
            { await new Promise(function(resolve) { setTimeout(resolve, 15); }); });

EM_JS(void, page_replay_sound, (const char* name), { Module.hltavecSound(UTF8ToString(name)); });

}  // namespace

PageReplay::PageReplay(const std::string& text, const std::string& name, const TGamePaths& game) {
  TReplayPlayer::THost host;
  host.WallMs = [] { return emscripten_get_now(); };
  host.Frame = [] { page_replay_frame(); };
  host.Sound = [](TSound sound) { page_replay_sound(sound == TSound::Ham ? "Ham" : "Killed"); };
  player_ = std::make_unique<TReplayPlayer>(text, name, game, std::move(host));
}

bool PageReplay::Pump() {
  player_->Pump();
  return !player_->Leaving();
}
