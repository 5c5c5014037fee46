#pragma once

#include "game/data/FieldKey.h"
#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/services/AdMediationSdk.h"
#include "runtime/ui/Button.h"

namespace ragshot::apps::main {

// The consent screen of the loading scene: once the ad-mediation service is initialised it
// asks for consent where the rules apply and the player has not accepted before, then starts
// the attribution service. The loading screen moves on when it reports finished.
class PrivacyCanvas : public rt::Component {
 public:
  using SdkConfiguration = rt::services::AdMediationSdk::SdkConfiguration;

  void OnInitApplovin(const SdkConfiguration& sdkConfiguration);
  void ShowGDPR();
  void Hide();
  void InitTracking();
  bool isFinished() const { return _isFinished; }
  bool isShowed() const { return _isShowed; }
  int isAccepted() const { return _isAccepted.value(); }

  rt::Ref<rt::GameObject> _contents;
  rt::Ref<rt::Button> _privacy;
  rt::Ref<rt::Button> _termsAndConditions;
  rt::Ref<rt::Button> _accept;
  rt::Prefab _appsFlyerPrefab;

 private:
  void OpenPrivacyPolicy();
  void Accept();

  bool _isShowed = false;
  data::FieldKey<int> _isAccepted{"SDK", "Is Accepted", 0, true};
  data::FieldKey<bool> _trackingResult{"SDK", "IsTracking", false, true};
  bool _isFinished = false;
  bool _trackingStarted = false;
};

}  // namespace ragshot::apps::main
