/*
 * Holds two bounds that may change between draws; each draw reads them anew, so 3 and 6 give 3, 4
 * or 5.
 */
#pragma once

namespace ragshot::engine::random {

// An integer range [min, max).
class RandomFieldInfo {
 public:
  RandomFieldInfo(int min, int max) : min_(min), max_(max) {}
  int min() const { return min_; }
  void SetMin(int min) { min_ = min; }
  int max() const { return max_; }
  void SetMax(int max) { max_ = max; }

  int GetRandomValue() const;

 private:
  int min_;
  int max_;
};

}  // namespace ragshot::engine::random
