/*
 * Shows a row for each found pose and keeps it in the container for appointed or deposed ones.
 * Awake sizes views and builds the first rows, and the find event adds more while the panel is
 * enabled. A row passes its click to MakeAppoint or MakeDepose, which leave the decision to
 * PlacementSettings, and then moves itself; SyncRows corrects the parents of all rows after
 * changes made elsewhere.
 */
#include "game/metagame/PlacementPanel.h"

#include <string>

#include "game/apps/EventsLogger.h"
#include "game/engine/AudioPlay.h"
#include "game/engine/SenserInfo.h"
#include "game/metagame/IPlacementView.h"
#include "game/metagame/PlacementSettings.h"
#include "game/metagame/PlacementView.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"
#include "runtime/services/VibrationSdk.h"
#include "runtime/ui/Button.h"

namespace ragshot::metagame {

namespace {
constexpr int kActionVibration = 40;
}

void PlacementPanel::Awake() {
  const int total = _settings ? _settings->totalPlacements() : 0;
  // CreatePlacementView refuses ids outside views, so the size must be set before the loop.
  views.assign(static_cast<size_t>(total), nullptr);
  // Rows for the found poses in id order, up to the first that is not found.
  for (int id = 0; id < total; ++id) {
    PlacementInfo* info = _settings->GetPacementInfo(id);
    if (!info->isExist) break;
    CreatePlacementView(info);
  }
  SyncRows();
  if (_headButton) _headButton->onClick.Subscribe(this, [this] { Show(); });
  if (_exitButton) _exitButton->onClick.Subscribe(this, [this] { Hide(); });
}

void PlacementPanel::OnEnable() {
  if (_settings)
    findSubscription_ = _settings->onFindPlacement().Subscribe(
        this, [this](PlacementInfo* info) { CreatePlacementView(info); });
}

void PlacementPanel::OnDisable() {
  if (_settings) _settings->onFindPlacement().Unsubscribe(findSubscription_);
}

void PlacementPanel::CreatePlacementView(PlacementInfo* info) {
  if (!info || info->id < 0 || info->id >= static_cast<int>(views.size())) return;
  if (views[static_cast<size_t>(info->id)]) return;  // one row per pose
  rt::GameObject* go =
      rt::Instantiate(_productViewPrefab, info->isApointed() ? _appointParent : _deposesParent);
  IPlacementView* view = go ? go->GetComponent<PlacementView>() : nullptr;
  if (!view) {
    rt::Log::Error("PlacementPanel: the row template carries no placement view");
    if (go) rt::Destroy(go);
    return;
  }
  views[static_cast<size_t>(info->id)] = view;
  view->Initialize(this, info);
  // With poses 0 to 3 in slots 0 to 3, finding 4 puts it in slot 0 and deposes 0; the new row
  // starts under _appointParent and this call moves row 0 to _deposesParent.
  SyncRows();
}

void PlacementPanel::SyncRows() {
  // A pose found while four are in hand pushes another out; its row follows.
  for (IPlacementView* view : views) {
    if (!view || !view->info()) continue;
    rt::Transform* parent = view->info()->isApointed() ? _appointParent : _deposesParent;
    rt::Transform* t = view->viewObject()->transform();
    // Only a row whose side has changed is moved, so the other deposed rows keep their order.
    if (t->parent() != parent) {
      t->SetParent(parent, false);
      t->SetAsLastSibling();
    }
    // Refresh is not part of IPlacementView, hence the cast.
    if (auto* row = dynamic_cast<PlacementView*>(view)) row->Refresh();
  }
  RefreshSiblings();
}

void PlacementPanel::AfterAction(const char* what, PlacementInfo* info) {
  apps::EventsLogger::CustomEvent(std::string(what) + (info ? info->animationName : ""), 1);
  if (_audioPlay) _audioPlay->Play();
  if (_vibrateSencer && _vibrateSencer->isEnable())
    rt::services::VibrationSdk::Vibrate(kActionVibration);
}

bool PlacementPanel::MakeAppoint(PlacementInfo* info) {
  // Without settings the answer is false, and the row then stays where it is.
  const bool done = _settings && _settings->MakeAppoint(info);
  AfterAction("Appoint:", info);
  return done;
}

bool PlacementPanel::MakeDepose(PlacementInfo* info) {
  const bool done = _settings && _settings->MakeDepose(info);
  AfterAction("Depose:", info);
  return done;
}

// Runs in id order and puts each appointed row last, so they end sorted by id whatever their
// slots: ids 2 and 0 in slots 0 and 1 show as 0, 2.
void PlacementPanel::RefreshSiblings() {
  for (IPlacementView* view : views)
    if (view && view->info() && view->info()->isApointed()) view->SetAsLastSibling();
}

bool PlacementPanel::activeSelf() const { return _contents && _contents->activeSelf(); }

void PlacementPanel::Show() {
  // Rows may be out of date, since the settings can change without a call through this panel.
  SyncRows();
  if (_contents) _contents->SetActive(true);
  if (_selectedPanel) _selectedPanel->SetActive(false);
  if (rt::IsLive(_headButton)) _headButton->gameObject()->SetActive(false);
  apps::EventsLogger::SessionEvent("PlacementPanel", apps::SessionStatue::Started);
}

void PlacementPanel::Hide() {
  if (_contents) _contents->SetActive(false);
  if (_selectedPanel) _selectedPanel->SetActive(true);
  if (rt::IsLive(_headButton)) _headButton->gameObject()->SetActive(true);
  apps::EventsLogger::SessionEvent("PlacementPanel", apps::SessionStatue::Completed);
}

}  // namespace ragshot::metagame
