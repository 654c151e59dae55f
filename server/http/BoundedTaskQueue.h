#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// httplib's own pool queues accepted connections without end. This one holds
// at most maxQueued: while it is full the accepting thread waits, so further
// clients wait in the listen queue and cost the server nothing. Shutdown
// serves what was queued, then ends the threads.
class TBoundedTaskQueue final : public httplib::TaskQueue {
 public:
  TBoundedTaskQueue(std::size_t threads, std::size_t maxQueued);
  ~TBoundedTaskQueue() override;

  void enqueue(std::function<void()> fn) override;
  void shutdown() override;

 private:
  void Work();

  std::size_t maxQueued_;
  std::mutex mutex_;
  std::condition_variable ready_, room_;
  std::deque<std::function<void()>> jobs_;
  bool shutdown_ = false;
  std::vector<std::thread> threads_;
};
