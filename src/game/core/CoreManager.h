#pragma once

#include "game/core/StatueManager.h"

namespace ragshot::core {

// Base of the scene's manager: starts the framework when its object is created. Subclasses put
// their own start-up in OnInitialize(); one that overrides Awake() must call this one.
class CoreManager : public StatueManager {
 public:
  void Awake() override;

 protected:
  virtual void OnInitialize() = 0;
};

}  // namespace ragshot::core
