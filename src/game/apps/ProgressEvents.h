#pragma once

namespace ragshot::apps {

// Level progression reports through the fan-out.
class ProgressEvents {
 public:
  static void OnLevelStarted(int playerLevel);
  static void OnLevelFieled(int playerLevel);
  static void OnLevelCompleted(int playerLevel);
};

}  // namespace ragshot::apps
