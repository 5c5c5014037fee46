#include "game/loading/LoadingView.h"

#include <algorithm>
#include <exception>

#include "game/apps/AppsIntegration.h"
#include "game/main/level/LevelsManager.h"
#include "runtime/core/Exceptions.h"
#include "runtime/core/Log.h"
#include "runtime/services/AdMediationSdk.h"
#include "runtime/time/Time.h"

namespace ragshot::loading {

using Sdk = rt::services::AdMediationSdk;

void LoadingView::OnEnable() {
  _subscription = Sdk::onSdkInitialized().Subscribe(this, [this](const Sdk::SdkConfiguration& c) {
    _target = std::max(_target, 0.7f);
    if (auto* privacy = _privacyCanvas.get()) privacy->OnInitApplovin(c);
  });
  try {
    apps::AppsIntegration::Initialize();
  } catch (const std::exception& e) {
    _error = e.what();
    rt::Log::Error(_error);
    SetStatus(_error);
    StartRoutine(ShowErrorThenContinue());
    return;
  }
  // Without the ad-mediation service (a development provider, or ads off) no notification
  // will come, and one that came before this screen was enabled is gone: settle consent from
  // the configuration now rather than wait for ever.
  if (!apps::AppsIntegration::adMediationStarted() || Sdk::IsInitialized()) {
    if (auto* privacy = _privacyCanvas.get()) privacy->OnInitApplovin(Sdk::configuration());
  }
  StartRoutine(WaitConsent());
}

void LoadingView::OnDisable() {
  Sdk::onSdkInitialized().Unsubscribe(_subscription);
  _subscription = 0;
}

void LoadingView::Update() {
  // Eases towards the stage reached; real time, so a paused game still shows progress.
  _progress = std::min(_target, _progress + rt::Time::unscaledDeltaTime() * 1.5f);
  if (auto* fill = _progressFill.get()) fill->SetFillAmount(_progress);
}

rt::Routine LoadingView::WaitConsent() {
  while (true) {
    auto* privacy = _privacyCanvas.get();
    if (privacy && privacy->isFinished()) break;
    if (privacy && privacy->isShowed()) _target = std::max(_target, 0.8f);
    co_await rt::NextFrame();
  }
  _progress = _target = 1;
  if (auto* fill = _progressFill.get()) fill->SetFillAmount(1);
  LoadMainScene();
}

rt::Routine LoadingView::ShowErrorThenContinue() {
  co_await rt::WaitForSecondsRealtime(kErrorSeconds);
  LoadMainScene();
}

void LoadingView::LoadMainScene() {
  try {
    if (!_settings) throw rt::InvalidOperationException("no game settings to pick the scene from");
    GameScenes::LoadMainScene(_settings->environmenet().sceneName);
  } catch (const std::exception& e) {
    rt::Log::Error(std::string("The loading screen cannot load the game: ") + e.what());
    SetStatus(e.what());
  }
}

void LoadingView::SetStatus(const std::string& text) {
  if (auto* status = _statusText.get()) status->SetText(text);
}

}  // namespace ragshot::loading
