/*
 * Thrown by EventsLogger::AddEvents for a null entry, and catchable as rt::ArgumentException.
 */
#pragma once

#include "runtime/core/Exceptions.h"

namespace ragshot::apps {

class ArrayHasObjectNullException : public rt::ArgumentException {
 public:
  ArrayHasObjectNullException()
      : rt::ArgumentException("One of objects in array has null value.") {}
};

}  // namespace ragshot::apps
