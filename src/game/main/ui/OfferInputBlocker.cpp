#include "game/main/ui/OfferInputBlocker.h"

#include "game/apps/FullScreenAd.h"
#include "game/input/ControllerInputs.h"
#include "game/main/level/GameManager.h"
#include "game/main/ui/Panel.h"
#include "runtime/core/Object.h"

namespace ragshot::main::ui {

using input::ControllerInputs;

bool OfferInputBlocker::AnyOpen() const {
  for (Panel* p : _offers)
    if (rt::IsLive(p) && p->activeSelf()) return true;
  return false;
}

void OfferInputBlocker::Update() {
  if (AnyOpen()) {
    if (ControllerInputs::s_EnableInputs) {
      ControllerInputs::s_EnableInputs = false;
      blocking_ = true;
    }
    return;
  }
  // An advert over the game holds the input itself and gives it back when it closes.
  if (blocking_ && !apps::FullScreenAd::isShowing()) Release();
}

void OfferInputBlocker::Release() {
  blocking_ = false;
  // It was on when the offer took it; a level that ended meanwhile keeps it off.
  if (!GameManager::isFinished()) ControllerInputs::s_EnableInputs = true;
}

void OfferInputBlocker::OnDestroy() {
  if (blocking_) Release();
}

}  // namespace ragshot::main::ui
