#include "server/work/Workers.h"

#include <chrono>
#include <iostream>

TWorkers::TWorkers(TStore& store, TPlayback playback, TWorkerSettings settings)
    : store_(store), playback_(std::move(playback)), settings_(std::move(settings)) {
  for (unsigned i = 0; i < settings_.Threads; ++i) threads_.emplace_back([this, i] { Work(i); });
}

TWorkers::~TWorkers() { Stop(); }

void TWorkers::Stop() {
  stopping_ = true;
  store_.Wake();
  for (auto& thread : threads_)
    if (thread.joinable()) thread.join();
}

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void TWorkers::Work(unsigned index) {
  const std::string name = settings_.Name + "/" + std::to_string(index);
  // Polled as well as signalled: workers of other processes on one SQLite
  // file hear of no job, and a lease that ended frees one without a signal.
  constexpr auto kPoll = std::chrono::seconds(1);
  while (!stopping_) {
    std::optional<TJob> job;
    try {
      job = store_.ClaimJob(name, NowMs(), settings_.LeaseMs);
      if (!job) {
        store_.WaitForJob(kPoll);
        continue;
      }
      store_.FinishJob(job->GameId, Play(*job));
      ++played_;
    } catch (const std::exception& error) {
      // The database went away for a moment: the job's lease brings it back.
      std::cerr << "worker " << name << ": " << error.what() << std::endl;
      store_.WaitForJob(kPoll);
    }
  }
}

TGameResult TWorkers::Play(const TJob& job) {
  TGameResult result;
  if (job.Attempts > settings_.MaxAttempts) {
    result.Refusal = "abandoned";
    result.Reason = "its playback stopped a worker again and again";
  } else if (const auto replay = store_.Replay(job.GameId)) {
    const auto start = std::chrono::steady_clock::now();
    result = playback_(*replay);
    result.PlaybackUs = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
  } else {
    result.Refusal = "missing";
    result.Reason = "its replay is missing from the store";
  }
  result.JudgedMs = NowMs();
  return result;
}
