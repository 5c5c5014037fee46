/*
 * Moves from one state to the next, refusing null before the current state is ended.
 */
#include "game/core/StatueManager.h"

#include "runtime/core/Exceptions.h"

namespace ragshot::core {

void StatueManager::SwitchToStatue(IGameStatue* statue) {
  if (!statue) throw rt::ArgumentNullException("Value cannot be null. (Parameter 'statue')");
  if (m_GameStatue) m_GameStatue->End();
  // Set before Start(), so a switch made inside Start() ends this state and not the previous one
  // again.
  m_GameStatue = statue;
  statue->Start();
}

}  // namespace ragshot::core
