#pragma once

#include <string>

#include "runtime/services/EventRecorder.h"

namespace ragshot::rt::services {

// Local stand-in for the install-attribution service: started once per process, after the
// player's consent is settled.
class AttributionSdk {
 public:
  // The first call starts the service; later calls change nothing. False when refused.
  static bool Start(const std::string& devKey, const std::string& appId);
  static bool isStarted();
  static int startCount();
  static EventRecorder& recorder();
  static void ResetForTests();
};

}  // namespace ragshot::rt::services
