/*
 * A separate exception type, so a handler can catch it apart from other rt::Exception errors.
 */
#pragma once

#include <string>

#include "runtime/core/Exceptions.h"

namespace ragshot::core::exceptions {

class NonInitializeException : public rt::Exception {
 public:
  explicit NonInitializeException(const std::string& message) : rt::Exception(message) {}
};

}  // namespace ragshot::core::exceptions
