#include "tools/server/loadgen/LoadClient.h"

#include <httplib.h>
#include <sodium.h>

#include <nlohmann/json.hpp>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

std::string Base64(const unsigned char* bytes, std::size_t size) {
  std::string text(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
  text.resize(text.size() - 1);
  return text;
}

// Back off from a server that is gone or busy, more each time, to half a second.
void Pause(int retries) {
  std::this_thread::sleep_for(std::chrono::milliseconds(std::min(500, 5 << std::min(retries, 7))));
}

bool Judged(const std::string& status) { return status == "verified" || status == "refused"; }

void Read(TLoadOutcome& outcome, const nlohmann::json& game) {
  outcome.Id = game.value("id", outcome.Id);
  outcome.Status = game.value("status", "");
  outcome.Reason = game.value("reason", "");
  if (game.contains("score") && game["score"].is_number_integer())
    outcome.Score = game["score"].get<std::int64_t>();
}

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

TLoadClient::TLoadClient(const std::string& host, int port, std::int64_t run, int number)
    : http_(std::make_unique<httplib::Client>(host, port)) {
  http_->set_keep_alive(true);
  // The request's head and body go out as two writes: without this the body
  // waits for the server's delayed acknowledgement of the head (40 ms).
  http_->set_tcp_nodelay(true);
  http_->set_connection_timeout(std::chrono::seconds(2));
  http_->set_read_timeout(std::chrono::seconds(10));
  const std::string seedText = "hltavec load " + std::to_string(run) + " " + std::to_string(number);
  unsigned char seed[crypto_sign_SEEDBYTES];
  crypto_generichash(seed, sizeof seed, reinterpret_cast<const unsigned char*>(seedText.data()),
                     seedText.size(), nullptr, 0);
  unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
  crypto_sign_seed_keypair(publicKey, secretKey_, seed);
  publicKey_ = Base64(publicKey, sizeof publicKey);
  // Eight letters at most, all of them Windows-1250's.
  name_ = "Zátěž" + std::to_string(number % 1000);
}

TLoadClient::~TLoadClient() { sodium_memzero(secretKey_, sizeof secretKey_); }

TLoadOutcome TLoadClient::Send(const TLoadSubmission& submission, Clock::time_point deadline) {
  TLoadOutcome outcome;
  outcome.Index = submission.Index;
  outcome.Kind = submission.Kind;
  std::string signedBytes = submission.Replay;
  if (submission.Kind == ELoadKind::BadSignature) signedBytes += "# not what was sent\n";
  unsigned char signature[crypto_sign_BYTES];
  crypto_sign_detached(signature, nullptr,
                       reinterpret_cast<const unsigned char*>(signedBytes.data()),
                       signedBytes.size(), secretKey_);
  const std::string body = nlohmann::json{{"replay", submission.Replay},
                                          {"name", name_},
                                          {"key", publicKey_},
                                          {"sig", Base64(signature, sizeof signature)}}
                               .dump();
  const auto start = Clock::now();
  while (Clock::now() < deadline) {
    const auto answer = http_->Post("/api/v1/games", body, "application/json");
    if (!answer || answer->status == 429 || answer->status >= 500) {
      Pause(outcome.Retries++);
      continue;
    }
    outcome.Http = answer->status;
    if (answer->status == 201) {
      const auto game = nlohmann::json::parse(answer->body, nullptr, false);
      if (game.is_object()) Read(outcome, game);
      if (OnAcknowledged) OnAcknowledged(outcome);
      if (AwaitsJudgement && !Judged(outcome.Status)) AwaitJudgement(outcome, deadline);
    }
    break;
  }
  outcome.SubmitToFinalMs = MsSince(start);
  Judge(outcome, submission);
  return outcome;
}

TLoadOutcome TLoadClient::Check(const TLoadSubmission& submission, const std::string& id,
                                Clock::time_point deadline) {
  TLoadOutcome outcome;
  outcome.Index = submission.Index;
  outcome.Kind = submission.Kind;
  outcome.Http = 201;
  outcome.Id = id;
  const auto start = Clock::now();
  AwaitJudgement(outcome, deadline);
  outcome.SubmitToFinalMs = MsSince(start);
  Judge(outcome, submission);
  return outcome;
}

void TLoadClient::AwaitJudgement(TLoadOutcome& outcome, Clock::time_point deadline) {
  // Asked again soon, then less often: a game is usually judged in milliseconds.
  for (int poll = 0; Clock::now() < deadline; ++poll) {
    const auto answer = http_->Get(("/api/v1/games/" + outcome.Id).c_str());
    if (answer && answer->status == 200) {
      const auto game = nlohmann::json::parse(answer->body, nullptr, false);
      if (game.is_object()) Read(outcome, game);
      if (Judged(outcome.Status)) return;
      std::this_thread::sleep_for(
          std::chrono::microseconds(std::min(10'000, 500 << std::min(poll, 5))));
    } else {
      Pause(outcome.Retries++);
    }
  }
}

void Judge(TLoadOutcome& outcome, const TLoadSubmission& submission) {
  const auto wrong = [&](std::string why) {
    outcome.Expected = false;
    outcome.Unexpected = std::move(why);
  };
  outcome.Expected = true;
  switch (submission.Kind) {
    case ELoadKind::Honest:
    case ELoadKind::RaisedClaim:
      if (outcome.Http != 201) return wrong("answered " + std::to_string(outcome.Http));
      if (outcome.Status.empty()) return wrong("no judgement of it was found");
      if (outcome.Status != "verified") return wrong(outcome.Status + ": " + outcome.Reason);
      if (outcome.Score != submission.ExpectedScore)
        return wrong("score " + std::to_string(outcome.Score.value_or(-1)) + " instead of " +
                     std::to_string(submission.ExpectedScore.value_or(-1)));
      return;
    case ELoadKind::BadSignature:
      if (outcome.Http != 401) return wrong("answered " + std::to_string(outcome.Http));
      return;
    case ELoadKind::Damaged:
    case ELoadKind::Shot:
      if (outcome.Http == 400) return;
      if (outcome.Http != 201) return wrong("answered " + std::to_string(outcome.Http));
      if (outcome.Status != "refused") return wrong("status " + outcome.Status);
      return;
  }
}
