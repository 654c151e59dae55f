#pragma once

#include <httplib.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "server/http/Metrics.h"
#include "server/store/Store.h"

struct TApiSettings {
  std::size_t MaxReplayBytes = 8 << 20;
  TRateLimit KeyLimit{30, 10 * 60 * 1000}, AddressLimit{120, 10 * 60 * 1000};
  // Behind a proxy of our own (nginx): the client's address is the last one
  // X-Forwarded-For names. Otherwise that header is anyone's to forge.
  bool TrustProxy = false;
  int Rules = 1;
  std::filesystem::path Site;                // served at / when not empty
  std::function<std::int64_t()> PlayedHere;  // for /metrics
};

// The contract's endpoints on an httplib server, over a store.
class TApi {
 public:
  TApi(TStore& store, TMetrics& metrics, TApiSettings settings);
  void Mount(httplib::Server& server);

  // What is answered before the site's files are looked at: a built site
  // holds a health file of its own, which tells a page on a plain host of
  // files that there is no world table there; served here, the server answers.
  bool AnswerBeforeTheSite(const httplib::Request& req, httplib::Response& res) const;

  // The body cap: a replay at the cap fits in it as JSON escapes it
  // (each newline two bytes), with room for the other fields.
  std::size_t MaxBodyBytes() const;

 private:
  void Health(httplib::Response& res) const;
  void Submit(const httplib::Request& req, httplib::Response& res);
  void GetGame(const std::string& id, httplib::Response& res);
  void GetReplay(const std::string& id, httplib::Response& res);
  void GetBoard(const httplib::Request& req, const std::string& board, httplib::Response& res);
  std::string AddressBucket(const httplib::Request& req);

  TStore& store_;
  TMetrics& metrics_;
  TApiSettings settings_;
  std::string salt_;
};
