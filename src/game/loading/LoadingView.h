#pragma once

#include <memory>
#include <string>

#include "game/apps/main/PrivacyCanvas.h"
#include "game/main/level/GameSettings.h"
#include "runtime/core/Object.h"
#include "runtime/routine/Routine.h"
#include "runtime/scene/Component.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace ragshot::loading {

// The loading screen: starts the outside services, waits for the consent screen to settle and
// then loads the current environment's scene.
class LoadingView : public rt::Component {
 public:
  // Seconds a start-up error stays on screen before the game goes on without the services.
  static constexpr float kErrorSeconds = 3;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  std::shared_ptr<GameSettings> _settings;
  rt::Ref<apps::main::PrivacyCanvas> _privacyCanvas;
  // Optional screen parts.
  rt::Ref<rt::Image> _progressFill;
  rt::Ref<rt::Text> _statusText;

  float progress() const { return _progress; }
  const std::string& error() const { return _error; }

 private:
  rt::Routine WaitConsent();
  rt::Routine ShowErrorThenContinue();
  void LoadMainScene();
  void SetStatus(const std::string& text);

  int _subscription = 0;
  float _progress = 0;
  float _target = 0.35f;
  std::string _error;
};

}  // namespace ragshot::loading
