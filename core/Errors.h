#pragma once

#include <stdexcept>

#include "core/text/Text.h"

// Errors the game raises; its handlers catch them by kind. Their text is meant
// for the player: what() in Czech, Message() for any language.
class EGameError : public std::runtime_error {
 public:
  explicit EGameError(const TText& message)
      : std::runtime_error(message.Czech()), message_(message) {}
  const TText& Message() const { return message_; }

 private:
  TText message_;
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
