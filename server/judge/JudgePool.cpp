#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <vector>

#include "server/judge/Judge.h"
#include "server/judge/JudgeWorker.h"

extern char** environ;

namespace {

TJudgement Refused(std::string refusal, std::string reason) {
  TJudgement judgement;
  judgement.Refusal = std::move(refusal);
  judgement.Reason = std::move(reason);
  return judgement;
}

// The worker program: the one given, else hltavec-judge beside this program,
// else the one this build made.
std::string WorkerProgram(const std::string& given) {
  if (!given.empty()) return given;
  std::error_code ec;
  const std::filesystem::path beside =
      std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "hltavec-judge";
  if (!ec && std::filesystem::is_regular_file(beside, ec)) return beside.string();
  return HLTAVEC_JUDGE_WORKER;
}

struct TWorker {
  pid_t Pid = -1;
  int Socket = -1;
  bool Busy = false;
};

}  // namespace

struct TJudgePool::TImpl {
  TJudgeLimits Limits;
  std::string Program;
  std::vector<std::string> Arguments;
  std::mutex Mutex;
  std::condition_variable Freed;
  std::vector<TWorker> Workers;

  void Start(TWorker& worker) {
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], 0);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], 1);
    std::vector<char*> argv;
    argv.push_back(Program.data());
    for (std::string& argument : Arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, Program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(sockets[1]);
    if (spawned != 0) {
      close(sockets[0]);
      return;
    }
    worker.Pid = pid;
    worker.Socket = sockets[0];
  }

  static void Stop(TWorker& worker) {
    if (worker.Socket >= 0) close(worker.Socket);
    if (worker.Pid > 0) {
      kill(worker.Pid, SIGKILL);
      waitpid(worker.Pid, nullptr, 0);
    }
    worker.Socket = -1;
    worker.Pid = -1;
  }

  // The worker is gone or killed: why, as its refusal says it.
  static TJudgement Died(TWorker& worker, bool timedOut) {
    int status = 0;
    if (worker.Socket >= 0) close(worker.Socket);
    worker.Socket = -1;
    if (timedOut) kill(worker.Pid, SIGKILL);
    const pid_t ended = waitpid(worker.Pid, &status, 0);
    worker.Pid = -1;
    if (timedOut || (ended > 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU))
      return Refused("timeout", "its playback took longer than the server gives one");
    return Refused("crashed", "its playback stopped the program that played it");
  }

  // An idle worker says nothing: one whose socket is readable or hung up has died meanwhile.
  static bool DiedIdle(const TWorker& worker) {
    pollfd idle{worker.Socket, POLLIN, 0};
    return poll(&idle, 1, 0) != 0;
  }

  TJudgement Play(TWorker& worker, std::string_view replay) {
    if (worker.Pid >= 0 && DiedIdle(worker)) Stop(worker);
    if (worker.Pid < 0) Start(worker);
    if (worker.Pid < 0) return Refused("crashed", "the server could not start a playback");
    if (!WriteFrame(worker.Socket, replay)) return Died(worker, false);
    pollfd ready{worker.Socket, POLLIN, 0};
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(Limits.WallSeconds);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
      if (left <= 0) return Died(worker, true);
      const int polled = poll(&ready, 1, int(left));
      if (polled > 0) break;
      if (polled < 0 && errno != EINTR) return Died(worker, false);
    }
    std::string answer;
    if (!ReadFrame(worker.Socket, answer, 1 << 20)) return Died(worker, false);
    const std::optional<TJudgement> judgement = DecodeJudgement(answer);
    if (!judgement) {
      Stop(worker);
      return Refused("crashed", "its playback gave no judgement");
    }
    // A worker that ran out of memory ends itself; the next replay starts another.
    if (judgement->Refusal == "memory") Stop(worker);
    return *judgement;
  }
};

TJudgePool::TJudgePool(unsigned workers, TJudgeLimits limits, std::string program)
    : impl_(std::make_unique<TImpl>()) {
  impl_->Limits = limits;
  impl_->Program = WorkerProgram(program);
  impl_->Arguments = WorkerArguments(limits);
  impl_->Workers.resize(workers > 0 ? workers : 1);
  for (TWorker& worker : impl_->Workers) impl_->Start(worker);
}

TJudgePool::~TJudgePool() {
  for (TWorker& worker : impl_->Workers) TImpl::Stop(worker);
}

TJudgement TJudgePool::Judge(std::string_view replay) {
  // Refused for its size before a worker reads it.
  if (replay.size() > impl_->Limits.MaxReplayBytes) return JudgeReplay(replay, impl_->Limits);
  TWorker* worker = nullptr;
  {
    std::unique_lock lock(impl_->Mutex);
    for (;;) {
      for (TWorker& w : impl_->Workers)
        if (!w.Busy) {
          worker = &w;
          break;
        }
      if (worker) break;
      impl_->Freed.wait(lock);
    }
    worker->Busy = true;
  }
  TJudgement judgement = impl_->Play(*worker, replay);
  {
    std::lock_guard lock(impl_->Mutex);
    worker->Busy = false;
  }
  impl_->Freed.notify_one();
  return judgement;
}
