/*
 * Builds a row per mission when at least one has a reward to claim, and otherwise removes the
 * screen and its button. _isInited is set only after the rows are made, and Start, Show, Hide and
 * UpdateCalculation do nothing without it. From then on the statistics event refreshes the rows
 * and recomputes _isHasClaim, which Hide uses to remove the screen once nothing is left to claim.
 */
#include "game/metagame/MissionsPanel.h"

#include <exception>
#include <string>

#include "game/apps/EventsLogger.h"
#include "game/metagame/GameStatistics.h"
#include "game/metagame/MissionView.h"
#include "game/metagame/MissionsManager.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Button.h"

namespace ragshot::metagame {

void MissionsPanel::Initialize() {
  const int total = _missionsManager ? _missionsManager->TotalMissions() : 0;
  // Sized for the whole list up front, so a row that fails leaves null at its id and the other
  // positions still match theirs.
  _missionView.assign(static_cast<size_t>(total), nullptr);
  bool anyClaim = false;
  for (int id = 0; id < total && !anyClaim; ++id) anyClaim = _missionsManager->MissionHasClaims(id);
  if (!anyClaim) {
    RemoveScreen();
    return;
  }
  _isHasClaim = true;
  for (int id = 0; id < total; ++id) {
    rt::GameObject* row = rt::Instantiate(_missionViewPrefab, _missionsViewContents);
    MissionView* view = row ? row->GetComponent<MissionView>() : nullptr;
    if (!view) {
      rt::Log::Error("MissionsPanel: the row template '" + _missionViewPrefab.name() +
                     "' makes no MissionView");
      if (row) rt::Destroy(row);
      continue;
    }
    _missionView[static_cast<size_t>(id)] = view;
    try {
      view->Initialize(_missionsManager->GetMission(id));
    } catch (const std::exception& e) {
      // A null mission makes Initialize throw; its row stays unbound while the remaining missions
      // still get theirs.
      rt::Log::Error("MissionsPanel: mission " + std::to_string(id) + ": " + e.what());
      continue;
    }
    // Later claimable rows go above earlier ones: with 1 and 3 claimable, 3 ends above 1.
    if (view->isHasClaims()) row->transform()->SetAsFirstSibling();
  }
  _isInited = true;
  updateSubscription_ =
      GameStatistics::updateCalculate().Subscribe(this, [this] { UpdateCalculation(); });
}

void MissionsPanel::RemoveScreen() {
  if (_showButton) rt::Destroy(_showButton->gameObject());
  // Cleared after the destroy so a second call cannot destroy the button twice.
  _showButton.reset();
  gameObject()->SetActive(false);
}

void MissionsPanel::Start() {
  if (!_isInited) return;
  if (_exitButton) _exitButton->onClick.Subscribe(this, [this] { Hide(); });
  if (_showButton) _showButton->onClick.Subscribe(this, [this] { Show(); });
}

void MissionsPanel::OnDestroy() {
  GameStatistics::updateCalculate().Unsubscribe(updateSubscription_);
}

void MissionsPanel::UpdateCalculation() {
  if (!_isInited) return;
  bool any = false;
  for (MissionView* view : _missionView) {
    if (!rt::IsLive(view)) continue;
    // Must come before the test below, because it recomputes isHasClaims.
    view->Refresh();
    any = any || view->isHasClaims();
  }
  _isHasClaim = any;
}

void MissionsPanel::Show() {
  if (!_isInited) return;
  if (_missionsPanel) _missionsPanel->SetActive(true);
  apps::EventsLogger::SessionEvent("MissionPanel", apps::SessionStatue::Started);
}

void MissionsPanel::Hide() {
  if (!_isInited) return;
  if (_missionsPanel) _missionsPanel->SetActive(false);
  apps::EventsLogger::SessionEvent("MissionPanel", apps::SessionStatue::Completed);
  if (!_isHasClaim) RemoveScreen();
}

}  // namespace ragshot::metagame
