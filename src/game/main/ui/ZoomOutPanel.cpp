/*
 * Runs the normal level view by reacting to gameplay events: a shot at a target hides the listed
 * controls, the end of the hit brings them back, and the first zoom in hides another set. The
 * subscriptions last from OnEnable to OnDisable, while Show and Hide switch only the contents. The
 * replay button starts disabled and is enabled after a short delay.
 */
#include "game/main/ui/ZoomOutPanel.h"

#include "game/apps/EventsLogger.h"
#include "game/main/level/EnemyCounter.h"
#include "game/main/level/LevelType.h"
#include "game/main/level/LevelsData.h"
#include "game/main/level/LevelsManager.h"
#include "game/main/level/MainGameplayDelegats.h"
#include "game/main/ui/MainCanvasManager.h"
#include "runtime/app/Runtime.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Button.h"

namespace ragshot::main::ui {

namespace {
constexpr float kReplayEnableDelay = 0.5f;
}

void ButtonInfo::Show() const {
  // An ignored control is left alone both ways, so a shot does not change its visibility.
  if (!isIgnored && button) button->SetActive(true);
}

void ButtonInfo::Hide() const {
  if (!isIgnored && button) button->SetActive(false);
}

void ZoomOutPanel::Awake() {
  if (!_replayButton) return;
  _replayButton->SetInteractable(false);
  _replayButton->onClick.Subscribe(this, [this] {
    apps::EventsLogger::CustomEvent("OnClickReplay", 1);
    if (_mainCanvasManager) _mainCanvasManager->ReloadScene();
    // The button goes dead again so that further taps do not ask for another reload.
    _replayButton->SetInteractable(false);
  });
  StartRoutine(EnableReplayLater());
}

rt::Routine ZoomOutPanel::EnableReplayLater() {
  co_await rt::WaitForSeconds(kReplayEnableDelay);
  // The button may have been destroyed during the wait, so it is checked again.
  if (rt::IsLive(_replayButton)) _replayButton->SetInteractable(true);
}

void ZoomOutPanel::OnEnable() {
  endHitSubscription_ =
      EnemyCounter::onEndHitTarget().Subscribe(this, [this] { ShowHidingObjects(); });
  shootTargetSubscription_ = MainGameplayDelegats::onShootTarget.Subscribe(
      this, [this](rt::Transform* target) { HideHidingObjects(target); });
  zoomSubscription_ =
      MainGameplayDelegats::onZoom.Subscribe(this, [this](bool zoomIn) { OnZoomStatue(zoomIn); });
}

void ZoomOutPanel::OnDisable() {
  EnemyCounter::onEndHitTarget().Unsubscribe(endHitSubscription_);
  MainGameplayDelegats::onShootTarget.Unsubscribe(shootTargetSubscription_);
  MainGameplayDelegats::onZoom.Unsubscribe(zoomSubscription_);
}

void ZoomOutPanel::Start() {
  // From player level 2 on, the hint is switched off.
  if (_levelsData && _levelsData->playerLevel() > 1 && _tutorials) _tutorials->SetActive(false);
  // Bomb levels lose their placement controls for good: they are destroyed, not hidden.
  if (level::LevelsManager::gameLevel.type == level::LevelType::bomb) {
    rt::Destroy(_placementSelectedPanel.get());
    rt::Destroy(_placementButton.get());
  }
}

void ZoomOutPanel::OnZoomStatue(bool isZoomIn) {
  // Only the first zoom in acts; isHided is not cleared in this class, so zooming out leaves these
  // objects hidden.
  if (!isZoomIn || isHided) return;
  isHided = true;
  for (const rt::Ref<rt::GameObject>& go : _hidingOnZoom)
    if (go) go->SetActive(false);
  if (_tutorials) _tutorials->SetActive(false);
}

void ZoomOutPanel::HideHidingObjects(rt::Transform* /*target*/) {
  for (const ButtonInfo& info : _hidingGameObjectsOnShoot) info.Hide();
}

void ZoomOutPanel::ShowHidingObjects() {
  for (const ButtonInfo& info : _hidingGameObjectsOnShoot) info.Show();
}

bool ZoomOutPanel::activeSelf() const { return _contents && _contents->gameObject()->activeSelf(); }

void ZoomOutPanel::Show() {
  if (_contents) _contents->gameObject()->SetActive(true);
}

void ZoomOutPanel::Hide() {
  if (_contents) _contents->gameObject()->SetActive(false);
}

}  // namespace ragshot::main::ui
