#pragma once

#include "runtime/core/Exceptions.h"

namespace ragshot::apps::exception {

// Something the code needs is not there (a settings asset, an object).
class NullReferenceException : public rt::Exception {
 public:
  using rt::Exception::Exception;
};

}  // namespace ragshot::apps::exception
