/*
 * Draws one mission's task, progress and reward, and turns a click on the claim button into a
 * payout. Initialize binds the mission, and Refresh then rereads everything from it, keeping only
 * _isHasClaims, which MissionsPanel uses to order rows and decide whether to stay. A click on a
 * bound row ends in another Refresh, since a claim moves the mission to its next task.
 */
#include "game/metagame/MissionView.h"

#include <algorithm>
#include <string>

#include "game/metagame/Mission.h"
#include "runtime/core/Exceptions.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace ragshot::metagame {

void MissionView::Start() {
  if (_claim) _claim->onClick.Subscribe(this, [this] { OnClickClaim(); });
}

void MissionView::Initialize(Mission* mission) {
  if (!mission) throw rt::ArgumentNullException("Mission is has null value!!");
  _mission = mission;
  Refresh();
}

void MissionView::Refresh() {
  if (!_mission) return;
  // The last task only closes the ladder, so a mission that reaches it loses its row; returning
  // here also skips the task lookups below.
  if (!_mission->IsHasNextTask()) {
    _isHasClaims = false;
    gameObject()->SetActive(false);
    return;
  }
  const int task = _mission->GetCurrentIDTask();
  const int target = _mission->GetTargetValue();
  const int value = _mission->GetValue();
  const int cost = _mission->GetTaskCost();
  _isHasClaims = value >= target;
  if (!_isHasClaims) {
    if (_claim) _claim->gameObject()->SetActive(false);
    if (_background) _background->SetSprite(_disactiveBackground);
  } else {
    if (_claim) {
      _claim->gameObject()->SetActive(true);
      _claim->SetInteractable(true);
      if (auto* face = _claim->GetComponent<rt::Image>()) face->SetSprite(_activeButton);
    }
    if (_background) _background->SetSprite(_activeBackground);
    if (_claimText) _claimText->SetColor(rt::Color::white());
    if (_money) _money->SetColor(rt::Color::white());
  }
  if (_levelText) _levelText->SetText("Level " + std::to_string(task + 1));
  if (_titleText) _titleText->SetText(_mission->GetTaskTitle());
  // Progress stops at the target: 12 of 10 shows as 10/10.
  if (_amountText)
    _amountText->SetText(std::to_string(std::min(value, target)) + "/" + std::to_string(target));
  if (_claimText) _claimText->SetText(std::to_string(cost));
}

void MissionView::OnClickClaim() {
  if (!_mission) return;
  if (_mission->MakeClaim()) transform()->SetAsLastSibling();
  Refresh();
}

}  // namespace ragshot::metagame
