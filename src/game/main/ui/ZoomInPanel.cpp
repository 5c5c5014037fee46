/*
 * Runs the aiming view: Update finds the figure under the aim and colours the mark to match, and
 * the player can call the shot off. While enabled, the panel registers its zone test and Cancel
 * with input::CancelZone, so the drag check in Update and that callback share one zone and one
 * cancelled_ latch.
 */
#include "game/main/ui/ZoomInPanel.h"

#include "game/character/Enemy.h"
#include "game/character/MainCharacter.h"
#include "game/input/CancelZone.h"
#include "game/main/level/Level.h"
#include "game/main/level/LevelsManager.h"
#include "game/main/ui/FxStyle.h"
#include "game/main/ui/MainCanvasManager.h"
#include "game/main/ui/ScreenFx.h"
#include "runtime/input/Input.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

namespace ragshot::main::ui {

void ZoomInPanel::Start() {
  if (_cancelButton)
    _cancelButton->onClick.Subscribe(this, [this] {
      if (_manager) _manager->CancelZoom();
    });
  if (_replayButton)
    _replayButton->onClick.Subscribe(this, [this] {
      if (_manager) _manager->ReloadScene();
    });
}

void ZoomInPanel::OnEnable() {
  // State left by the previous aim is reset each time the panel is enabled; otherwise cancelled_
  // would stay set and block later cancels.
  leftZone_ = false;
  cancelled_ = false;
  ShowAimState(AimState::Nothing);
  input::CancelZone::Set(
      this, [this](const rt::Vector3& p) { return InCancelZone(p); }, [this] { Cancel(); });
}

void ZoomInPanel::OnDisable() { input::CancelZone::Clear(this); }

bool ZoomInPanel::InCancelZone(const rt::Vector3& screen) const {
  // With the default 0.08 and a screen 1000 pixels high, a y below 80 is in the strip.
  if (screen.y < _cancelStripHeight * static_cast<float>(rt::Input::screenHeight())) return true;
  if (!_cancelButton || !_cancelButton->gameObject()->activeInHierarchy()) return false;
  auto* rect = _cancelButton->GetComponent<rt::RectTransform>();
  if (!rect) return false;
  const auto corners = rect->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  // Two opposite corners bound the button as long as it is not rotated.
  return screen.x >= corners[0].x && screen.x <= corners[2].x && screen.y >= corners[0].y &&
         screen.y <= corners[2].y;
}

void ZoomInPanel::Cancel() {
  // Both Update and the registered callback can get here during one aim; the manager is told once.
  if (cancelled_) return;
  cancelled_ = true;
  if (_manager) _manager->CancelZoom();
}

void ZoomInPanel::Update() {
  if (rt::Input::GetMouseButton(0)) {
    const bool inside = InCancelZone(rt::Input::mousePosition());
    if (!inside) leftZone_ = true;
    // A touch that starts inside the zone does not cancel by itself; the pointer must have been
    // outside first.
    if (inside && leftZone_) {
      Cancel();
      return;
    }
  }
  level::Level* level = level::LevelsManager::gameLevel.level.get();
  MainCharacter* player = level ? level->_mainCharacter : nullptr;
  character::Enemy* aimed = rt::IsLive(player) ? player->AimedFigure() : nullptr;
  ShowAimState(!aimed ? AimState::Nothing : aimed->IsBad() ? AimState::Enemy : AimState::Hostage);
}

void ZoomInPanel::ShowAimState(AimState state) {
  // Compared before aimState_ is overwritten. Update calls this repeatedly, and without the test
  // the pop would restart each time.
  const bool changed = state != aimState_;
  aimState_ = state;
  const rt::Color color = state == AimState::Enemy     ? fx::kDanger
                          : state == AimState::Hostage ? fx::kHostage
                                                       : fx::kAimIdle;
  for (rt::Image* part : _aimParts)
    if (part) part->SetColor(rt::Color(color.r, color.g, color.b, part->color().a));
  if (_hostageWarning) {
    const bool show = state == AimState::Hostage;
    // Tested before SetActive below, so the warning pops only as it appears.
    if (show && !_hostageWarning->activeSelf()) ScreenFx::PopIn(_hostageWarning->transform(), 1.2f);
    _hostageWarning->SetActive(show);
  }
  // A small pop as the mark locks onto a figure.
  if (changed && state != AimState::Nothing && !_aimParts.empty() && _aimParts.front())
    ScreenFx::PopIn(_aimParts.front()->transform(), 1.15f);
}

}  // namespace ragshot::main::ui
