/*
 * Names the kinds of level and holds one template's settings, whose flags
 * LevelsManager::LevelToType reduces to a single kind.
 */
#pragma once

#include <string>
#include <vector>

namespace ragshot::main::level {

enum class LevelType { standard = 0, boss = 1, bonus = 2, bomb = 3 };

inline const char* ToString(LevelType t) {
  switch (t) {
    case LevelType::boss:
      return "boss";
    case LevelType::bonus:
      return "bonus";
    case LevelType::bomb:
      return "bomb";
    // Covers standard and any value without a name, so the result is never null.
    default:
      return "standard";
  }
}

// One level template's settings.
struct Settings {
  float verticalAngle = 20;
  float horizontalAngle = 30;
  float forceCoeffEnemy = 1;
  float forceCoeffEnmvironment = 1;
  // Several flags may be set together: boss wins over bomb, bomb over bonus.
  bool isBoss = false;
  bool isBomb = false;
  bool isBonusLevel = false;
  std::vector<std::string> camerasNames;
};

}  // namespace ragshot::main::level
