#include "server/ServerOptions.h"

#include <charconv>
#include <thread>

namespace {

std::optional<std::int64_t> Number(const std::string& text, std::int64_t min, std::int64_t max) {
  std::int64_t value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || value < min || value > max)
    return std::nullopt;
  return value;
}

}  // namespace

std::variant<TServerOptions, std::string> ParseServerOptions(const std::vector<std::string>& args) {
  TServerOptions o;
  o.Workers = std::max(1u, std::thread::hardware_concurrency());
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag == "--trust-proxy") {
      o.Api.TrustProxy = true;
      continue;
    }
    if (i + 1 == args.size()) return flag + " needs a value";
    const std::string& value = args[++i];
    // Whole numbers of each flag, with their bounds.
    const auto number = [&](std::int64_t min, std::int64_t max) { return Number(value, min, max); };
    const auto bad = [&] { return flag + " does not take " + value; };
    if (flag == "--db") {
      o.Db = value;
    } else if (flag == "--listen") {
      if (value == "none") {
        o.Listen = false;
        continue;
      }
      const std::size_t colon = value.rfind(':');
      const auto port =
          colon == std::string::npos ? std::nullopt : Number(value.substr(colon + 1), 0, 65535);
      if (!port || colon == 0) return "--listen takes HOST:PORT or none, not " + value;
      o.Host = value.substr(0, colon);
      o.Port = int(*port);
    } else if (flag == "--site") {
      o.Api.Site = value;
      if (!std::filesystem::is_directory(o.Api.Site)) return "--site: no folder " + value;
    } else if (flag == "--workers") {
      const auto workers = number(0, 1024);
      if (!workers) return bad();
      o.Workers = unsigned(*workers);
    } else if (flag == "--http-threads") {
      const auto threads = number(1, 4096);
      if (!threads) return bad();
      o.HttpThreads = unsigned(*threads);
    } else if (flag == "--max-replay-bytes") {
      const auto bytes = number(1024, std::int64_t(1) << 30);
      if (!bytes) return bad();
      o.Api.MaxReplayBytes = std::size_t(*bytes);
    } else if (flag == "--key-limit" || flag == "--address-limit") {
      const auto max = number(0, 1'000'000'000);
      if (!max) return bad();
      (flag == "--key-limit" ? o.Api.KeyLimit : o.Api.AddressLimit).Max = int(*max);
    } else if (flag == "--limit-window") {
      const auto seconds = number(1, 24 * 60 * 60);
      if (!seconds) return bad();
      o.Api.KeyLimit.WindowMs = o.Api.AddressLimit.WindowMs = *seconds * 1000;
    } else if (flag == "--lease-seconds") {
      const auto seconds = number(1, 24 * 60 * 60);
      if (!seconds) return bad();
      o.LeaseMs = *seconds * 1000;
    } else if (flag == "--read-timeout") {
      const auto seconds = number(1, 600);
      if (!seconds) return bad();
      o.ReadTimeoutSeconds = int(*seconds);
    } else {
      return "unknown option " + flag;
    }
  }
  if (!o.Listen && o.Workers == 0) return "--listen none with --workers 0 would do nothing";
  return o;
}
