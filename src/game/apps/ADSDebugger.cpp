/*
 * Answers the ad provider interface with log lines alone: nothing is loaded or shown, and calls
 * that return a result report success. ADSSimulator formats the key and event lines.
 */
#include "game/apps/ADSDebugger.h"

#include "game/apps/ADSSimulator.h"
#include "runtime/core/Log.h"

namespace ragshot::apps {

using rt::Log;

ADSDebugger::ADSDebugger(const std::string& key) { Log::Info(ADSSimulator::KeyLine(key)); }

void ADSDebugger::CreateBanner() { Log::Info("The Banner ad is Loaded."); }

bool ADSDebugger::DisplayBanner() {
  Log::Info("The Banner ad is Displayed.");
  return true;
}

void ADSDebugger::HideBanner() { Log::Info("The Banner ads is Hided."); }

bool ADSDebugger::DestroyBanner() {
  Log::Info("The Banner ads is Destroy.");
  return true;
}

void ADSDebugger::LoadInterstitial() { Log::Info("The Interstitial ad is Loaded."); }

void ADSDebugger::LoadRewardedVideo() { Log::Info("The RewardsVideo ad is Loaded."); }

// The close action is dropped, so ADSManager never hears that the interstitial closed.
bool ADSDebugger::ShowInterstitial(const std::string&, rt::Action) {
  Log::Info("Show Interstitial ad.");
  return true;
}

// Logs completion at once but drops both actions, so a reward passed through ADSManager is not
// paid although the call returns true.
bool ADSDebugger::ShowRewardedVideo(const std::string&, rt::Action, rt::Action) {
  Log::Info("Show RewardsVideo ad.");
  Log::Info("RewardsVideo ad is completed.");
  return true;
}

void ADSDebugger::EventStatue(EventADSType e, ADSType t, const std::string& placement,
                              const std::string& result) {
  Log::Info(ADSSimulator::StatueLine(e, t, placement, result));
}

}  // namespace ragshot::apps
