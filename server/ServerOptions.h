#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "server/http/Api.h"

struct TServerOptions {
  std::string Db = "sqlite:world.db";
  // Empty: no listener, a process that only plays the queue's jobs.
  std::string Host = "127.0.0.1";
  int Port = 8090;
  bool Listen = true;
  unsigned Workers = 0;  // 0 with --workers 0: none; the default is the cores
  unsigned HttpThreads = 64;
  std::int64_t LeaseMs = 60'000;
  int ReadTimeoutSeconds = 10;
  TApiSettings Api;
};

inline constexpr const char* kServerUsage =
    "usage: hltavec-server [--db sqlite:PATH | --db postgresql://USER@HOST:PORT/DB]\n"
    "                      [--listen HOST:PORT | --listen none] [--workers N] [--site DIR]\n"
    "                      [--http-threads N] [--max-replay-bytes N] [--trust-proxy]\n"
    "                      [--key-limit N] [--address-limit N] [--limit-window SECONDS]\n"
    "                      [--lease-seconds N] [--read-timeout SECONDS]\n";

// The options, or a sentence saying what is wrong with them.
std::variant<TServerOptions, std::string> ParseServerOptions(const std::vector<std::string>& args);
