#include "world/WorldHttp.h"

#include <httplib.h>

#include <regex>

namespace {

class THttplibWorld : public IWorldHttp {
 public:
  THttplibWorld(const std::string& origin, std::string prefix)
      : client_(origin), prefix_(std::move(prefix)) {
    client_.set_connection_timeout(5);
    client_.set_read_timeout(15);
    client_.set_write_timeout(15);
  }
  THttpAnswer Post(const std::string& path, const std::string& jsonBody) override {
    return Answer(client_.Post(prefix_ + path, jsonBody, "application/json"));
  }
  THttpAnswer Get(const std::string& path) override { return Answer(client_.Get(prefix_ + path)); }

 private:
  static THttpAnswer Answer(const httplib::Result& result) {
    THttpAnswer answer;
    if (!result) return answer;
    answer.Status = result->status;
    answer.Body = result->body;
    if (result->has_header("Retry-After")) {
      try {
        answer.RetryAfterSeconds = std::stoi(result->get_header_value("Retry-After"));
      } catch (const std::exception&) {
      }
    }
    return answer;
  }
  httplib::Client client_;
  std::string prefix_;
};

}  // namespace

std::unique_ptr<IWorldHttp> WorldHttp(const std::string& url) {
  static const std::regex form(R"(^(http://[A-Za-z0-9.\-\[\]:]+)(/[^?#]*)?$)");
  std::smatch match;
  if (!std::regex_match(url, match, form)) return nullptr;
  std::string prefix = match[2].str();
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  return std::make_unique<THttplibWorld>(match[1].str(), prefix);
}
