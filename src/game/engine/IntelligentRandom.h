#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "game/engine/DataRandom.h"
#include "game/engine/RandomFieldInfo.h"
#include "runtime/core/Exceptions.h"
#include "runtime/core/Random.h"

namespace ragshot::engine::random {

// Random choices over ranges and weighted tables, all from the engine's shared generator.
class IntelligentRandom {
 public:
  // Every range has the same chance, whatever its width; then a value inside it.
  static int GetRandomWithField(std::span<const RandomFieldInfo> fieldInfos);

  // A weighted choice of value; the weights are percents that should sum to 100.
  static int CustomRandom(std::span<const DataRandom> dataRandoms);

  // `numbersNeeds` picks from distinct positions of `values`, in pick order.
  template <class T>
  static std::vector<T> GetRandomsNotRepeated(const std::vector<T>* values, int numbersNeeds) {
    if (!values) throw rt::ArgumentNullException("Value cannot be null. (Parameter 'values')");
    if (numbersNeeds < 0 || static_cast<size_t>(numbersNeeds) >= values->size())
      throw rt::ArgumentOutOfRangeException(
          "Specified argument was out of the range of valid values. (Parameter 'numbersNeeds')");
    std::vector<T> pool(*values);
    std::vector<T> result;
    result.reserve(static_cast<size_t>(numbersNeeds));
    for (int i = 0; i < numbersNeeds; ++i) {
      int at = rt::Random::Range(0, static_cast<int>(pool.size()));
      T picked = pool[static_cast<size_t>(at)];
      result.push_back(picked);
      pool.erase(std::find(pool.begin(), pool.end(), picked));
    }
    return result;
  }

  // Uniform in [-value, value].
  static float RandomParabola(float value);

  static constexpr const char* kBadTableMessage =
      "The data random is not right, please give total 100 right percents";
};

}  // namespace ragshot::engine::random
