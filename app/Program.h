#pragma once

#include <stdexcept>
#include <string>

#include "platform/Application.h"

// The game could not start: a file it needs is missing or damaged.
class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr int kStartupFailed = 3;

// Creates the four forms in their order; the first level's wait has started when
// it returns. Raises StartupError with a message naming the file.
void StartGame(platform::TApplication& application);
