/*
 * Keeps screen markers over the level's figures: an alert mark for each, and a hostage mark for
 * those that are not bad. Rescan adds newly found figures every few frames; LateUpdate then drops
 * the marks of destroyed figures and places or hides the rest. The marks live in the layer, not
 * under their figures, so they have to be destroyed here.
 */
#include "game/main/ui/FigureMarkers.h"

#include <algorithm>

#include "game/character/Enemy.h"
#include "game/main/level/GameManager.h"
#include "game/main/level/Level.h"
#include "game/main/level/LevelsManager.h"
#include "game/main/ui/ScreenFx.h"
#include "runtime/app/Runtime.h"
#include "runtime/render/Camera.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/ui/RectTransform.h"

namespace ragshot::main::ui {

rt::GameObject* FigureMarkers::Make(rt::GameObject* tmpl) {
  if (!tmpl || !_layer) return nullptr;
  rt::GameObject* go = rt::Instantiate(tmpl, _layer->transform());
  if (go) go->SetActive(false);
  return go;
}

void FigureMarkers::Rescan() {
  level::Level* level = level::LevelsManager::gameLevel.level.get();
  if (!level) return;
  for (character::Enemy* e : level->GetComponentsInChildren<character::Enemy>()) {
    const bool known = std::any_of(marks_.begin(), marks_.end(),
                                   [e](const Mark& m) { return m.figure.get() == e; });
    if (known) continue;
    Mark m;
    m.figure = e;
    m.alert = Make(_alertTemplate);
    if (!e->IsBad()) m.hostage = Make(_hostageTemplate);
    marks_.push_back(m);
  }
}

int FigureMarkers::visibleCount() const {
  int n = 0;
  for (const Mark& m : marks_) {
    if (rt::GameObject* a = m.alert.get(); a && a->activeSelf()) ++n;
    if (rt::GameObject* h = m.hostage.get(); h && h->activeSelf()) ++n;
  }
  return n;
}

void FigureMarkers::LateUpdate() {
  // The lower bound of 1 avoids a division by zero when the setting is 0.
  if (frames_++ % std::max(1, _rescanFrames) == 0) Rescan();
  rt::Camera* camera = rt::Camera::main();
  const bool playing = GameManager::isPlaying();
  for (auto it = marks_.begin(); it != marks_.end();) {
    Mark& m = *it;
    character::Enemy* e = m.figure.get();
    if (!e) {
      if (rt::GameObject* a = m.alert.get()) rt::Destroy(a);
      if (rt::GameObject* h = m.hostage.get()) rt::Destroy(h);
      it = marks_.erase(it);
      continue;
    }
    bool onScreen = false;
    rt::Vector3 at;
    if (camera && playing && !e->isDead() && e->gameObject()->activeInHierarchy()) {
      const rt::Vector3 s =
          camera->WorldToScreenPoint(e->transform()->position() + rt::Vector3(0, _headHeight, 0));
      // A point behind the camera still projects to screen coordinates, so only a positive depth
      // counts.
      onScreen = s.z > 0;
      at = {s.x, s.y, 0};
    }
    // A bad figure is marked once it has left its calm or is shooting; one that is not bad never
    // gets the alert.
    const bool alert = onScreen && e->IsBad() && (!e->isInCalm() || e->isShooting());
    if (rt::GameObject* a = m.alert.get()) {
      if (alert) a->transform()->SetPosition(at);
      // wasAlert limits the pop to the frame the alert begins; without it the animation would
      // restart every frame.
      if (alert && !m.wasAlert) ScreenFx::PopIn(a->transform(), 1.6f);
      a->SetActive(alert);
    }
    m.wasAlert = alert;
    if (rt::GameObject* h = m.hostage.get()) {
      if (onScreen) h->transform()->SetPosition(at);
      h->SetActive(onScreen);
    }
    ++it;
  }
}

}  // namespace ragshot::main::ui
