/*
 * Draws the local ad service's state as an overlay. Ensure attaches the component to an object
 * that survives scene loads, and OnGUI reads the service's static getters afresh on each call, so
 * nothing about the advert is held here. A full-screen advert comes first and returns early, so
 * the banner strip appears only when no such advert is up.
 */
#include "runtime/services/AdMediationScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/app/Runtime.h"
#include "runtime/input/Input.h"
#include "runtime/render/GUI.h"
#include "runtime/render/RenderSystem.h"
#include "runtime/scene/GameObject.h"
#include "runtime/services/AdMediationSdk.h"

namespace ragshot::rt::services {

namespace {
Ref<AdMediationScreen> g_screen;
}  // namespace

void AdMediationScreen::Ensure() {
  // With no current runtime this returns quietly and a later call tries again.
  if (g_screen || !Runtime::TryCurrent()) return;
  RenderSystem::Ensure();
  GameObject* go = GameObject::Create("AdMediationScreen");
  DontDestroyOnLoad(go);
  g_screen = Ref<AdMediationScreen>(go->AddComponent<AdMediationScreen>());
}

void AdMediationScreen::OnGUI() {
  using Sdk = AdMediationSdk;
  const float w = static_cast<float>(Input::screenWidth());
  const float h = static_cast<float>(Input::screenHeight());
  // Text follows the window height but never drops below 12: a height of 720 gives 24, while 300
  // would give 10 and is raised to 12.
  const int size = std::max(12, static_cast<int>(h / 30));
  GUIStyle text;
  text.fontSize = size;
  text.alignment = TextAnchor::MiddleCenter;
  text.wordWrap = true;
  if (Sdk::isAdShowing() && Sdk::showingFormat() != Sdk::AdFormat::Banner) {
    const bool rewarded = Sdk::showingFormat() == Sdk::AdFormat::Rewarded;
    GUI::DrawRect(Rect(0, 0, w, h), Color(0.08f, 0.08f, 0.1f, 0.97f));
    GUI::Label(Rect(0, h * 0.36f, w, size * 1.6f), rewarded ? "Rewarded video" : "Advert", text);
    GUIStyle small = text;
    small.fontSize = size * 2 / 3;
    GUI::Label(Rect(0, h * 0.36f + size * 1.8f, w, size * 1.2f),
               "local ad service, placement " + Sdk::showingPlacement(), small);
    const Sdk::Settings& s = Sdk::settings();
    if (s.unattended) {
      // Rounding up makes 2.1 seconds left read as 3, and 0 appears only once the time is used up.
      const int left = static_cast<int>(std::ceil(std::max(0.0, Sdk::showingSecondsLeft())));
      // An unattended Click also reads "ends", since Pump follows that click with WatchToEnd.
      const char* end = s.unattendedAction == Sdk::UserAction::CloseEarly ? "closes" : "ends";
      GUI::Label(Rect(0, h * 0.36f + size * 3.2f, w, size * 1.2f),
                 std::string(end) + " in " + std::to_string(left) + " s", small);
    }
    return;
  }
  if (Sdk::IsAnyBannerShowing()) {
    const float strip = std::max(24.0f, h * 0.05f);
    GUI::DrawRect(Rect(0, h - strip, w, strip), Color::white());
    GUIStyle banner = text;
    banner.fontSize = static_cast<int>(strip * 0.45f);
    banner.textColor = Color(0.3f, 0.3f, 0.3f, 1);
    GUI::Label(Rect(0, h - strip, w, strip), "Banner (local ad service)", banner);
  }
}

}  // namespace ragshot::rt::services
