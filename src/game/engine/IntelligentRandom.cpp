/*
 * Draws from the shared generator, whose integer upper bound is left out, so a list's size can
 * serve as the bound for an index. Ranges are picked by index, weighted values by walking a
 * running sum of percents.
 */
#include "game/engine/IntelligentRandom.h"

namespace ragshot::engine::random {

int IntelligentRandom::GetRandomWithField(std::span<const RandomFieldInfo> fieldInfos) {
  if (fieldInfos.empty())
    throw rt::ArgumentException("There is no field to pick from. (Parameter 'fieldInfos')");
  int at = rt::Random::Range(0, static_cast<int>(fieldInfos.size()));
  return fieldInfos[static_cast<size_t>(at)].GetRandomValue();
}

int IntelligentRandom::CustomRandom(std::span<const DataRandom> dataRandoms) {
  int r = rt::Random::Range(0, 100);
  float sum = 0;
  for (const DataRandom& d : dataRandoms) {
    // With percents 30 and 70, r = 30 misses [0, 30) and takes the second value.
    if (sum <= static_cast<float>(r) && static_cast<float>(r) < sum + d.percent()) return d.value();
    sum += d.percent();
  }
  if (sum == 100.0f) return 0;
  throw rt::ArgumentException(kBadTableMessage);
}

float IntelligentRandom::RandomParabola(float value) {
  return (rt::Random::value() - 0.5f) * 2.0f * value;
}

}  // namespace ragshot::engine::random
