/*
 * Shows a firework object for kShowSeconds after a win: the signal subscribed to on enable reaches
 * OnWin, which starts a routine that switches the object on, waits and switches it off.
 */
#include "game/props/PyrotechnicFirework.h"

#include "game/main/level/Level.h"
#include "runtime/scene/GameObject.h"

namespace ragshot {

// Subscribed from the first enable until destroyed (a disabled firework only misses the show).
void PyrotechnicFirework::OnEnable() {
  if (winSubscription_ != 0) return;
  winSubscription_ = main::level::Level::onWin.Subscribe(this, [this] { OnWin(); });
}

void PyrotechnicFirework::OnDestroy() {
  if (winSubscription_ != 0) main::level::Level::onWin.Unsubscribe(winSubscription_);
  winSubscription_ = 0;
}

void PyrotechnicFirework::OnWin() {
  if (isActiveAndEnabled()) StartRoutine(Show());
}

rt::Routine PyrotechnicFirework::Show() {
  rt::GameObject* firework = _firework.get();
  if (!firework) co_return;
  firework->SetActive(true);
  co_await rt::WaitForSeconds(kShowSeconds);
  // Looked up again, since the object may have been destroyed during the wait.
  if (rt::GameObject* f = _firework.get()) f->SetActive(false);
}

}  // namespace ragshot
