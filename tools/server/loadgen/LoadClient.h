#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tools/server/loadgen/LoadReplays.h"

namespace httplib {
class Client;
}

// What one submission came to, and whether that is what its kind expects.
struct TLoadOutcome {
  std::int64_t Index = 0;
  ELoadKind Kind = ELoadKind::Honest;
  int Http = 0;  // the submission's answer; 0 when none came before the deadline
  std::string Id, Status, Reason;
  std::optional<std::int64_t> Score;
  double SubmitToFinalMs = 0;  // from the first try to seeing it verified or refused
  int Retries = 0;             // tries that found no server or a busy one
  bool Expected = false;
  std::string Unexpected;  // what was wrong, when not Expected
};

// One player of the load: a key of its own (the same for the same run and
// number, so a later check signs alike), one connection, one submission at a
// time. A server that is gone or busy is tried again until the deadline: the
// same replay again is the same game.
class TLoadClient {
 public:
  TLoadClient(const std::string& host, int port, std::int64_t run, int number);
  ~TLoadClient();

  TLoadOutcome Send(const TLoadSubmission& submission,
                    std::chrono::steady_clock::time_point deadline);
  // Told at once of each 201, before its judgement is awaited.
  std::function<void(const TLoadOutcome&)> OnAcknowledged;
  bool AwaitsJudgement = true;

  // Polls the game until it is judged or the deadline passes; checks it as Send does.
  TLoadOutcome Check(const TLoadSubmission& submission, const std::string& id,
                     std::chrono::steady_clock::time_point deadline);

 private:
  void AwaitJudgement(TLoadOutcome& outcome, std::chrono::steady_clock::time_point deadline);

  std::unique_ptr<httplib::Client> http_;
  std::string name_, publicKey_;
  unsigned char secretKey_[64];
};

void Judge(TLoadOutcome& outcome, const TLoadSubmission& submission);
