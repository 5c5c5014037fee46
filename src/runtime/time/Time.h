#pragma once

#include <cstdint>

namespace ragshot::rt {

// The engine's clocks. Game time is stretched by timeScale; real (unscaled) time is not.
class Time {
 public:
  static float timeScale();
  static void SetTimeScale(float scale);
  // Seconds of game time since the last frame (the fixed step inside fixed steps).
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float dt);
  // Game time since start (at the start of this frame, or of this fixed step).
  static double time();
  static double fixedTime();
  static double unscaledTime();
  static double realtimeSinceStartup();
  static int64_t frameCount();
  static bool inFixedTimeStep();
  // Largest game-time step one frame may take, so a stall does not explode physics.
  static float maximumDeltaTime();

  // Stored settings; the window driver applies them.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static int vSyncCount();
  static void SetVSyncCount(int count);
  static bool screenNeverSleeps();
  static void SetScreenNeverSleeps(bool never);

  // Frame-loop side (runtime only).
  static void ResetAll();
  static void BeginFrame(double realNow, double realDelta);
  static void BeginFixedStep();
  static void EndFixedStep();
};

}  // namespace ragshot::rt
