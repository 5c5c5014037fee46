#pragma once

#include "game/core/IGameStatue.h"
#include "runtime/scene/Component.h"

namespace ragshot::core {

// Owns the current game state of the scene and switches between states.
class StatueManager : public rt::Component {
 public:
  // End() of the current state (if any), then Start() of `statue`, which becomes current.
  // Switching to the current state again ends and restarts it.
  void SwitchToStatue(IGameStatue* statue);

  IGameStatue* gameStatue() const { return m_GameStatue; }
  void SetGameStatue(IGameStatue* statue) { m_GameStatue = statue; }

 protected:
  StatueManager() = default;

  IGameStatue* m_GameStatue = nullptr;
};

}  // namespace ragshot::core
