#pragma once

#include <functional>
#include <string>

#include "runtime/services/EventRecorder.h"

namespace ragshot::rt::services {

// Local stand-in for the social service: initialisation and the app-activation event.
class SocialSdk {
 public:
  static bool isInitialized();
  // Initialises; `done` runs once initialisation has completed (on the calling thread here).
  static void Init(std::function<void()> done);
  static void ActivateApp();
  static void LogAppEvent(const std::string& name);
  static void SetAdvertiserIDCollectionEnabled(bool enabled);
  static EventRecorder& recorder();
  static void ResetForTests();
};

}  // namespace ragshot::rt::services
