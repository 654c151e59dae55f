#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "server/store/Store.h"
#include "server/work/Playback.h"

struct TWorkerSettings {
  unsigned Threads = 1;
  std::int64_t LeaseMs = 60'000;
  // A job claimed this many times was left by workers that died on it: it is
  // refused rather than tried for ever.
  int MaxAttempts = 3;
  std::string Name;  // of this process in the leases: host and pid
};

// The threads that play the queue's jobs: each claims a job, plays it, stores
// the judgement, and waits for the next when the queue is empty. A process
// with no listener (--listen none) runs only these.
class TWorkers {
 public:
  TWorkers(TStore& store, TPlayback playback, TWorkerSettings settings);
  ~TWorkers();  // Stop()
  TWorkers(const TWorkers&) = delete;
  TWorkers& operator=(const TWorkers&) = delete;

  // Lets each thread finish the game it plays and ends them.
  void Stop();

  std::int64_t Played() const { return played_; }

 private:
  void Work(unsigned index);
  TGameResult Play(const TJob& job);

  TStore& store_;
  TPlayback playback_;
  TWorkerSettings settings_;
  std::atomic<bool> stopping_ = false;
  std::atomic<std::int64_t> played_ = 0;
  std::vector<std::thread> threads_;
};

std::int64_t NowMs();
