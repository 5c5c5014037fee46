/*
 * Runs the settings screen over two shared on/off settings, sound and vibration. Awake wires the
 * buttons; a switch button flips its setting, and the matching OnSwitched method then logs the new
 * value and updates the button pair. Show goes through the same OnSwitched methods, so opening the
 * screen also logs both current values.
 */
#include "game/main/ui/SettingsView.h"

#include <string>

#include "game/apps/AppsIntegration.h"
#include "game/apps/EventsLogger.h"
#include "game/engine/SenserInfo.h"
#include "runtime/core/Application.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Button.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace ragshot::main::ui {

namespace {

// The store on that platform asks for the link in the game's own settings.
constexpr bool kIPhonePlatform =
#if defined(__APPLE__) && TARGET_OS_IPHONE
    true;
#else
    false;
#endif

// Null buttons are skipped, so a layout may leave one out.
void Wire(rt::Button* button, SettingsView* owner, void (SettingsView::*action)()) {
  if (button) button->onClick.Subscribe(owner, [owner, action] { (owner->*action)(); });
}

void ShowOne(rt::Button* on, rt::Button* off, bool enable) {
  if (on) on->gameObject()->SetActive(enable);
  if (off) off->gameObject()->SetActive(!enable);
}

const char* Text(bool v) { return v ? "True" : "False"; }

}  // namespace

void SettingsView::Awake() {
  // Both buttons of a pair call the same toggle, since only the one matching the current state is
  // showing.
  Wire(_audioOn, this, &SettingsView::SwitchAudio);
  Wire(_audioOff, this, &SettingsView::SwitchAudio);
  Wire(_vibrateOn, this, &SettingsView::SwitchVibrate);
  Wire(_vibrateOff, this, &SettingsView::SwitchVibrate);
  Wire(_exitButton, this, &SettingsView::Hide);
  Wire(_showingButton, this, &SettingsView::Show);
  Wire(_privacyButton, this, &SettingsView::OpenPrivacyPolicy);
  if (_privacyButton) _privacyButton->gameObject()->SetActive(kIPhonePlatform);
}

bool SettingsView::showsPrivacyLink() { return kIPhonePlatform; }

void SettingsView::OpenPrivacyPolicy() {
  // Settings assigned to the view win over the app-wide ones; the local shared pointer keeps them
  // alive until the link is opened.
  std::shared_ptr<apps::AppsSettings> settings =
      _appsSettings ? _appsSettings : apps::AppsIntegration::settings();
  if (!settings || settings->privacyPolicyUrl.empty()) {
    rt::Log::Error("SettingsView: no privacy-policy link is set in AppsSettings");
    return;
  }
  rt::Application::OpenURL(settings->privacyPolicyUrl);
}

void SettingsView::Show() {
  apps::EventsLogger::CustomEvent("OnClickSettings", 1);
  if (_contents) _contents->SetActive(true);
  // A missing setting reads as off. Refreshing here picks up changes made elsewhere while the
  // screen was closed.
  OnSwitchedAudio(_audioInfo && _audioInfo->isEnable());
  OnSwitchedVibrate(_vibrationInfo && _vibrationInfo->isEnable());
}

void SettingsView::Hide() {
  if (_contents) _contents->SetActive(false);
}

bool SettingsView::isShown() const { return _contents && _contents->activeInHierarchy(); }

void SettingsView::OnSwitchedAudio(bool enable) {
  apps::EventsLogger::CustomEvent(std::string("Audio:") + Text(enable), 1);
  ShowOne(_audioOn, _audioOff, enable);
}

void SettingsView::OnSwitchedVibrate(bool enable) {
  apps::EventsLogger::CustomEvent(std::string("Vibrate:") + Text(enable), 1);
  ShowOne(_vibrateOn, _vibrateOff, enable);
}

void SettingsView::SwitchAudio() {
  if (!_audioInfo) return;
  _audioInfo->SwitchEnable();
  // The value is read back after the flip, so the buttons follow the setting itself.
  OnSwitchedAudio(_audioInfo->isEnable());
}

void SettingsView::SwitchVibrate() {
  if (!_vibrationInfo) return;
  _vibrationInfo->SwitchEnable();
  OnSwitchedVibrate(_vibrationInfo->isEnable());
}

}  // namespace ragshot::main::ui
