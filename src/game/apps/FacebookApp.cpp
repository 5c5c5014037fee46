/*
 * Activates at once if the service is already initialised, otherwise passes activation to Init as
 * its callback, and sets s_IsInited last.
 */
#include "game/apps/FacebookApp.h"

#include "runtime/services/SocialSdk.h"

namespace ragshot::apps {

using Sdk = rt::services::SocialSdk;

FacebookApp::FacebookApp() {
  if (Sdk::isInitialized()) {
    Activate();
  } else {
    Sdk::Init([] { Activate(); });
  }
}

void FacebookApp::Activate() {
  Sdk::ActivateApp();
  Sdk::LogAppEvent("fb_mobile_activate_app");
  Sdk::SetAdvertiserIDCollectionEnabled(true);
  s_IsInited = true;
}

}  // namespace ragshot::apps
