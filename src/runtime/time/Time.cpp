/*
 * Holds the engine's time values in one shared state that the frame loop advances and everyone
 * else reads. BeginFrame moves real and game time on once per frame; BeginFixedStep and
 * EndFixedStep bracket each physics step, and between them time() and deltaTime() answer with the
 * fixed values.
 */
#include "runtime/time/Time.h"

#include <algorithm>

namespace ragshot::rt {

namespace {
struct TimeState {
  float timeScale = 1;
  float delta = 0;
  float unscaledDelta = 0;
  float fixedDelta = 0.02f;
  double time = 0;
  double fixedTime = 0;
  double unscaledTime = 0;
  double realNow = 0;
  int64_t frameCount = 0;
  bool inFixed = false;
  int targetFrameRate = -1;
  int vSync = 1;
  bool neverSleep = false;
};
TimeState g;
}  // namespace

float Time::timeScale() { return g.timeScale; }
void Time::SetTimeScale(float scale) { g.timeScale = std::max(0.0f, scale); }
float Time::deltaTime() { return g.inFixed ? g.fixedDelta : g.delta; }
float Time::unscaledDeltaTime() { return g.unscaledDelta; }
float Time::fixedDeltaTime() { return g.fixedDelta; }
// The lower bound keeps the step above zero, as a zero step would never advance fixedTime.
void Time::SetFixedDeltaTime(float dt) { g.fixedDelta = std::max(0.0001f, dt); }
double Time::time() { return g.inFixed ? g.fixedTime : g.time; }
double Time::fixedTime() { return g.fixedTime; }
double Time::unscaledTime() { return g.unscaledTime; }
double Time::realtimeSinceStartup() { return g.realNow; }
int64_t Time::frameCount() { return g.frameCount; }
bool Time::inFixedTimeStep() { return g.inFixed; }
float Time::maximumDeltaTime() { return 1.0f / 3.0f; }
int Time::targetFrameRate() { return g.targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { g.targetFrameRate = fps; }
int Time::vSyncCount() { return g.vSync; }
void Time::SetVSyncCount(int count) { g.vSync = count; }
bool Time::screenNeverSleeps() { return g.neverSleep; }
void Time::SetScreenNeverSleeps(bool never) { g.neverSleep = never; }

void Time::ResetAll() { g = TimeState{}; }

void Time::BeginFrame(double realNow, double realDelta) {
  g.realNow = realNow;
  g.unscaledDelta = static_cast<float>(realDelta);
  g.unscaledTime += realDelta;
  // The cap applies before the scale. A 0.5 s stall at timeScale 2 gives 1/3 * 2, about 0.667 s of
  // game time, while unscaledTime still gains the full 0.5 s.
  g.delta = std::min(static_cast<float>(realDelta), maximumDeltaTime()) * g.timeScale;
  g.time += g.delta;
  g.frameCount++;
}

void Time::BeginFixedStep() {
  // Advances first, so code in the very first step sees 0.02 at the default step, not 0.
  g.fixedTime += g.fixedDelta;
  g.inFixed = true;
}

void Time::EndFixedStep() { g.inFixed = false; }

}  // namespace ragshot::rt
