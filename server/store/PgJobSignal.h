#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

// Wakes this process's workers when any process queues a job: one thread
// LISTENs on a connection of its own and counts the notifications; a waiter
// returns once the count moved past what its thread last saw, so a job queued
// between a worker's empty claim and its wait is not slept through.
class TPgJobSignal {
 public:
  static constexpr const char* kChannel = "hltavec_jobs";

  explicit TPgJobSignal(std::string url);
  ~TPgJobSignal();
  TPgJobSignal(const TPgJobSignal&) = delete;
  TPgJobSignal& operator=(const TPgJobSignal&) = delete;

  void Wait(std::chrono::milliseconds timeout);
  void Wake();

 private:
  void Listen();
  void Bump();

  const std::string url_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t count_ = 0;
  bool stopping_ = false;
  int wakePipe_[2] = {-1, -1};
  std::once_flag started_;
  std::thread listener_;
};
