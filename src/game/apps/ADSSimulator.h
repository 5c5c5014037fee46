#pragma once

#include <memory>
#include <string>

#include "game/apps/IADS.h"
#include "game/apps/adsview/Window.h"

namespace ragshot::apps {

// Development provider: fake ad windows drawn over the game, closed or completed with
// on-screen buttons, calling the facade back as the real provider does. The windows are made
// once and kept across scene loads.
class ADSSimulator : public IADS {
 public:
  // Throws ArgumentEmptryOrNullException for an empty key.
  ADSSimulator(const std::string& key, bool useBanner, bool useInterstitial, bool useRewardsVideo);
  ~ADSSimulator() override;
  ADSSimulator(const ADSSimulator&) = delete;
  ADSSimulator& operator=(const ADSSimulator&) = delete;

  // Screen size over 1080 x 1920, taken once at first use.
  static float widthScaling();
  static float heightScaling();
  static void ResetScalingForTests();

  bool useBanner() const override { return _useBanner; }
  void SetUseBanner(bool v) override;
  bool useInterstitial() const override { return _useInterstitial; }
  void SetUseInterstitial(bool v) override;
  bool useRewardedVideo() const override { return _useRewardsVideo; }
  void SetUseRewardedVideo(bool v) override;
  void CreateBanner() override;
  bool DestroyBanner() override { return true; }
  void LoadInterstitial() override;
  void LoadRewardedVideo() override;
  bool IsInterstitialAvailable() override { return _useInterstitial && interstitialIsLoaded; }
  bool IsRewardedideoAvailable() override { return _useRewardsVideo && rewardsVideoIsLoaded; }
  void EventStatue(EventADSType eventADSType, ADSType adsType, const std::string& placement,
                   const std::string& result) override;
  bool DisplayBanner() override;
  void HideBanner() override;
  bool ShowInterstitial(const std::string& placementName, rt::Action onClosed) override;
  bool ShowRewardedVideo(const std::string& placementName, rt::Action onCompleted,
                         rt::Action onClosed) override;

  bool bannerIsLoaded = false;
  bool interstitialIsLoaded = false;
  bool rewardsVideoIsLoaded = false;
  bool bannerIsDisplaying() const { return _bannerWindow && _bannerWindow->isEnable; }
  bool interstitialIsDisplaying() const {
    return _interstitialWindow && _interstitialWindow->isEnable;
  }
  bool rewardsVideoIsDisplaying() const {
    return _rewardsVideoWindow && _rewardsVideoWindow->isEnable;
  }
  adsview::Window* bannerWindow() const { return _bannerWindow.get(); }
  adsview::Window* interstitialWindow() const { return _interstitialWindow.get(); }
  adsview::Window* rewardsVideoWindow() const { return _rewardsVideoWindow.get(); }

  // What the windows' buttons run.
  void CloseInterstitial();
  void CompleteRewardsVideo();
  void CloseRewardsVideo();

  // The status line both development providers write.
  static std::string StatueLine(EventADSType eventADSType, ADSType adsType,
                                const std::string& placement, const std::string& result);
  // The start-up line, the key shortened to its first four characters.
  static std::string KeyLine(const std::string& key);

 private:
  void CreateWindows();

  rt::Action _onCompletedRewardsVideo;
  rt::Action _onClosedRewardsVideo;
  rt::Action _onClosedInterstitial;
  bool _useBanner;
  bool _useInterstitial;
  bool _useRewardsVideo;
  std::unique_ptr<adsview::Window> _bannerWindow;
  std::unique_ptr<adsview::Window> _interstitialWindow;
  std::unique_ptr<adsview::Window> _rewardsVideoWindow;
};

}  // namespace ragshot::apps
