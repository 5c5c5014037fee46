#pragma once

#include <string>
#include <vector>

#include "game/apps/IADS.h"
#include "runtime/services/AdMediationSdk.h"

namespace ragshot::apps::vorn {

// The release ad provider: a thin adapter over the ad-mediation service. Nothing is ready
// until the service reports that it is initialised; its notifications arrive on the main
// thread.
class AppLovinADS : public IADS {
 public:
  struct AdUnits {
    std::string banner;
    std::string interstitial;
    std::string rewarded;
  };

  AppLovinADS(const std::string& key, AdUnits units, bool useBanner, bool useInterstitial,
              bool useRewardedVideo);
  ~AppLovinADS() override;
  AppLovinADS(const AppLovinADS&) = delete;
  AppLovinADS& operator=(const AppLovinADS&) = delete;

  bool useBanner() const override { return _useBanner; }
  void SetUseBanner(bool v) override { _useBanner = v; }
  bool useInterstitial() const override { return _useInterstitial; }
  void SetUseInterstitial(bool v) override { _useInterstitial = v; }
  bool useRewardedVideo() const override { return _useRewardsVideo; }
  void SetUseRewardedVideo(bool v) override { _useRewardsVideo = v; }
  void CreateBanner() override;
  bool DestroyBanner() override;
  void LoadInterstitial() override;
  void LoadRewardedVideo() override;
  bool IsInterstitialAvailable() override;
  bool IsRewardedideoAvailable() override;
  void EventStatue(EventADSType eventADSType, ADSType adsType, const std::string& placement,
                   const std::string& result) override;
  bool DisplayBanner() override;
  void HideBanner() override;
  bool ShowInterstitial(const std::string& placementName, rt::Action onClose) override;
  bool ShowRewardedVideo(const std::string& placementName, rt::Action onCompleted,
                         rt::Action onClose) override;

  // Set when the service reports that it is initialised.
  static inline bool isInited = false;

  // The app-analytics service's predefined purchase event.
  static constexpr const char* kPurchaseEvent = "purchase";

 private:
  using Sdk = rt::services::AdMediationSdk;
  void OnSdkInitialized(const Sdk::SdkConfiguration& configuration);
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const Sdk::AdInfo& adInfo);

  const std::string _bannerUniyAD;
  const std::string _interstitialUniyAD;
  const std::string _rewardedVideoUniyAD;
  bool _useBanner;
  bool _useInterstitial;
  bool _useRewardsVideo;
  rt::Action _onCompletedRewardsVideo;
  rt::Action _onClosedInterstitial;
  // Subscriptions to the service's static notifications, taken back on destruction.
  std::vector<std::function<void()>> _unsubscribe;
};

}  // namespace ragshot::apps::vorn
