#include "server/store/PgJobSignal.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <pqxx/connection>
#include <pqxx/except>
#include <pqxx/notification>
#include <unordered_map>

namespace {

class TReceiver final : public pqxx::notification_receiver {
 public:
  TReceiver(pqxx::connection& connection, std::function<void()> onNotify)
      : pqxx::notification_receiver(connection, TPgJobSignal::kChannel),
        onNotify_(std::move(onNotify)) {}
  void operator()(const std::string&, int) override { onNotify_(); }

 private:
  std::function<void()> onNotify_;
};

constexpr int kPollMs = 1000;
constexpr std::chrono::milliseconds kReconnectPause{200};

}  // namespace

TPgJobSignal::TPgJobSignal(std::string url) : url_(std::move(url)) {
  if (pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe_[0] = wakePipe_[1] = -1;
}

TPgJobSignal::~TPgJobSignal() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (wakePipe_[1] >= 0) (void)!write(wakePipe_[1], "x", 1);
  if (listener_.joinable()) listener_.join();
  for (const int fd : wakePipe_)
    if (fd >= 0) close(fd);
}

void TPgJobSignal::Wait(std::chrono::milliseconds timeout) {
  std::call_once(started_, [this] { listener_ = std::thread([this] { Listen(); }); });
  // Per thread and per signal: what the thread saw when it last returned.
  thread_local std::unordered_map<const TPgJobSignal*, std::uint64_t> seen;
  std::unique_lock lock(mutex_);
  // Not a structured binding: clang 14 (the fuzzers' build) does not capture those.
  const auto mark = seen.try_emplace(this, count_).first;
  changed_.wait_for(lock, timeout, [&] { return count_ != mark->second || stopping_; });
  mark->second = count_;
}

void TPgJobSignal::Wake() { Bump(); }

void TPgJobSignal::Bump() {
  {
    std::lock_guard lock(mutex_);
    ++count_;
  }
  changed_.notify_all();
}

void TPgJobSignal::Listen() {
  std::unique_ptr<pqxx::connection> connection;
  std::unique_ptr<TReceiver> receiver;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    try {
      if (!connection) {
        connection = std::make_unique<pqxx::connection>(url_);
        receiver = std::make_unique<TReceiver>(*connection, [this] { Bump(); });
        // Whatever was queued while nobody listened is waiting now.
        Bump();
      }
      pollfd fds[2] = {{connection->sock(), POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
      poll(fds, wakePipe_[0] >= 0 ? 2 : 1, kPollMs);
      if (fds[1].revents & POLLIN) {
        char drained[16];
        while (read(wakePipe_[0], drained, sizeof drained) > 0) {
        }
      }
      connection->get_notifs();
    } catch (const std::exception&) {
      receiver.reset();
      connection.reset();
      std::unique_lock lock(mutex_);
      changed_.wait_for(lock, kReconnectPause, [this] { return stopping_; });
    }
  }
}
