/*
 * Counts consecutive wins in the player preferences and opens the rating panel when the conditions
 * are met. Level events update the streak, while Start checks it and hands over to a routine that
 * looks again at the end of the frame.
 */
#include "game/main/ui/RateUsOffer.h"

#include "game/main/level/LevelsData.h"
#include "game/main/ui/Panel.h"
#include "runtime/core/Object.h"
#include "runtime/storage/PlayerPrefs.h"

namespace ragshot::main::ui {

using rt::PlayerPrefs;

void RateUsOffer::Awake() {
  engine::LevelStatueCompleted::Subscribe(this);
  engine::LevelStatueFailed::Subscribe(this);
  subscribed_ = true;
}

void RateUsOffer::OnDestroy() {
  if (!subscribed_) return;
  engine::LevelStatueCompleted::Unsubscribe(this);
  engine::LevelStatueFailed::Unsubscribe(this);
  subscribed_ = false;
}

void RateUsOffer::LevelCompleted() {
  PlayerPrefs::SetInt(kWinStreakKey, PlayerPrefs::GetInt(kWinStreakKey, 0) + 1);
  PlayerPrefs::Save();
}

void RateUsOffer::LevelFailed() {
  PlayerPrefs::SetInt(kWinStreakKey, 0);
  PlayerPrefs::Save();
}

// Three wins in a row at level 5 qualify; the same streak at level 4 does not, but it is kept and
// can qualify later.
bool RateUsOffer::Due() const {
  return PlayerPrefs::GetInt(kOfferedKey, 0) == 0 &&
         PlayerPrefs::GetInt(kWinStreakKey, 0) >= kWinsInARow && _levelsData &&
         _levelsData->playerLevel() >= kFromLevel;
}

void RateUsOffer::Start() {
  if (_rateUsPanel && Due()) StartRoutine(OfferLater());
}

rt::Routine RateUsOffer::OfferLater() {
  // After every first-frame offer has opened, so an open one is seen.
  co_await rt::WaitForEndOfFrame();
  for (Panel* offer : _otherOffers)
    if (rt::IsLive(offer) && offer->activeSelf()) co_return;  // a later level asks instead
  if (!rt::IsLive(_rateUsPanel) || !Due()) co_return;
  // Saved before the panel opens, so quitting while it is on screen still counts as having been
  // asked.
  PlayerPrefs::SetInt(kOfferedKey, 1);
  PlayerPrefs::Save();
  _rateUsPanel->Show();
}

}  // namespace ragshot::main::ui
