#pragma once

#include <string>

namespace ragshot::engine {

class Normalization {
 public:
  // Short text of a count: whole numbers below 1000, else thousands cut down to one decimal
  // and "K" (1234 -> "1.2K", 1999 -> "1.9K").
  static std::string NormalizeScore(float Score);
};

}  // namespace ragshot::engine
