#include "window/ReplayViewer.h"

#include <QEventLoop>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/text/Texts.h"
#include "runner/Script.h"
#include "runner/Session.h"
#include "runner/StagedReplay.h"
#include "window/WindowEvents.h"

namespace {

constexpr int kFrameMs = 15;
// After a stall the replay goes on from where it was rather than jumping.
constexpr double kMostAtOnceMs = 1000;
// A replay file of more than this is none the game wrote.
constexpr std::uintmax_t kReplayCap = 64 * 1024 * 1024;

std::string ReadReplay(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    throw std::runtime_error("it is no file that can be read");
  if (std::filesystem::file_size(file, ec) > kReplayCap)
    throw std::runtime_error("it is too large");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("it cannot be read");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The runner's session, its wave sounds heard through the window's.
class TReplaySession : public HeadlessSession {
 public:
  TReplaySession(const TGamePaths& paths, TWindowEvents& events)
      : HeadlessSession(paths), events_(events) {}

 protected:
  void SoundStarted(TSound sound) override { events_.PlaySound(sound); }

 private:
  TWindowEvents& events_;
};

TReplayViewer::TReplayViewer(const std::filesystem::path& file, const GameFolders& folders,
                             TWindowEvents& events)
    : name_(file.stem().string()) {
  staged_ = std::make_unique<TStagedReplay>(ReadReplay(file), PathsIn(folders));
  if (const std::string missing = MissingStartMap(staged_->Header(), folders.data);
      !missing.empty())
    throw std::runtime_error(missing);
  lines_ = staged_->Lines();
  session_ = std::make_unique<TReplaySession>(staged_->Paths(), events);
  session_->NextLine = [this] { return NextLineInWindow(); };
  session_->Start();
  wall_.start();
  WallClock = [this] { return wall_.elapsed(); };
  QObject::connect(&timer_, &QTimer::timeout, [this] { Pump(); });
  timer_.start(kFrameMs);
}

TReplayViewer::~TReplayViewer() = default;

const TGame& TReplayViewer::Game() const { return session_->Game(); }

bool TReplayViewer::Ended() const { return session_->Ended() || next_ >= lines_.size(); }

std::int64_t TReplayViewer::Now() const { return session_->Now(); }

std::optional<std::int64_t> TReplayViewer::NextEvent() const { return session_->Clock().NextDue(); }

void TReplayViewer::LetTimePass() {
  const std::int64_t wall = WallClock();
  const double elapsed = double(std::max<std::int64_t>(wall - lastWall_, 0));
  lastWall_ = wall;
  if (!paused_) budget_ = std::min(budget_ + elapsed * kSpeeds[speed_], kMostAtOnceMs);
}

TReplayViewer::TRan TReplayViewer::RunOne() {
  if (leaving_ || Ended()) return TRan::Nothing;
  const std::string& line = lines_[next_];
  auto parsed = headless::ParseScriptLine(line);
  const auto* command = std::get_if<headless::Command>(&parsed);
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

void TReplayViewer::Pump() {
  if (nested_ > 0) return;  // the replay's game waits in a window, which runs the lines
  LetTimePass();
  try {
    while (RunOne() == TRan::Line) {
    }
  } catch (const ScriptError& error) {
    Leave(TText(texts::kReplayStopped,
                {"line " + std::to_string(error.line) + ": " + error.message}));
    return;
  }
  if (Changed) Changed();
  if (leaving_) Leave();
}

bool TReplayViewer::NextLineInWindow() {
  ++nested_;
  struct Out {
    int& nested;
    ~Out() { --nested; }
  } out{nested_};
  for (;;) {
    if (leaving_ || Ended()) return false;
    LetTimePass();
    if (RunOne() != TRan::Nothing) return true;
    if (Changed) Changed();
    QEventLoop wait;
    QTimer::singleShot(kFrameMs, &wait, &QEventLoop::quit);
    wait.exec();
  }
}

bool TReplayViewer::Key(int key) {
  switch (key) {
    case Qt::Key_Space:
      paused_ = !paused_;
      budget_ = 0;
      lastWall_ = WallClock();
      break;
    case Qt::Key_Right:
    case Qt::Key_Period: {
      // To the next event of the replay's clock, or through the wait it is in.
      paused_ = true;
      const auto due = session_->Clock().NextDue();
      const std::int64_t left = waitLeft_ >= 0 ? waitLeft_ : 0;
      budget_ = double(due ? std::max<std::int64_t>(*due - session_->Now(), 0) : left);
      if (nested_ == 0) {
        lastWall_ = WallClock();
        Pump();
      }
      break;
    }
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
      speed_ = key - Qt::Key_1;
      break;
    case Qt::Key_Escape:
      leaving_ = true;
      if (nested_ == 0) Pump();
      return true;
    default:
      return false;
  }
  if (Changed) Changed();
  return true;
}

void TReplayViewer::Leave(const TText& problem) {
  leaving_ = true;
  timer_.stop();
  if (Left) Left(problem);
}

TText TReplayViewer::State() const {
  if (Ended()) return TText(texts::kReplayEnded, {name_});
  if (paused_) return TText(texts::kReplayPaused, {name_});
  static const char* const speeds[] = {"½×", "1×", "2×", "4×"};
  return TText(texts::kReplayPlaying, {name_, speeds[speed_]});
}
