#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Errors the platform raises, as the game's handlers catch them by kind.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  std::string Message() const { return what(); }
};

// A file could not be opened, read, written or closed.
class EInOutError : public Exception {
 public:
  using Exception::Exception;
};

// Text that is not a decimal number.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A picture or other resource file that could not be loaded.
class EFOpenError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace platform

namespace platform {

// An index outside a list.
class EListError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace platform
