#pragma once

#include <vector>

#include "runtime/core/AnimationCurve.h"

namespace ragshot::main::level {

// Pacing of automatic interstitials by player level.
struct ADSShow {
  rt::AnimationCurve adsEverySeconds;
  std::vector<int> levelsIgnored;

  void UpdateADSEverySeconds(int levelID) const;
  bool IsAllowShowADS(int levelID) const;
};

}  // namespace ragshot::main::level
