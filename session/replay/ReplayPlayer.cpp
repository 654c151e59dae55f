#include "session/replay/ReplayPlayer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/text/Texts.h"
#include "session/replay/GameOfReplay.h"
#include "session/script/Script.h"

namespace {

// After a stall (a busy machine, a hidden tab) the replay goes on from where it
// was rather than jumping.
constexpr double kMostAtOnceMs = 1000;

std::int64_t Plus(std::int64_t a, std::int64_t b) { return a > INT64_MAX - b ? INT64_MAX : a + b; }

bool IsComment(const std::string& line) { return line.empty() || line[0] == '#'; }

// The runner's session, its wave sounds heard where the replay is watched.
class TWatchedSession : public HeadlessSession {
 public:
  TWatchedSession(const TGamePaths& paths, std::function<void(TSound)> sound)
      : HeadlessSession(paths), sound_(std::move(sound)) {
    // Nobody dumps a watched replay: a long one would only fill the memory.
    KeepNothing();
  }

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
    : text_(text), staged_(text, game), host_(std::move(host)), name_(std::move(name)) {
  if (const std::string missing = MissingStartMap(staged_.Header(), game.ExeDir); !missing.empty())
    throw std::runtime_error(missing);
  lines_ = staged_.Lines();
  gameLines_ = GameLines(lines_);
  for (std::size_t n = 0; n < lines_.size(); ++n) {
    const auto parsed = headless::ParseScriptLine(lines_[n]);
    if (const auto* command = std::get_if<headless::Command>(&parsed);
        command && command->kind == headless::Command::Wait)
      length_ = Plus(length_, std::max<std::int64_t>(command->milliseconds, 0));
  }
  // A seek is heard as nothing: its sounds would all come at once.
  auto sound = [this](TSound played) {
    if (!seek_ && host_.Sound) host_.Sound(played);
  };
  session_ = std::make_unique<TWatchedSession>(staged_.Paths(), sound);
  session_->NextLine = [this] { return NextLineInWindow(); };
  session_->Start();
  lastWall_ = host_.WallMs();
}

TReplayPlayer::~TReplayPlayer() = default;

bool TReplayPlayer::Ended() const {
  return session_->Ended() || (next_ >= lines_.size() && waits_.empty());
}

std::int64_t TReplayPlayer::Position() const {
  std::int64_t position = done_;
  for (const TWait& wait : waits_)
    position =
        Plus(position, wait.Span - std::clamp<std::int64_t>(wait.Ends - Now(), 0, wait.Span));
  return position;
}

void TReplayPlayer::LetTimePass() {
  const double wall = host_.WallMs();
  const double elapsed = std::max(wall - lastWall_, 0.0);
  lastWall_ = wall;
  if (!paused_) budget_ = std::min(budget_ + elapsed * kSpeeds[speed_], kMostAtOnceMs);
}

bool TReplayPlayer::Seeking() const {
  return seek_ && (next_ < seek_->first || !waits_.empty()) && Position() < seek_->second;
}

TReplayPlayer::TRan TReplayPlayer::RunOne() {
  if (seek_ && !Seeking()) {
    // Arrived: the pacing starts again from here.
    seek_.reset();
    budget_ = 0;
    lastWall_ = host_.WallMs();
    return TRan::Nothing;
  }
  if (leaving_ || !problem_.Empty() || Ended()) return TRan::Nothing;
  const int depth = nested_;
  // A wait left unfinished in a window that has closed (the replay ended in it) went with it.
  while (!waits_.empty() && waits_.back().Depth > depth) waits_.pop_back();
  if (waits_.empty() || waits_.back().Depth < depth) {
    if (next_ >= lines_.size()) return TRan::Nothing;
    const std::string& line = lines_[next_++];
    ++progress_;
    auto parsed = headless::ParseScriptLine(line);
    const auto* command = std::get_if<headless::Command>(&parsed);
    if (!command || command->kind != headless::Command::Wait) {
      // Every other line comes at once.
      session_->Run({line});
      return TRan::Line;
    }
    const std::int64_t span = std::max<std::int64_t>(command->milliseconds, 0);
    waits_.push_back({Plus(Now(), span), span, depth, next_ - 1});
  }
  // A wait ends when the runner's would: a window of the replay's game that
  // opens meanwhile takes the lines after it, and its time counts.
  const std::size_t at = waits_.size() - 1;
  const std::int64_t left = std::max<std::int64_t>(waits_[at].Ends - Now(), 0);
  const std::int64_t allowed = seek_ ? seek_->second - Position() : std::int64_t(budget_);
  const std::int64_t step = std::min(left, allowed);
  if (left > 0 && step <= 0) return TRan::Nothing;
  ++progress_;
  session_->Run({"wait " + std::to_string(step)});
  if (!seek_) budget_ -= double(step);
  while (waits_.size() > at + 1) waits_.pop_back();
  if (waits_.size() == at + 1) {
    if (Now() < waits_[at].Ends) return TRan::PartOfWait;
    done_ = Plus(done_, waits_[at].Span);
    waits_.pop_back();
  }
  return TRan::Line;
}

void TReplayPlayer::Pump() {
  if (Busy()) return;  // the replay's game waits in a window, which runs the lines
  LetTimePass();
  try {
    // A seek runs on through the waits it cuts short.
    for (TRan ran = RunOne(); ran == TRan::Line || (ran == TRan::PartOfWait && seek_);
         ran = RunOne()) {
    }
  } catch (const ScriptError& error) {
    problem_ =
        TText(texts::kReplayStopped, {"line " + std::to_string(error.line) + ": " + error.message});
  }
}

bool TReplayPlayer::NextLineInWindow() {
  ++nested_;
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

std::size_t TReplayPlayer::LineNow() const {
  if (!waits_.empty()) return waits_.front().Line;
  std::size_t at = next_;
  while (at < lines_.size() && IsComment(lines_[at])) ++at;
  return at;
}

int TReplayPlayer::GameNow() const {
  const std::size_t at = LineNow();
  return int(std::lower_bound(gameLines_.begin(), gameLines_.end(), at) - gameLines_.begin());
}

void TReplayPlayer::Seek(std::size_t line, std::int64_t position) {
  if (line <= LineNow() || position <= Position()) return;
  seek_ = {line, position};
  // Inside a window of the replay's game its own loop runs the seek.
  if (!Busy()) Pump();
}

void TReplayPlayer::SeekTo(std::int64_t position) { Seek(lines_.size(), position); }

void TReplayPlayer::SeekToGame(int game) {
  if (game > GameNow() && game <= Games()) Seek(gameLines_[std::size_t(game - 1)], INT64_MAX);
}

void TReplayPlayer::SeekNextGame() {
  if (GameNow() < Games())
    SeekToGame(GameNow() + 1);
  else
    SeekEnd();
}

void TReplayPlayer::SeekEnd() { Seek(lines_.size(), INT64_MAX); }

void TReplayPlayer::TogglePause() {
  paused_ = !paused_;
  budget_ = 0;
  lastWall_ = host_.WallMs();
}

void TReplayPlayer::Step() {
  paused_ = true;
  const auto due = NextEvent();
  const std::int64_t left = !waits_.empty() && waits_.back().Depth == nested_
                                ? std::max<std::int64_t>(waits_.back().Ends - Now(), 0)
                                : 0;
  budget_ = double(due ? std::max<std::int64_t>(*due - Now(), 0) : left);
  lastWall_ = host_.WallMs();
}

std::string GameTimeShown(std::int64_t milliseconds) {
  const std::int64_t seconds = std::max<std::int64_t>(milliseconds, 0) / 1000;
  const std::int64_t minutes = seconds / 60;
  auto two = [](std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  if (minutes < 60) return std::to_string(minutes) + ":" + two(seconds % 60);
  return std::to_string(minutes / 60) + ":" + two(minutes % 60) + ":" + two(seconds % 60);
}

TText TReplayPlayer::State() const {
  if (!problem_.Empty()) return problem_;
  const std::string where = GameTimeShown(Position()) + " / " + GameTimeShown(length_);
  if (Ended()) return TText(texts::kReplayEnded, {name_, where});
  if (paused_) return TText(texts::kReplayPaused, {name_, where});
  static const char* const speeds[] = {"½×", "1×", "2×", "4×"};
  return TText(texts::kReplayPlaying, {where, speeds[speed_]});
}
