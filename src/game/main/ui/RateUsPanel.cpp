/*
 * Runs a one-answer rating dialog. Show resets the stars and answered_; after that either a star
 * or the later button sets answered_, and the other is ignored. A star reports its rating at once,
 * lights the row and leaves CloseLater to hide the panel after a short delay, while the later
 * button reports 0 and hides it immediately.
 */
#include "game/main/ui/RateUsPanel.h"

#include <string>

#include "game/apps/AppsIntegration.h"
#include "game/apps/EventsLogger.h"
#include "runtime/animation/Animator.h"
#include "runtime/core/Application.h"
#include "runtime/core/Json.h"
#include "runtime/core/Log.h"
#include "runtime/services/EventMetricsSdk.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"

namespace ragshot::main::ui {

void RateUsPanel::Start() {
  for (StarInfo& star : _starsInfo) {
    star.panel = this;
    // Copied by value because the loop reference must not be used once the handler runs later.
    const int id = star.id;
    if (star.button) star.button->onClick.Subscribe(this, [this, id] { OnClickButton(id); });
  }
  if (_later)
    _later->onClick.Subscribe(this, [this] {
      // Without this, pressing later during the delay after a star tap would report a second
      // result.
      if (answered_) return;
      answered_ = true;
      Hide();
      Report(0);
    });
}

void RateUsPanel::Show() {
  answered_ = false;
  if (_starsMoving) _starsMoving->SetSpeed(1);
  for (StarInfo& star : _starsInfo) {
    if (!star.button) continue;
    if (auto* image = star.button->GetComponent<rt::Image>()) image->SetSprite(_offSprite);
    star.button->SetInteractable(true);
  }
  Panel::Show();
}

void RateUsPanel::Report(int rating) {
  rt::Json p = rt::Json::MakeObject();
  p.set("ad_type", "new_player");
  p.set("rate_result", std::to_string(rating));
  rt::services::EventMetricsSdk::ReportEvent("rate_us", p);
}

void RateUsPanel::OnClickButton(int id) {
  if (answered_) return;
  answered_ = true;
  if (_starsMoving) _starsMoving->SetSpeed(0);
  for (StarInfo& star : _starsInfo) {
    if (!star.button) continue;
    if (auto* image = star.button->GetComponent<rt::Image>())
      image->SetSprite(star.id <= id ? _onSprite : _offSprite);
    star.button->SetInteractable(false);
  }
  // Star ids count from 0: tapping id 3 lights ids 0 to 3 and reports 4.
  const int rating = id + 1;
  Report(rating);
  apps::EventsLogger::CustomEvent("RateUs:" + std::to_string(rating), 1);
  StartRoutine(CloseLater(rating));
}

rt::Routine RateUsPanel::CloseLater(int rating) {
  // Real time, so a paused game clock does not keep the panel open.
  co_await rt::WaitForSecondsRealtime(kCloseDelay);
  // The top rating equals the number of stars, so with five entries only id 4 opens the store
  // page; this needs ids running from 0 without gaps.
  if (rating == static_cast<int>(_starsInfo.size())) {
    std::shared_ptr<apps::AppsSettings> settings =
        _appsSettings ? _appsSettings : apps::AppsIntegration::settings();
    if (settings && !settings->storePageUrl.empty())
      rt::Application::OpenURL(settings->storePageUrl);
    else
      rt::Log::Error("RateUsPanel: no store-page link is set in AppsSettings");
  }
  Hide();
}

}  // namespace ragshot::main::ui
