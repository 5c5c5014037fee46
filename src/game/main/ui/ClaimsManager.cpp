/*
 * Walks through the possible offers when the level starts and shows each one that its panel
 * allows. Offer ties a panel to a claim that does the bookkeeping and logs the session's end once
 * the player takes it. A shown offer also asks for the jingle, which turns the sound switch off
 * for a moment; soundMuted_ records that debt until the routine or OnDestroy pays it. Without game
 * data Start offers nothing.
 */
#include "game/main/ui/ClaimsManager.h"

#include "game/apps/EventsLogger.h"
#include "game/engine/SenserInfo.h"
#include "game/main/GameData.h"
#include "game/main/ui/ClaimBehaviour.h"
#include "game/main/ui/ClaimPanel.h"
#include "game/main/ui/KeyPrizePanel.h"
#include "game/main/ui/RewardedIndependencyDay.h"
#include "game/main/ui/RewardedPanel.h"
#include "runtime/audio/AudioSource.h"

namespace ragshot::main::ui {

using apps::EventsLogger;
using apps::SessionStatue;

// Read in Awake so that the answer stands before Start shows the pose panel, which asks for it in
// Show.
void ClaimsManager::Awake() { hasSkinToReward_ = _gameData && _gameData->hasRewarded(); }

void ClaimsManager::Start() {
  if (!_gameData) return;
  if (_gameData->hasClaim() && _claimPanel && _claimPanel->AllowShow())
    Offer(_claimPanel, "Claim", [data = _gameData] { data->RemoveClaim(); });
  if (_gameData->hasRewarded() && _rewardedSkinPanel && _rewardedSkinPanel->AllowShow())
    Offer(_rewardedSkinPanel, "RewardedSkin", nullptr);
  if (_rewardedShapePanel && _rewardedShapePanel->AllowShow())
    Offer(_rewardedShapePanel, "RewardedShape", nullptr);
  if (_keyPrizePanel && _keyPrizePanel->AllowShow()) {
    _keyPrizePanel->Show();
    PlayOfferSound();
  }
  TryToShowIndepedencyDayPanel();
}

void ClaimsManager::Offer(ClaimBehaviour* panel, const char* session,
                          std::function<void()> onClaimed) {
  const std::string name = session;
  EventsLogger::SessionEvent(name, SessionStatue::Started);
  // The claim must be in place before Show: ClaimPanel may grant the pose right inside Show,
  // without a button press.
  panel->AddClaim(std::make_shared<Claim>(name, [name, onClaimed = std::move(onClaimed)] {
    if (onClaimed) onClaimed();
    EventsLogger::SessionEvent(name, SessionStatue::Completed);
  }));
  panel->Show();
  PlayOfferSound();
}

void ClaimsManager::TryToShowIndepedencyDayPanel() {
  if (!_claimIndependencyDay || !_claimIndependencyDay->AllowShow()) return;
  auto data = _gameData;
  _claimIndependencyDay->AddClaim(std::make_shared<Claim>("IndependencyDay", [data] {
    if (data) data->RemoveClaim();
    EventsLogger::SessionEvent("Claim", SessionStatue::Completed);
  }));
  _claimIndependencyDay->Show();
  PlayOfferSound();
}

void ClaimsManager::PlayOfferSound() {
  // A player who has the sound off leaves here with soundMuted_ still false, so nothing later
  // switches it on.
  if (!_senser || !_senser->isEnable()) return;
  if (_source) _source->Play();
  // A short hush: the music stops under the jingle and starts again after it.
  _senser->SetEnable(false);
  soundMuted_ = true;
  StartRoutine(SwitchSoundBackOn());
}

rt::Routine ClaimsManager::SwitchSoundBackOn() {
  // Real time: an advert that pauses the game must not keep the sound off.
  co_await rt::WaitForSecondsRealtime(kSoundOffSeconds);
  if (soundMuted_ && _senser) _senser->SetEnable(true);
  soundMuted_ = false;
}

void ClaimsManager::OnDestroy() {
  // Leaving the scene within the hush must not leave the player's sound switched off.
  if (soundMuted_ && _senser) _senser->SetEnable(true);
  soundMuted_ = false;
}

}  // namespace ragshot::main::ui
