/*
 * Loops a finger gesture by turning a real-time clock into position, scale and opacity each frame.
 * Start switches the object off past the last hint level, otherwise it notes the rest point and
 * waits for the first shot.
 */
#include "game/main/ui/DragHint.h"

#include <cmath>

#include "game/main/level/LevelsData.h"
#include "game/main/level/MainGameplayDelegats.h"
#include "runtime/core/Mathf.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/RectTransform.h"

namespace ragshot::main::ui {

void DragHint::Start() {
  const int level = _levelsData ? _levelsData->playerLevel() : 1;
  if (level > _untilLevel || !_finger) {
    gameObject()->SetActive(false);
    return;
  }
  restX_ = _finger->anchoredPosition().x;
  restY_ = _finger->anchoredPosition().y;
  shootSubscription_ =
      MainGameplayDelegats::onShoot.Subscribe(this, [this] { gameObject()->SetActive(false); });
}

void DragHint::OnDestroy() {
  if (shootSubscription_) MainGameplayDelegats::onShoot.Unsubscribe(shootSubscription_);
  shootSubscription_ = 0;
}

void DragHint::Update() {
  if (!_finger) return;
  if (_showWith && !_showWith->activeInHierarchy()) {
    if (_group) _group->SetAlpha(0);
    // Starts the gesture from the press when the view comes back, not halfway through a drag.
    clock_ = 0;
    return;
  }
  clock_ = std::fmod(clock_ + rt::Time::unscaledDeltaTime(), _period);
  const float u = clock_ / _period;
  // 0-0.12 press, 0.12-0.7 drag right, left and back, 0.7-0.82 release, then a pause.
  float x = 0, scale = 1, alpha = 1;
  if (u < 0.12f) {
    scale = 1.25f - 0.25f * u / 0.12f;
    alpha = u / 0.12f;
  } else if (u < 0.7f) {
    // One full sine over the drag: at u = 0.265 a quarter is done and the finger is 190 units
    // right, at 0.41 it is back at rest, at 0.555 it is 190 left.
    x = std::sin((u - 0.12f) / 0.58f * 2 * rt::Mathf::PI) * _reach;
  } else if (u < 0.82f) {
    scale = 1 + 0.25f * (u - 0.7f) / 0.12f;
    alpha = 1 - (u - 0.7f) / 0.12f;
  } else {
    alpha = 0;
  }
  _finger->SetAnchoredPosition({restX_ + x, restY_});
  _finger->transform()->SetLocalScale(rt::Vector3::one() * scale);
  if (_group) _group->SetAlpha(alpha);
}

}  // namespace ragshot::main::ui
