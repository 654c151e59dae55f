#include "server/judge/JudgeWorker.h"

#include <malloc.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The address sanitizer reserves terabytes of address space up front: its
// builds run their workers without a limit on it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

void PutNumber(std::string& out, std::uint64_t n) {
  for (int i = 0; i < 8; ++i) out += char((n >> (8 * i)) & 0xff);
}

bool TakeNumber(std::string_view& in, std::uint64_t& n) {
  if (in.size() < 8) return false;
  n = 0;
  for (int i = 0; i < 8; ++i) n |= std::uint64_t(std::uint8_t(in[std::size_t(i)])) << (8 * i);
  in.remove_prefix(8);
  return true;
}

void PutText(std::string& out, const std::string& text) {
  PutNumber(out, text.size());
  out += text;
}

bool TakeText(std::string_view& in, std::string& text) {
  std::uint64_t size = 0;
  if (!TakeNumber(in, size) || size > in.size()) return false;
  text = std::string(in.substr(0, size));
  in.remove_prefix(size);
  return true;
}

bool ReadAll(int fd, char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t got = read(fd, data, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    data += got;
    size -= std::size_t(got);
  }
  return true;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    // A socket's send never raises SIGPIPE; the worker's standard output may be a pipe.
    ssize_t put = send(fd, data, size, MSG_NOSIGNAL);
    if (put < 0 && errno == ENOTSOCK) put = write(fd, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    size -= std::size_t(put);
  }
  return true;
}

// Processor time so far, in whole seconds rounded up.
rlim_t CpuSecondsUsed() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return rlim_t(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + 1);
}

}  // namespace

std::string EncodeJudgement(const TJudgement& j) {
  std::string out;
  PutNumber(out, j.Verified() ? 1 : 0);
  PutText(out, j.Refusal);
  PutText(out, j.Reason);
  PutText(out, j.Board);
  PutNumber(out, std::uint64_t(j.Score));
  PutNumber(out, std::uint64_t(j.PlayedMs));
  PutNumber(out, j.Claimed ? 1 : 0);
  PutNumber(out, std::uint64_t(j.Claimed.value_or(0)));
  PutNumber(out, std::uint64_t(j.Rules));
  return out;
}

std::optional<TJudgement> DecodeJudgement(std::string_view in) {
  TJudgement j;
  std::uint64_t verified = 0, score = 0, played = 0, claimed = 0, hasClaim = 0, rules = 0;
  if (!TakeNumber(in, verified) || !TakeText(in, j.Refusal) || !TakeText(in, j.Reason) ||
      !TakeText(in, j.Board) || !TakeNumber(in, score) || !TakeNumber(in, played) ||
      !TakeNumber(in, hasClaim) || !TakeNumber(in, claimed) || !TakeNumber(in, rules) ||
      !in.empty())
    return std::nullopt;
  j.Verdict = verified ? TJudgement::EVerdict::Verified : TJudgement::EVerdict::Refused;
  j.Score = std::int64_t(score);
  j.PlayedMs = std::int64_t(played);
  if (hasClaim) j.Claimed = std::int64_t(claimed);
  j.Rules = int(rules);
  return j;
}

std::vector<std::string> WorkerArguments(const TJudgeLimits& limits) {
  return {"--worker",
          std::to_string(limits.MaxGameMs),
          std::to_string(limits.MaxReplayBytes),
          std::to_string(limits.CpuSeconds),
          std::to_string(limits.MemoryBytes),
          std::to_string(limits.WallSeconds)};
}

std::optional<TJudgeLimits> LimitsOfWorker(const std::vector<std::string>& arguments) {
  if (arguments.size() != 6 || arguments[0] != "--worker") return std::nullopt;
  std::int64_t values[5];
  for (int i = 0; i < 5; ++i) {
    const std::string& text = arguments[std::size_t(i + 1)];
    char* end = nullptr;
    errno = 0;
    values[i] = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end || errno || values[i] < 1) return std::nullopt;
  }
  TJudgeLimits limits;
  limits.MaxGameMs = values[0];
  limits.MaxReplayBytes = std::size_t(values[1]);
  limits.CpuSeconds = int(values[2]);
  limits.MemoryBytes = std::size_t(values[3]);
  limits.WallSeconds = int(values[4]);
  return limits;
}

bool ReadFrame(int fd, std::string& bytes, std::size_t most) {
  char size[8];
  if (!ReadAll(fd, size, 8)) return false;
  std::string_view view(size, 8);
  std::uint64_t length = 0;
  TakeNumber(view, length);
  if (length > most) return false;
  bytes.resize(length);
  return ReadAll(fd, bytes.data(), length);
}

bool WriteFrame(int fd, std::string_view bytes) {
  std::string size;
  PutNumber(size, bytes.size());
  return WriteAll(fd, size.data(), size.size()) && WriteAll(fd, bytes.data(), bytes.size());
}

void KeepMemoryBetweenReplays() {
  // What a long replay takes (its lines, parsed) is far below these.
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
}

int RunJudgeWorker(const TJudgeLimits& limits, const TJudgeFunction& judge) {
  KeepMemoryBetweenReplays();
  // The pool that started it kills it when it is gone; so does the kernel, were
  // the pool killed first.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() == 1) return 1;
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  const rlimit memory{rlim_t(limits.MemoryBytes), rlim_t(limits.MemoryBytes)};
  if (!kAddressSanitizer && setrlimit(RLIMIT_AS, &memory) != 0) return 1;
  std::string replay;
  // A replay over the cap is refused by the judge, read no further than one byte over.
  while (ReadFrame(0, replay, limits.MaxReplayBytes + 1)) {
    const rlimit cpu{CpuSecondsUsed() + rlim_t(limits.CpuSeconds), RLIM_INFINITY};
    setrlimit(RLIMIT_CPU, &cpu);
    const TJudgement judgement = judge(replay, limits);
    if (!WriteFrame(1, EncodeJudgement(judgement))) return 1;
    // What grew in a playback that ran out of memory is not kept for the next.
    if (judgement.Refusal == "memory") return 0;
  }
  return 0;
}
