#pragma once

#include <string>

#include "game/apps/IApplication.h"
#include "runtime/core/Action.h"

namespace ragshot::apps {

enum class ADSType { interstitial = 0, rewarded = 1 };
enum class EventADSType { video_ads_available = 0, video_ads_started = 1, video_ads_watch = 2 };
enum class BannerPosition { TOP = 1, BOTTOM = 2 };

const char* ToString(ADSType v);
const char* ToString(EventADSType v);

// An ad provider behind the ads facade. A show returns false, and never calls back, when the
// kind is not in use or no ad is ready.
class IADS : public IApplication {
 public:
  virtual bool useBanner() const = 0;
  virtual void SetUseBanner(bool v) = 0;
  virtual bool useInterstitial() const = 0;
  virtual void SetUseInterstitial(bool v) = 0;
  virtual bool useRewardedVideo() const = 0;
  virtual void SetUseRewardedVideo(bool v) = 0;
  virtual void CreateBanner() = 0;
  virtual bool DestroyBanner() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual bool IsInterstitialAvailable() = 0;
  virtual bool IsRewardedideoAvailable() = 0;
  virtual void EventStatue(EventADSType eventADSType, ADSType adsType, const std::string& placement,
                           const std::string& result) = 0;
  virtual bool DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool ShowInterstitial(const std::string& placementName, rt::Action onClose) = 0;
  virtual bool ShowRewardedVideo(const std::string& placementName, rt::Action onCompleted,
                                 rt::Action onClose) = 0;
};

}  // namespace ragshot::apps
