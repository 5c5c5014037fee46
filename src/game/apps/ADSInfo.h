#pragma once

#include "game/apps/IADS.h"

namespace ragshot::apps {

// Ad settings block of the start-up settings.
struct ADSInfo {
  bool useBanner = true;
  BannerPosition bannerPosition = BannerPosition::BOTTOM;
  bool useInterstitial = true;
  float showInterstitialEvery = 45;
  bool useRewardedVideo = true;
};

}  // namespace ragshot::apps
