#pragma once

#include "runtime/core/Rect.h"
#include "runtime/core/Vector2.h"
#include "runtime/input/Input.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt::services {

// The local ad service's mediation debugger: a full-screen panel over the game listing the ad
// units with their load state, the network and the consent flags, with a close button. It
// pauses nothing; while it is open it takes the touches, so nothing under it is pressed, and
// closing it leaves the game exactly as it was. A list taller than the screen scrolls under the
// title with a drag. Lives on one object kept across scene loads.
class AdMediationDebugger : public Component {
 public:
  static void Show();
  static void Hide();
  static bool isShowing();
  // Where the close button is this frame (pixels, top-left origin), for tests and scripts.
  static Rect closeButtonRect();
  // How far the list is scrolled up, and how far it can go (0 when it fits), in pixels.
  static float scroll();
  static float maxScroll();

  void OnGUI() override;
  void OnDestroy() override;

 private:
  static void OnPointer(TouchPhase phase, Vector2 position);
};

}  // namespace ragshot::rt::services
