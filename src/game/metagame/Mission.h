#pragma once

#include <memory>
#include <string>

#include "game/core/CoreInterfaces.h"

namespace ragshot::metagame {

class MissionsManager;
class GameStatistics;

// A mission handle; its id is its place in the missions list.
class Mission : public core::IAsset {
 public:
  void Initialize(int id, MissionsManager* manager, GameStatistics* statistics);
  void AddValueToStatistics(int value);

  virtual bool MakeClaim();
  virtual bool IsHasTask();
  virtual bool IsHasNextTask();
  virtual int GetValue();
  virtual int GetTargetValue();
  virtual int GetTaskCost();
  virtual std::string GetTaskTitle();
  virtual int GetCurrentIDTask();

  int id() const { return _id; }

 protected:
  int _id = 0;
  GameStatistics* _statistics = nullptr;
  MissionsManager* _manager = nullptr;
};

// The multi-kill missions.
class SuperHitMission : public Mission {};

}  // namespace ragshot::metagame
