/*
 * Plays short-lived feedback over the game: a colour flash that fades, labels that rise from a
 * world point, a camera jolt and a scale pop. Flash and FloatAt only set up state; Update then
 * advances it on unscaled time until the overlay is switched off or the label is destroyed. Shake
 * and PopIn keep no state here and hand their work to the camera brain and the tween library.
 */
#include "game/main/ui/ScreenFx.h"

#include <algorithm>

#include "game/engine/AudioPlay.h"
#include "game/main/ui/FxStyle.h"
#include "runtime/app/Runtime.h"
#include "runtime/render/Camera.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/time/Time.h"
#include "runtime/tween/Tweens.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"
#include "runtime/vcam/CameraBrain.h"

namespace ragshot::main::ui {

namespace {
rt::Ref<ScreenFx> s_current;
}  // namespace

ScreenFx* ScreenFx::Current() { return s_current.get(); }

void ScreenFx::Awake() {
  s_current = this;
  if (_flash) _flash->gameObject()->SetActive(false);
}

void ScreenFx::OnDestroy() {
  // Another instance may have taken over in its own Awake, so only the current one clears the
  // pointer.
  if (s_current.get() == this) s_current = {};
}

void ScreenFx::Flash(const rt::Color& color, float seconds) {
  if (!_flash || color.a <= 0) return;
  // A flash of equal strength passes and restarts the fade.
  if (flashAlpha_ > color.a) return;
  flashColor_ = color;
  flashAlpha_ = color.a;
  // Alpha lost per second: 0.5 over 0.25 s gives 2. Zero or negative seconds skips the division
  // and fades in about a sixtieth of a second.
  flashRate_ = seconds > 0 ? color.a / seconds : color.a * 60;
  _flash->SetColor(color);
  _flash->gameObject()->SetActive(true);
}

void ScreenFx::FloatAt(const rt::Vector3& world, const std::string& text, const rt::Color& color) {
  rt::Camera* camera = rt::Camera::main();
  if (!_floatTemplate || !_floatLayer || !camera) return;
  const rt::Vector3 screen = camera->WorldToScreenPoint(world);
  if (screen.z <= 0) return;  // behind the camera
  rt::GameObject* go = rt::Instantiate(_floatTemplate, _floatLayer->transform());
  if (!go) return;
  go->SetActive(true);
  for (rt::Text* label : go->GetComponentsInChildren<rt::Text>(true)) {
    label->SetText(text);
    // The shadow keeps its own darkness; the face takes the colour.
    if (label->color().r + label->color().g + label->color().b > 0.5f) label->SetColor(color);
  }
  auto* rect = go->GetComponent<rt::RectTransform>();
  auto* group = go->GetComponent<rt::CanvasGroup>();
  if (!group) group = go->AddComponent<rt::CanvasGroup>();
  const rt::Vector3 at(screen.x, screen.y, 0);
  go->transform()->SetPosition(at);
  PopIn(go->transform(), fx::kPopScale);
  floats_.push_back({rect, group, at, 0});
  if (_popAudio) _popAudio->Play();
}

void ScreenFx::Shake(float amplitude, float seconds) {
  rt::Camera* camera = rt::Camera::main();
  if (!camera) return;
  if (auto* brain = camera->GetComponent<rt::CameraBrain>()) brain->Shake(amplitude, seconds);
}

void ScreenFx::PopIn(rt::Transform* t, float scale) {
  if (!t) return;
  // A tween still running on this transform would fight the new one over its scale. The pop
  // settles at 1, whatever the scale was before.
  rt::Tweens::KillAll(t);
  t->SetLocalScale(rt::Vector3::one() * scale);
  rt::Tweens::Scale(t, 1.0f, fx::kPopSeconds)->SetUpdate(true);
}

void ScreenFx::Update() {
  const float dt = rt::Time::unscaledDeltaTime();
  if (flashAlpha_ > 0 && _flash) {
    flashAlpha_ = std::max(0.0f, flashAlpha_ - flashRate_ * dt);
    rt::Color c = flashColor_;
    c.a = flashAlpha_;
    _flash->SetColor(c);
    if (flashAlpha_ <= 0) _flash->gameObject()->SetActive(false);
  }
  // One screen pixel is this many canvas units: the rise is in canvas units.
  const float pixels = _floatLayer ? _floatLayer->transform()->lossyScale().y : 1.0f;
  for (auto it = floats_.begin(); it != floats_.end();) {
    Floating& f = *it;
    f.age += dt;
    rt::RectTransform* rect = f.rect.get();
    // A label can also be destroyed from outside, in which case only its entry is dropped. erase
    // returns the next entry, hence no increment.
    if (!rect || f.age >= fx::kFloatSeconds) {
      if (rect) rt::Destroy(rect->gameObject());
      it = floats_.erase(it);
      continue;
    }
    // u runs from 0 to 1. At 0.5 the label has made 75% of its rise and is still opaque; at 0.75
    // its alpha is 0.5.
    const float u = f.age / fx::kFloatSeconds;
    // Rises quickly, then slows; fades over the last half.
    const float rise = fx::kFloatRise * (1 - (1 - u) * (1 - u)) * pixels;
    rect->transform()->SetPosition(f.start + rt::Vector3(0, rise, 0));
    if (rt::CanvasGroup* g = f.group.get()) g->SetAlpha(u < 0.5f ? 1.0f : 2.0f * (1.0f - u));
    ++it;
  }
}

}  // namespace ragshot::main::ui
