#pragma once

#include <vector>

#include "runtime/services/EventRecorder.h"

namespace ragshot::rt::services {

// Local stand-in for the vibration plugin: it vibrates nothing on desktop, it records the
// pulses it was asked for.
class VibrationSdk {
 public:
  static void Init();
  static bool isInitialized();
  static void Vibrate(int milliseconds);
  // The plugin's short multi-pulse pattern.
  static void VibratePop();
  // Pulse lengths in ms since the last Clear; the pattern is recorded as -1.
  static std::vector<int> pulses();
  static void Clear();
  static EventRecorder& recorder();
};

}  // namespace ragshot::rt::services
