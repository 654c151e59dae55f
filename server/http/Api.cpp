#include "server/http/Api.h"

#include <atomic>
#include <charconv>
#include <variant>

#include "server/http/Answers.h"
#include "server/submit/Crypto.h"
#include "server/submit/Submission.h"
#include "server/work/Workers.h"

namespace {

constexpr const char* kJson = "application/json";
// A game's id: the first 24 hex digits of its replay's SHA-256, so that the
// same replay is the same game wherever it is submitted.
constexpr std::size_t kIdLength = 24;
constexpr std::int64_t kDefaultLimit = 10, kMaxLimit = 100;

void Answer(httplib::Response& res, int status, const nlohmann::json& body) {
  res.status = status;
  res.set_content(body.dump(), kJson);
}

void Error(httplib::Response& res, int status, const std::string& message) {
  Answer(res, status, {{"error", message}});
}

// A non-negative number from the query, or fallback when it is missing; nothing when it is not one.
std::optional<std::int64_t> QueryNumber(const httplib::Request& req, const char* name,
                                        std::int64_t fallback) {
  if (!req.has_param(name)) return fallback;
  const std::string text = req.get_param_value(name);
  std::int64_t value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// The submission's time, later than every other this process gave, so that
// its tied games rank in the order they came (those of processes sharing a
// store and the same millisecond fall back to their ids).
std::int64_t SubmissionTime() {
  static std::atomic<std::int64_t> last = 0;
  std::int64_t now = NowMs(), previous = last.load();
  while (!last.compare_exchange_weak(previous, std::max(now, previous + 1))) {
  }
  return std::max(now, previous + 1);
}

}  // namespace

TApi::TApi(TStore& store, TMetrics& metrics, TApiSettings settings)
    : store_(store),
      metrics_(metrics),
      settings_(std::move(settings)),
      salt_(store.AddressSalt()) {}

std::size_t TApi::MaxBodyBytes() const { return 2 * settings_.MaxReplayBytes + (64 << 10); }

void TApi::Mount(httplib::Server& server) {
  server.Get("/api/v1/health",
             [this](const httplib::Request&, httplib::Response& res) { Health(res); });
  server.Post("/api/v1/games",
              [this](const httplib::Request& req, httplib::Response& res) { Submit(req, res); });
  server.Get(R"(/api/v1/games/([^/]+)/replay)",
             [this](const httplib::Request& req, httplib::Response& res) {
               GetReplay(req.matches[1], res);
             });
  server.Get(R"(/api/v1/games/([^/]+))",
             [this](const httplib::Request& req, httplib::Response& res) {
               GetGame(req.matches[1], res);
             });
  server.Get(R"(/api/v1/boards/([^/]+))",
             [this](const httplib::Request& req, httplib::Response& res) {
               GetBoard(req, req.matches[1], res);
             });
  server.Get("/metrics", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(
        metrics_.Render(store_.Counts(), settings_.PlayedHere ? settings_.PlayedHere() : 0),
        "text/plain; version=0.0.4");
  });
  if (!settings_.Site.empty()) server.set_mount_point("/", settings_.Site.string());
}

bool TApi::AnswerBeforeTheSite(const httplib::Request& req, httplib::Response& res) const {
  if (settings_.Site.empty() || req.path != "/api/v1/health") return false;
  if (req.method != "GET" && req.method != "HEAD") return false;
  Health(res);
  return true;
}

void TApi::Health(httplib::Response& res) const {
  Answer(res, 200,
         {{"ok", true},
          {"rules", settings_.Rules},
          {"max_replay_bytes", settings_.MaxReplayBytes},
          {"verified_means", kVerifiedMeans}});
}

void TApi::Submit(const httplib::Request& req, httplib::Response& res) {
  auto parsed = ParseSubmission(req.body, settings_.MaxReplayBytes);
  if (const auto* error = std::get_if<TSubmissionError>(&parsed)) {
    metrics_.CountSubmission(error->Status == 401   ? "bad_signature"
                             : error->Status == 413 ? "too_large"
                                                    : "bad_request");
    Error(res, error->Status, error->Reason);
    return;
  }
  auto& submission = std::get<TParsedSubmission>(parsed);
  TSubmission s;
  s.ReplaySha256 = Sha256Hex(submission.Replay);
  s.Id = s.ReplaySha256.substr(0, kIdLength);
  // A client sending again what it sent before (its answer lost) gets the
  // game, whatever the rate limits say now.
  if (const auto game = store_.Game(s.Id)) {
    metrics_.CountSubmission("again");
    Answer(res, 201, GameAnswer(*game, store_.Rank(s.Id)));
    return;
  }
  const std::int64_t now = SubmissionTime();
  for (const auto& [bucket, limit] : {std::pair{"key:" + submission.Key, settings_.KeyLimit},
                                      std::pair{AddressBucket(req), settings_.AddressLimit}}) {
    if (limit.Max <= 0) continue;
    const TRateDecision decision = store_.CountSubmission(bucket, now, limit);
    if (!decision.Allowed) {
      metrics_.CountSubmission("rate_limited");
      res.set_header("Retry-After", std::to_string((decision.RetryAfterMs + 999) / 1000));
      Error(res, 429, "too many submissions; try again later");
      return;
    }
  }
  s.Replay = std::move(submission.Replay);
  s.Name = std::move(submission.Name);
  s.Key = std::move(submission.Key);
  s.Claimed = submission.Claimed;
  s.SubmittedMs = now;
  const TSubmitResult stored = store_.Submit(s);
  metrics_.CountSubmission(stored.Created ? "accepted" : "again");
  const auto game = store_.Game(stored.Id);
  Answer(res, 201,
         game ? GameAnswer(*game, store_.Rank(stored.Id))
              : nlohmann::json{{"id", stored.Id}, {"status", "queued"}});
}

void TApi::GetGame(const std::string& id, httplib::Response& res) {
  const auto game = store_.Game(id);
  if (!game) return Error(res, 404, "no game " + id.substr(0, kIdLength * 2));
  Answer(res, 200, GameAnswer(*game, store_.Rank(id)));
}

void TApi::GetReplay(const std::string& id, httplib::Response& res) {
  const auto replay = store_.Replay(id);
  if (!replay) return Error(res, 404, "no game " + id.substr(0, kIdLength * 2));
  res.set_content(*replay, "text/plain; charset=utf-8");
}

void TApi::GetBoard(const httplib::Request& req, const std::string& board, httplib::Response& res) {
  if (!IsBoardName(board))
    return Error(res, 404, "a board is main or map- and the SHA-256 of a map");
  const auto limit = QueryNumber(req, "limit", kDefaultLimit);
  const auto offset = QueryNumber(req, "offset", 0);
  const auto rules = QueryNumber(req, "rules", settings_.Rules);
  if (!limit || !offset || !rules || *limit > kMaxLimit || *rules > 1'000'000)
    return Error(res, 400, "limit (up to 100), offset and rules are whole numbers");
  Answer(res, 200,
         BoardAnswer(board, int(*rules), store_.Board(board, int(*rules), *limit, *offset)));
}

std::string TApi::AddressBucket(const httplib::Request& req) {
  std::string address = req.remote_addr;
  if (settings_.TrustProxy && req.has_header("X-Forwarded-For")) {
    const std::string forwarded = req.get_header_value("X-Forwarded-For");
    const std::size_t comma = forwarded.rfind(',');
    address = forwarded.substr(comma == std::string::npos ? 0 : comma + 1);
    address.erase(0, address.find_first_not_of(' '));
  }
  // Only the salted hash is kept, and only for a day.
  return "address:" + Sha256Hex(salt_ + address);
}
