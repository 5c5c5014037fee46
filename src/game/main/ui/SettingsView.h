#pragma once

#include <memory>

#include "game/core/IPanel.h"
#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::engine {
class SenserInfo;
}
namespace ragshot::apps {
class AppsSettings;
}
namespace ragshot::rt {
class Button;
class GameObject;
}  // namespace ragshot::rt

namespace ragshot::main::ui {

// The settings screen: sound and vibration switches (each an on and an off button, one shown
// at a time) and the privacy-policy link.
class SettingsView : public rt::Component, public IPanel {
 public:
  void Awake() override;

  void Show() override;
  void Hide() override;
  void SwitchAudio();
  void SwitchVibrate();
  void OnSwitchedAudio(bool enable);
  void OnSwitchedVibrate(bool enable);
  bool isShown() const;
  // Whether this platform shows the privacy link here (the consent screen has it elsewhere).
  static bool showsPrivacyLink();

  rt::Ref<rt::GameObject> _contents;
  rt::Button* _privacyButton = nullptr;
  rt::Button* _exitButton = nullptr;
  rt::Button* _showingButton = nullptr;
  std::shared_ptr<engine::SenserInfo> _audioInfo;
  std::shared_ptr<engine::SenserInfo> _vibrationInfo;
  rt::Button* _audioOn = nullptr;
  rt::Button* _audioOff = nullptr;
  rt::Button* _vibrateOn = nullptr;
  rt::Button* _vibrateOff = nullptr;
  // Where the links come from; unset: the settings the app started with.
  std::shared_ptr<apps::AppsSettings> _appsSettings;

 private:
  void OpenPrivacyPolicy();
};

}  // namespace ragshot::main::ui
