/*
 * Notes each requested vibration twice: in a plain list that pulses() returns and as an event in
 * the recorder. Neither depends on Init.
 */
#include "runtime/services/VibrationSdk.h"

namespace ragshot::rt::services {

namespace {
bool g_initialized = false;
std::vector<int> g_pulses;
}  // namespace

EventRecorder& VibrationSdk::recorder() {
  // The second argument puts the file in the "services" folder in place of the recorder's default.
  static EventRecorder r("vibration", "services");
  return r;
}

void VibrationSdk::Init() { g_initialized = true; }
bool VibrationSdk::isInitialized() { return g_initialized; }

void VibrationSdk::Vibrate(int milliseconds) {
  g_pulses.push_back(milliseconds);
  Json e = Json::MakeObject();
  e.set("pulse_ms", milliseconds);
  recorder().Record(std::move(e));
}

void VibrationSdk::VibratePop() {
  g_pulses.push_back(-1);
  Json e = Json::MakeObject();
  e.set("pattern", "pop");
  recorder().Record(std::move(e));
}

std::vector<int> VibrationSdk::pulses() { return g_pulses; }
// Empties the list alone; the recorder keeps its events.
void VibrationSdk::Clear() { g_pulses.clear(); }

}  // namespace ragshot::rt::services
