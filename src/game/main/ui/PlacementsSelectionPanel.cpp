/*
 * Builds one entry per appointed placement and keeps the mark on the selected one. Awake builds
 * the strip and then listens for placements being appointed or removed, each of which rebuilds it
 * from scratch. A tap comes back from an entry through SelectPlacement, which stores the choice in
 * the settings; RefreshAll then reads it from there, so the panel holds no selection of its own.
 */
#include "game/main/ui/PlacementsSelectionPanel.h"

#include <algorithm>
#include <string>

#include "game/apps/EventsLogger.h"
#include "game/engine/AudioPlay.h"
#include "game/engine/SenserInfo.h"
#include "game/main/level/MainGameplayDelegats.h"
#include "game/main/ui/PlacementSelectView.h"
#include "game/metagame/PlacementSettings.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"
#include "runtime/services/VibrationSdk.h"

namespace ragshot::main::ui {

using metagame::PlacementInfo;
using metagame::PlacementSettings;

namespace {
constexpr int kSelectVibration = 30;
}

void PlacementsSelectionPanel::Awake() {
  OnAppoint();
  if (!_settings) return;
  auto rebuild = [this](PlacementInfo* info) { OnAppointDespose(info); };
  appointSubscription_ = _settings->onAppointPlacement().Subscribe(this, rebuild);
  deposeSubscription_ = _settings->onDesposePlacement().Subscribe(this, rebuild);
}

// The settings are shared and may outlive the panel, and both callbacks capture this, so they have
// to be removed here.
void PlacementsSelectionPanel::OnDestroy() {
  if (!_settings) return;
  _settings->onAppointPlacement().Unsubscribe(appointSubscription_);
  _settings->onDesposePlacement().Unsubscribe(deposeSubscription_);
}

// Repeats the pose that Initialize may have announced during Awake, which reaches listeners that
// subscribed in between.
void PlacementsSelectionPanel::Start() {
  if (PlacementInfo* selected = PlacementSettings::placementSelected())
    MainGameplayDelegats::InvokeChangePose(selected->animationName);
  RefreshAll();
}

void PlacementsSelectionPanel::OnAppointDespose(PlacementInfo* /*info*/) { OnAppoint(); }

void PlacementsSelectionPanel::OnAppoint() {
  for (PlacementSelectView* view : _selectViews)
    if (view) rt::Destroy(view->gameObject());
  // Emptied together with the destruction above, even when there are no settings, so no pointer to
  // a destroyed entry remains.
  _selectViews.clear();
  if (!_settings) return;
  std::vector<PlacementInfo*> appointed = _settings->GetPlacementsAppointed();
  std::sort(appointed.begin(), appointed.end(),
            [](PlacementInfo* a, PlacementInfo* b) { return a->CompareTo(b) < 0; });
  PlacementInfo* selected = PlacementSettings::placementSelected();
  for (PlacementInfo* info : appointed) {
    rt::GameObject* go = rt::Instantiate(_selectedViewPrefab, _contents);
    auto* view = go ? go->GetComponent<PlacementSelectView>() : nullptr;
    // A template without the view component costs only its own entry: the instance is destroyed
    // and the loop goes on.
    if (!view) {
      rt::Log::Error("PlacementsSelectionPanel: the entry template carries no select view");
      if (go) rt::Destroy(go);
      continue;
    }
    // Appending in loop order makes the order on screen follow the sort: ids 5, 2, 9 appear as 2,
    // 5, 9.
    go->transform()->SetAsLastSibling();
    _selectViews.push_back(view);
    view->Initialize(this, info, info == selected);
  }
  RefreshAll();
}

void PlacementsSelectionPanel::SelectPlacement(PlacementInfo* info) {
  if (!_settings || !info) return;
  // Must come before RefreshAll, which reads the selection back from the settings.
  _settings->SetPlacementSelected(info);
  apps::EventsLogger::CustomEvent("SelectPlacement:" + info->animationName, 1);
  if (_vibrateSencer && _vibrateSencer->isEnable())
    rt::services::VibrationSdk::Vibrate(kSelectVibration);
  RefreshAll();
}

void PlacementsSelectionPanel::ExecuteAudio() {
  if (_audioPlay) _audioPlay->Play();
}

void PlacementsSelectionPanel::RefreshAll() {
  PlacementInfo* selected = PlacementSettings::placementSelected();
  // Matches by id, not by pointer; with nothing selected every entry is unmarked and tappable.
  for (PlacementSelectView* view : _selectViews)
    if (view) view->Refresh(selected && view->info() && view->info()->id == selected->id);
}

}  // namespace ragshot::main::ui
