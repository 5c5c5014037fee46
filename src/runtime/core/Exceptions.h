#pragma once

#include <stdexcept>
#include <string>

namespace ragshot::rt {

// The error kinds the game raises. Each carries the game's exact message text.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

class ArgumentException : public Exception {
 public:
  using Exception::Exception;
};

// An argument (or an object the call needs) is absent.
class ArgumentNullException : public ArgumentException {
 public:
  explicit ArgumentNullException(const std::string& message = "Value cannot be null.")
      : ArgumentException(message) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
 public:
  explicit ArgumentOutOfRangeException(
      const std::string& message = "Specified argument was out of the range of valid values.")
      : ArgumentException(message) {}
};

// A referenced object is missing or was destroyed.
class MissingReferenceException : public Exception {
 public:
  using Exception::Exception;
};

class InvalidOperationException : public Exception {
 public:
  using Exception::Exception;
};

// A data file (asset, level, path) was refused; the message names file and field.
class DataFileException : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace ragshot::rt
