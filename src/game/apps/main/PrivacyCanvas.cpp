#include "game/apps/main/PrivacyCanvas.h"

#include "game/apps/AppsIntegration.h"
#include "runtime/core/Application.h"
#include "runtime/core/Log.h"

namespace ragshot::apps::main {

using State = rt::services::AdMediationSdk::ConsentDialogState;

// Runs the same on every platform: a platform that skipped it would never settle consent and
// the loading screen would wait for ever.
void PrivacyCanvas::OnInitApplovin(const SdkConfiguration& sdkConfiguration) {
  if (_isAccepted.value() == 1) {
    Hide();
    return;
  }
  switch (sdkConfiguration.consentDialogState) {
    case State::Unknown:
    case State::Applies:
      ShowGDPR();
      break;
    case State::DoesNotApply:
      _isAccepted.SetValue(1);
      Hide();
      break;
  }
}

void PrivacyCanvas::ShowGDPR() {
  if (_isShowed) return;
  _isShowed = true;
  if (rt::GameObject* contents = _contents.get()) contents->SetActive(true);
  if (rt::Button* b = _privacy.get()) b->onClick.Subscribe(this, [this] { OpenPrivacyPolicy(); });
  if (rt::Button* b = _termsAndConditions.get())
    b->onClick.Subscribe(this, [this] { OpenPrivacyPolicy(); });
  if (rt::Button* b = _accept.get()) b->onClick.Subscribe(this, [this] { Accept(); });
}

void PrivacyCanvas::OpenPrivacyPolicy() {
  const auto& settings = AppsIntegration::settings();
  if (!settings || settings->privacyPolicyUrl.empty()) {
    rt::Log::Warning("No privacy-policy link is set in AppsSettings");
    return;
  }
  rt::Application::OpenURL(settings->privacyPolicyUrl);
}

void PrivacyCanvas::Accept() {
  rt::services::AdMediationSdk::SetHasUserConsent(true);
  _isAccepted.SetValue(1);
  Hide();
}

void PrivacyCanvas::Hide() {
  InitTracking();
  if (rt::GameObject* contents = _contents.get()) contents->SetActive(false);
}

void PrivacyCanvas::InitTracking() {
  // Consent can settle more than once (accepted, then told again); tracking starts once.
  if (!_trackingStarted) {
    _trackingStarted = true;
    if (_appsFlyerPrefab) rt::Instantiate(_appsFlyerPrefab);
  }
  _isFinished = true;
}

}  // namespace ragshot::apps::main
