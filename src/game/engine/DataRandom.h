#pragma once

namespace ragshot::engine::random {

// One row of a weighted table: `value` is drawn with a chance of `percent` in 100.
class DataRandom {
 public:
  DataRandom(int value, float percent) : value_(value), percent_(percent) {}
  int value() const { return value_; }
  float percent() const { return percent_; }

 private:
  int value_;
  float percent_;
};

}  // namespace ragshot::engine::random
