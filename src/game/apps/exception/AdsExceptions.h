/*
 * Defines three exception types: two carry a fixed message, while the third inherits its base's
 * constructors and takes its text from the thrower.
 */
#pragma once

#include "runtime/core/Exceptions.h"

namespace ragshot::apps::exception {

class ReinitializedException : public rt::Exception {
 public:
  ReinitializedException() : rt::Exception("The Object is already intialized.") {}
};

// A handler for rt::ArgumentException catches this too.
class ArgumentEmptryOrNullException : public rt::ArgumentException {
 public:
  ArgumentEmptryOrNullException() : rt::ArgumentException("The argument is Emptry Or Null.") {}
};

class NonInitializedException : public rt::Exception {
 public:
  using rt::Exception::Exception;
};

}  // namespace ragshot::apps::exception
