#pragma once

namespace ragshot {

// The only code in the game that changes the engine's global time scale.
class TimeManager {
 public:
  static inline float defaultScale = 1;
  // Time scale 1, and the screen never dims while the game runs.
  static void Initialize();
  static void PauseGame();
  static void PauseSlow();
  static void SetTimeScale(float scale);
  static void MakeDefaultScale();
};

}  // namespace ragshot
