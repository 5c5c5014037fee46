/*
 * Simulates banner, interstitial and rewarded ads with local windows. The constructor builds the
 * windows, then marks each enabled kind as loaded. Showing an interstitial or rewarded ad stores
 * the caller's callbacks and clears the loaded flag; the window's button then hides the window,
 * runs one callback and loads the next ad. A rewarded ad also stops game time between those two
 * steps. Sizes derive from screen factors measured once and shared by the whole process.
 */
#include "game/apps/ADSSimulator.h"

#include "game/apps/exception/AdsExceptions.h"
#include "game/core/TimeManager.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/services/AdMediationSdk.h"

namespace ragshot::apps {

using adsview::GUIBox;
using adsview::GUIButton;
using adsview::Window;

namespace {
bool g_scaled = false;
float g_widthScaling = 1, g_heightScaling = 1;

// Measures the screen on the first call only, so a later resize leaves the factors as they were. A
// 540 x 960 screen gives 0.5 for both.
void Scale() {
  if (g_scaled) return;
  g_widthScaling = static_cast<float>(rt::Input::screenWidth()) / 1080.0f;
  g_heightScaling = static_cast<float>(rt::Input::screenHeight()) / 1920.0f;
  g_scaled = true;
}
}  // namespace

float ADSSimulator::widthScaling() {
  Scale();
  return g_widthScaling;
}
float ADSSimulator::heightScaling() {
  Scale();
  return g_heightScaling;
}
void ADSSimulator::ResetScalingForTests() {
  g_scaled = false;
  adsview::GUIView::ResetScalingForTests();
}

std::string ADSSimulator::KeyLine(const std::string& key) {
  return "The ADS is intialized with key: " + rt::services::AdMediationSdk::MaskKey(key);
}

std::string ADSSimulator::StatueLine(EventADSType e, ADSType t, const std::string& placement,
                                     const std::string& result) {
  return std::string(ToString(e)) + "ADS: " + ToString(t) + ", Placement: " + placement +
         "Result: " + result;
}

ADSSimulator::ADSSimulator(const std::string& key, bool useBanner, bool useInterstitial,
                           bool useRewardsVideo)
    : _useBanner(useBanner), _useInterstitial(useInterstitial), _useRewardsVideo(useRewardsVideo) {
  // Checked before any window exists, so a rejected key leaves nothing to dispose of.
  if (key.empty()) throw exception::ArgumentEmptryOrNullException();
  rt::Log::Info(KeyLine(key));
  CreateWindows();
  CreateBanner();
  LoadInterstitial();
  LoadRewardedVideo();
}

// The buttons' handlers hold a bare pointer to this object, so the windows are disposed of before
// it goes.
ADSSimulator::~ADSSimulator() {
  for (auto* w : {_bannerWindow.get(), _interstitialWindow.get(), _rewardsVideoWindow.get()})
    if (w) w->Dispose();
}

// The constructor calls this with all three pointers null, so every window is built; a repeated
// call would replace only those whose object is no longer alive.
void ADSSimulator::CreateWindows() {
  const float W = static_cast<float>(rt::Input::screenWidth());
  const float H = static_cast<float>(rt::Input::screenHeight());
  const float w = widthScaling(), h = heightScaling();
  // On a 1080 x 1920 screen this is a 100 x 100 square at x 960, y 20, which leaves 20 free on the
  // right.
  const rt::Rect close(W - 120 * w, 20 * h, 100 * w, 100 * h);
  if (!_bannerWindow || !_bannerWindow->alive()) {
    _bannerWindow = std::make_unique<Window>(rt::GameObject::Create("Banner"));
    _bannerWindow->gameObject()->AddComponent<GUIBox>()->Initialize("Banner",
                                                                    {0, H - 80 * h, W, 80 * h});
  }
  if (!_interstitialWindow || !_interstitialWindow->alive()) {
    _interstitialWindow = std::make_unique<Window>(rt::GameObject::Create("Interstitial"));
    rt::GameObject* go = _interstitialWindow->gameObject();
    go->AddComponent<GUIBox>()->Initialize("", {0, 0, W, H});
    go->AddComponent<GUIButton>()->Initialize("X", close, [this] { CloseInterstitial(); });
  }
  if (!_rewardsVideoWindow || !_rewardsVideoWindow->alive()) {
    _rewardsVideoWindow = std::make_unique<Window>(rt::GameObject::Create("RewardsVideo"));
    rt::GameObject* go = _rewardsVideoWindow->gameObject();
    go->AddComponent<GUIBox>()->Initialize("", {0, 0, W, H});
    go->AddComponent<GUIButton>()->Initialize("X", close, [this] { CloseRewardsVideo(); });
    // At width 1080 this is 540 - 75 = 465, so the button spans 465 to 715 and stays left of the
    // close button at 960.
    const float left = static_cast<float>(rt::Input::screenWidth() / 2) - 75 * w;
    go->AddComponent<GUIButton>()->Initialize("Completed", {left, 20 * h, 250 * w, 100 * h},
                                              [this] { CompleteRewardsVideo(); });
  }
}

void ADSSimulator::SetUseBanner(bool v) {
  _useBanner = v;
  if (v) bannerIsLoaded = true;
}
void ADSSimulator::SetUseInterstitial(bool v) {
  _useInterstitial = v;
  if (v) interstitialIsLoaded = true;
}
void ADSSimulator::SetUseRewardedVideo(bool v) {
  _useRewardsVideo = v;
  if (v) rewardsVideoIsLoaded = true;
}

void ADSSimulator::CreateBanner() {
  if (!_useBanner) return;
  bannerIsLoaded = true;
  rt::Log::Info("The Banner ad is Loaded.");
}

void ADSSimulator::LoadInterstitial() {
  if (!_useInterstitial) return;
  interstitialIsLoaded = true;
  rt::Log::Info("The Interstitial ad is Loaded.");
}

void ADSSimulator::LoadRewardedVideo() {
  if (!_useRewardsVideo) return;
  rewardsVideoIsLoaded = true;
  rt::Log::Info("The RewardsVideo ad is Loaded.");
}

void ADSSimulator::EventStatue(EventADSType e, ADSType t, const std::string& placement,
                               const std::string& result) {
  rt::Log::Info(StatueLine(e, t, placement, result));
}

bool ADSSimulator::DisplayBanner() {
  if (!bannerIsLoaded) return false;
  _bannerWindow->ShowWindow("");
  return true;
}

void ADSSimulator::HideBanner() { _bannerWindow->HideWindow(); }

bool ADSSimulator::ShowInterstitial(const std::string& placementName, rt::Action onClosed) {
  if (!IsInterstitialAvailable()) return false;
  _onClosedInterstitial = std::move(onClosed);
  _interstitialWindow->ShowWindow(placementName);
  // One load serves one showing: further calls return false until the flag is set again, normally
  // by CloseInterstitial.
  interstitialIsLoaded = false;
  return true;
}

bool ADSSimulator::ShowRewardedVideo(const std::string& placementName, rt::Action onCompleted,
                                     rt::Action onClosed) {
  if (!IsRewardedideoAvailable()) return false;
  // Both are stored, but a button press runs just one of them: Completed the first, X the second.
  _onCompletedRewardsVideo = std::move(onCompleted);
  _onClosedRewardsVideo = std::move(onClosed);
  // The game stops under a rewarded video.
  TimeManager::SetTimeScale(0);
  _rewardsVideoWindow->ShowWindow(placementName);
  rewardsVideoIsLoaded = false;
  return true;
}

void ADSSimulator::CloseInterstitial() {
  _interstitialWindow->HideWindow();
  // The next ad is loaded after the callback, so a callback that asks for another at once, without
  // loading it, is refused.
  if (_onClosedInterstitial) _onClosedInterstitial();
  LoadInterstitial();
}

void ADSSimulator::CompleteRewardsVideo() {
  _rewardsVideoWindow->HideWindow();
  if (_onCompletedRewardsVideo) _onCompletedRewardsVideo();
  LoadRewardedVideo();
  // Done after the callback, so game time runs at 1 on return whatever scale the callback set.
  TimeManager::SetTimeScale(1);
}

void ADSSimulator::CloseRewardsVideo() {
  _rewardsVideoWindow->HideWindow();
  if (_onClosedRewardsVideo) _onClosedRewardsVideo();
  LoadRewardedVideo();
  TimeManager::SetTimeScale(1);
}

}  // namespace ragshot::apps
