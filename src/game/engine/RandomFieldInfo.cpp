/*
 * Draws from the bounds as they stand at the call, max excluded.
 */
#include "game/engine/RandomFieldInfo.h"

#include "runtime/core/Random.h"

namespace ragshot::engine::random {

int RandomFieldInfo::GetRandomValue() const { return rt::Random::Range(min_, max_); }

}  // namespace ragshot::engine::random
