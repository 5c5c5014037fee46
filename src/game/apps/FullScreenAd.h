#pragma once

#include "runtime/core/Object.h"

namespace ragshot::rt {
class EventSystem;
}

namespace ragshot::apps {

// The game under a full-screen advert, as on a phone: from the show request until the ad is
// gone, game time stands still (time scale 0 through TimeManager) and no touch reaches the
// game or its screens. The ad provider reports the two ends; screens that leave after an ad
// wait while `isShowing()`.
class FullScreenAd {
 public:
  // An ad was asked to take the screen.
  static void Opened();
  // It is gone (hidden, or it failed to display).
  static void Closed();
  static bool isShowing() { return s_Open > 0; }

  static void ResetForTests();

 private:
  static inline int s_Open = 0;
  static inline float s_TimeScale = 1;
  static inline bool s_Inputs = false;
  static inline rt::Ref<rt::EventSystem> s_EventSystem;
};

}  // namespace ragshot::apps
