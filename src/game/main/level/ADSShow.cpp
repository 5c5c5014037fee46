/*
 * Reads the interstitial interval for a level off a curve and refuses ads on listed levels; an
 * empty list allows every level.
 */
#include "game/main/level/ADSShow.h"

#include <algorithm>

#include "game/apps/ADSManager.h"

namespace ragshot::main::level {

void ADSShow::UpdateADSEverySeconds(int levelID) const {
  apps::ADSManager::SetShowInterstitialEvery(adsEverySeconds.Evaluate(static_cast<float>(levelID)));
}

bool ADSShow::IsAllowShowADS(int levelID) const {
  return std::find(levelsIgnored.begin(), levelsIgnored.end(), levelID) == levelsIgnored.end();
}

}  // namespace ragshot::main::level
