#pragma once

#include <string>

#include "game/apps/IADS.h"

namespace ragshot::apps {

// Development provider that only writes console lines and never calls back. Its kinds start
// switched off, so the facade refuses until they are switched on through it.
class ADSDebugger : public IADS {
 public:
  explicit ADSDebugger(const std::string& key);

  bool useBanner() const override { return _useBanner; }
  void SetUseBanner(bool v) override { _useBanner = v; }
  bool useInterstitial() const override { return _useInterstitial; }
  void SetUseInterstitial(bool v) override { _useInterstitial = v; }
  bool useRewardedVideo() const override { return _useRewardedVideo; }
  void SetUseRewardedVideo(bool v) override { _useRewardedVideo = v; }
  void CreateBanner() override;
  bool DestroyBanner() override;
  void LoadInterstitial() override;
  void LoadRewardedVideo() override;
  bool IsInterstitialAvailable() override { return true; }
  bool IsRewardedideoAvailable() override { return true; }
  void EventStatue(EventADSType eventADSType, ADSType adsType, const std::string& placement,
                   const std::string& result) override;
  bool DisplayBanner() override;
  void HideBanner() override;
  bool ShowInterstitial(const std::string& placementName, rt::Action onClose) override;
  bool ShowRewardedVideo(const std::string& placementName, rt::Action onCompleted,
                         rt::Action onClose) override;

 private:
  bool _useBanner = false;
  bool _useInterstitial = false;
  bool _useRewardedVideo = false;
};

}  // namespace ragshot::apps
