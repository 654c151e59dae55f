/*
 * Plays a replay's lines in a headless session at the pace of the host's wall clock. LetTimePass
 * turns wall time into a budget of virtual milliseconds, which RunOne spends on wait lines; other
 * lines cost nothing. Pump drives the lines from outside, and while the game waits in a window the
 * session draws them through NextLineInWindow instead. Both paths share next_, waitLeft_ and
 * budget_, so one goes on exactly where the other stopped.
 */
#include "runner/ReplayPlayer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/text/Texts.h"
#include "runner/Script.h"

namespace {

// After a stall (a busy machine, a hidden tab) the replay goes on from where it
// was rather than jumping.
constexpr double kMostAtOnceMs = 1000;

// The runner's session, its wave sounds heard where the replay is watched.
class TWatchedSession : public HeadlessSession {
 public:
  TWatchedSession(const TGamePaths& paths, std::function<void(TSound)> sound)
      : HeadlessSession(paths), sound_(std::move(sound)) {}

 protected:
  void SoundStarted(TSound sound) override {
    if (sound_) sound_(sound);
  }

 private:
  std::function<void(TSound)> sound_;
};

}  // namespace

TReplayPlayer::TReplayPlayer(const std::string& text, std::string name, const TGamePaths& game,
                             THost host)
    : staged_(text, game), host_(std::move(host)), name_(std::move(name)) {
  if (const std::string missing = MissingStartMap(staged_.Header(), game.ExeDir); !missing.empty())
    throw std::runtime_error(missing);
  lines_ = staged_.Lines();
  session_ = std::make_unique<TWatchedSession>(staged_.Paths(), host_.Sound);
  session_->NextLine = [this] { return NextLineInWindow(); };
  session_->Start();
  // Read after Start, so that the time start-up took is not counted as replay time.
  lastWall_ = host_.WallMs();
}

TReplayPlayer::~TReplayPlayer() = default;

bool TReplayPlayer::Ended() const { return session_->Ended() || next_ >= lines_.size(); }

void TReplayPlayer::LetTimePass() {
  const double wall = host_.WallMs();
  const double elapsed = std::max(wall - lastWall_, 0.0);
  lastWall_ = wall;
  // 40 ms at speed 2 add 80 to the budget. lastWall_ moves on even while paused, so a pause is not
  // made up for later.
  if (!paused_) budget_ = std::min(budget_ + elapsed * kSpeeds[speed_], kMostAtOnceMs);
}

TReplayPlayer::TRan TReplayPlayer::RunOne() {
  if (leaving_ || !problem_.Empty() || Ended()) return TRan::Nothing;
  const std::string& line = lines_[next_];
  auto parsed = headless::ParseScriptLine(line);
  const auto* command = std::get_if<headless::Command>(&parsed);
  ++progress_;
  if (command && command->kind == headless::Command::Wait) {
    if (waitLeft_ < 0) waitLeft_ = command->milliseconds;
    // Only whole milliseconds are spent: "wait 100" with a budget of 30.6 runs 30, leaves 70 to
    // wait and keeps 0.6 for the next round.
    const std::int64_t step = std::min<std::int64_t>(waitLeft_, std::int64_t(budget_));
    // "wait 0" gets past this test, since it needs no budget to finish.
    if (step == 0 && waitLeft_ > 0) return TRan::Nothing;
    session_->Run({"wait " + std::to_string(step)});
    waitLeft_ -= step;
    budget_ -= double(step);
    if (waitLeft_ > 0) return TRan::PartOfWait;
    waitLeft_ = -1;
    ++next_;
    return TRan::Line;
  }
  // Every other line comes at once.
  ++next_;
  // next_ has already moved on, because this call may open a window that asks for the following
  // lines before it returns.
  session_->Run({line});
  return TRan::Line;
}

void TReplayPlayer::Pump() {
  if (Busy()) return;  // the replay's game waits in a window, which runs the lines
  LetTimePass();
  try {
    while (RunOne() == TRan::Line) {
    }
  } catch (const ScriptError& error) {
    problem_ =
        TText(texts::kReplayStopped, {"line " + std::to_string(error.line) + ": " + error.message});
  }
}

bool TReplayPlayer::NextLineInWindow() {
  ++nested_;
  // The destructor lowers the count on every way out, exceptions included; otherwise Busy would
  // stay true and Pump would do nothing from then on.
  struct Out {
    int& nested;
    ~Out() { --nested; }
  } out{nested_};
  for (;;) {
    if (leaving_ || Ended()) return false;
    LetTimePass();
    if (RunOne() != TRan::Nothing) return true;
    if (host_.Frame) host_.Frame();
  }
}

void TReplayPlayer::TogglePause() {
  paused_ = !paused_;
  // Unspent time is dropped, so nothing more runs after pausing and nothing jumps on resuming.
  budget_ = 0;
  lastWall_ = host_.WallMs();
}

void TReplayPlayer::Step() {
  paused_ = true;
  const auto due = NextEvent();
  const std::int64_t left = waitLeft_ >= 0 ? waitLeft_ : 0;
  // With the next event due at 5200 and the clock at 5000, the budget becomes 200. The following
  // Pump spends it, and being paused adds no more.
  budget_ = double(due ? std::max<std::int64_t>(*due - Now(), 0) : left);
  lastWall_ = host_.WallMs();
}

TText TReplayPlayer::State() const {
  if (!problem_.Empty()) return problem_;
  if (Ended()) return TText(texts::kReplayEnded, {name_});
  if (paused_) return TText(texts::kReplayPaused, {name_});
  static const char* const speeds[] = {"½×", "1×", "2×", "4×"};
  // The labels follow the order of kSpeeds, and SetSpeed keeps the index within 0 to 3.
  return TText(texts::kReplayPlaying, {name_, speeds[speed_]});
}
