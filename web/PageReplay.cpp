#include "web/PageReplay.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "core/text/Texts.h"
#include "runner/Script.h"

namespace {

// After a stall (a hidden tab) the replay goes on from where it was rather than jumping.
constexpr double kMostAtOnceMs = 1000;

// The replay's game waits in a window: the page runs on for a frame.
EM_ASYNC_JS(void, page_replay_frame, (),
            { await new Promise(function(resolve) { setTimeout(resolve, 15); }); });

EM_JS(void, page_replay_sound, (const char* name), { Module.hltavecSound(UTF8ToString(name)); });

// The runner's session, its wave sounds heard on the page.
class WatchedSession : public HeadlessSession {
 public:
  using HeadlessSession::HeadlessSession;

 protected:
  void SoundStarted(TSound sound) override {
    page_replay_sound(sound == TSound::Ham ? "Ham" : "Killed");
  }
};

}  // namespace

PageReplay::PageReplay(const std::string& text, const std::string& name, const TGamePaths& game)
    : staged_(text, game), name_(name), lastWall_(emscripten_get_now()) {
  if (const std::string missing = MissingStartMap(staged_.Header(), game.ExeDir); !missing.empty())
    throw std::runtime_error(missing);
  lines_ = staged_.Lines();
  session_ = std::make_unique<WatchedSession>(staged_.Paths());
  session_->NextLine = [this] { return NextLineInWindow(); };
  session_->Start();
}

bool PageReplay::Ended() const { return session_->Ended() || next_ >= lines_.size(); }

void PageReplay::LetTimePass() {
  const double wall = emscripten_get_now();
  const double elapsed = std::max(wall - lastWall_, 0.0);
  lastWall_ = wall;
  if (!paused_) budget_ = std::min(budget_ + elapsed * kSpeeds[speed_], kMostAtOnceMs);
}

PageReplay::TRan PageReplay::RunOne() {
  if (leaving_ || !problem_.Empty() || Ended()) return TRan::Nothing;
  const std::string& line = lines_[next_];
  auto parsed = headless::ParseScriptLine(line);
  const auto* command = std::get_if<headless::Command>(&parsed);
  ++progress_;
  if (command && command->kind == headless::Command::Wait) {
    if (waitLeft_ < 0) waitLeft_ = command->milliseconds;
    const std::int64_t step = std::min<std::int64_t>(waitLeft_, std::int64_t(budget_));
    if (step == 0 && waitLeft_ > 0) return TRan::Nothing;
    session_->Run({"wait " + std::to_string(step)});
    waitLeft_ -= step;
    budget_ -= double(step);
    if (waitLeft_ > 0) return TRan::PartOfWait;
    waitLeft_ = -1;
    ++next_;
    return TRan::Line;
  }
  // Every other line comes at once; one the runner refuses stops the replay.
  ++next_;
  session_->Run({line});
  return TRan::Line;
}

bool PageReplay::Pump() {
  LetTimePass();
  try {
    while (RunOne() == TRan::Line) {
    }
  } catch (const ScriptError& error) {
    problem_ =
        TText(texts::kReplayStopped, {"line " + std::to_string(error.line) + ": " + error.message});
  }
  return !leaving_;
}

bool PageReplay::NextLineInWindow() {
  for (;;) {
    if (leaving_ || Ended()) return false;
    LetTimePass();
    if (RunOne() != TRan::Nothing) return true;
    page_replay_frame();
  }
}

void PageReplay::Key(const std::string& key) {
  if (key == "pause") {
    paused_ = !paused_;
    budget_ = 0;
    lastWall_ = emscripten_get_now();
  } else if (key == "step") {
    // To the next event of the replay's clock, or through the wait it is in.
    paused_ = true;
    const auto due = session_->Clock().NextDue();
    const std::int64_t left = waitLeft_ >= 0 ? waitLeft_ : 0;
    budget_ = double(due ? std::max<std::int64_t>(*due - session_->Now(), 0) : left);
    lastWall_ = emscripten_get_now();
  } else if (key.rfind("speed ", 0) == 0) {
    speed_ = std::clamp(std::atoi(key.c_str() + 6), 0, 3);
  } else if (key == "leave") {
    leaving_ = true;
  }
}

TText PageReplay::State() const {
  if (!problem_.Empty()) return problem_;
  if (Ended()) return TText(texts::kReplayEnded, {name_});
  if (paused_) return TText(texts::kReplayPaused, {name_});
  static const char* const speeds[] = {"½×", "1×", "2×", "4×"};
  return TText(texts::kReplayPlaying, {name_, speeds[speed_]});
}
