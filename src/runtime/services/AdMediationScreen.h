#pragma once

#include "runtime/scene/Component.h"

namespace ragshot::rt::services {

// What the local ad-mediation service puts on the screen: a full-screen advert while one is
// showing (with its placement and the seconds left until its unattended end), and the banner
// strip at the bottom while the banner shows. Lives on one object kept across scene loads,
// made by the service the first time it shows something.
class AdMediationScreen : public Component {
 public:
  // Puts the screen in place for the running runtime if it is not there yet.
  static void Ensure();

  void OnGUI() override;
};

}  // namespace ragshot::rt::services
