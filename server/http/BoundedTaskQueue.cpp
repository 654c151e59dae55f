#include "server/http/BoundedTaskQueue.h"

TBoundedTaskQueue::TBoundedTaskQueue(std::size_t threads, std::size_t maxQueued)
    : maxQueued_(std::max<std::size_t>(maxQueued, 1)) {
  for (std::size_t i = 0; i < std::max<std::size_t>(threads, 1); ++i)
    threads_.emplace_back([this] { Work(); });
}

TBoundedTaskQueue::~TBoundedTaskQueue() { shutdown(); }

void TBoundedTaskQueue::enqueue(std::function<void()> fn) {
  {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] { return jobs_.size() < maxQueued_ || shutdown_; });
    jobs_.push_back(std::move(fn));
  }
  ready_.notify_one();
}

void TBoundedTaskQueue::shutdown() {
  {
    std::lock_guard lock(mutex_);
    shutdown_ = true;
  }
  ready_.notify_all();
  room_.notify_all();
  for (auto& thread : threads_)
    if (thread.joinable()) thread.join();
}

void TBoundedTaskQueue::Work() {
  for (;;) {
    std::function<void()> fn;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [&] { return !jobs_.empty() || shutdown_; });
      if (jobs_.empty()) return;
      fn = std::move(jobs_.front());
      jobs_.pop_front();
    }
    room_.notify_one();
    fn();
  }
}
