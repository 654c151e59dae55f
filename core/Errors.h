#pragma once

#include <stdexcept>

// Errors the game raises; its handlers catch them by kind. Their text is meant
// for the player.
class EGameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file could not be opened, read, written or replaced.
class EInOutError : public EGameError {
 public:
  using EGameError::EGameError;
};

// Text that is not what it must be: a map character that is no cell.
class EConvertError : public EGameError {
 public:
  using EGameError::EGameError;
};

// A picture or other resource file that could not be loaded.
class EFOpenError : public EGameError {
 public:
  using EGameError::EGameError;
};
