#pragma once

#include "game/core/GameStatue.h"

namespace ragshot::engine {

class ILevelStarted {
 public:
  virtual ~ILevelStarted() = default;
  virtual void LevelStarted() = 0;
};

class ILevelFailed {
 public:
  virtual ~ILevelFailed() = default;
  virtual void LevelFailed() = 0;
};

class ILevelCompleted {
 public:
  virtual ~ILevelCompleted() = default;
  virtual void LevelCompleted() = 0;
};

// Switches touch input on and tells the listeners the level started.
class LevelStatueStarted : public core::GameStatue<ILevelStarted> {
 public:
  void Start() override;
};

// Switches touch input off and tells the listeners the level was lost.
class LevelStatueFailed : public core::GameStatue<ILevelFailed> {
 public:
  void Start() override;
};

// Switches touch input off and tells the listeners the level was won.
class LevelStatueCompleted : public core::GameStatue<ILevelCompleted> {
 public:
  void Start() override;
};

}  // namespace ragshot::engine
