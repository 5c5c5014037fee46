#pragma once

#include <string>
#include <vector>

#include "runtime/core/Color.h"
#include "runtime/core/Object.h"
#include "runtime/core/Vector3.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace ragshot::rt

namespace ragshot::engine {
class AudioPlay;
}

namespace ragshot::main::ui {

// The main canvas's effect layer: a full-screen colour flash, short labels that pop up at a
// point of the world and float away ("+2"), and a camera shake. Everything runs in real time,
// so slow motion never stretches it. Gameplay code reaches the scene's layer through Current();
// with none (tests, tools) the calls do nothing.
class ScreenFx : public rt::Component {
 public:
  static ScreenFx* Current();

  // The overlay shows `color` and fades to nothing over `seconds`; a stronger running flash
  // is not cut short by a weaker one.
  void Flash(const rt::Color& color, float seconds);
  // A copy of `_floatTemplate` with `text` pops up over `world` and rises while it fades.
  void FloatAt(const rt::Vector3& world, const std::string& text, const rt::Color& color);
  // Shakes the rendering camera by up to `amplitude` world units, fading out over `seconds`.
  static void Shake(float amplitude, float seconds);
  // A pop: `t` starts `scale` times larger and settles to its size, in real time.
  static void PopIn(rt::Transform* t, float scale);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  rt::Image* _flash = nullptr;               // full-screen, raycasts off
  rt::RectTransform* _floatLayer = nullptr;  // where the floating labels go
  rt::GameObject* _floatTemplate = nullptr;  // inactive; a label with a Text in its children
  engine::AudioPlay* _popAudio = nullptr;    // played with each floating label

  size_t floatingCount() const { return floats_.size(); }
  float flashAlpha() const { return flashAlpha_; }

 private:
  struct Floating {
    rt::Ref<rt::RectTransform> rect;
    rt::Ref<rt::CanvasGroup> group;
    rt::Vector3 start;
    float age = 0;
  };
  rt::Color flashColor_;
  float flashAlpha_ = 0;
  float flashRate_ = 0;
  std::vector<Floating> floats_;
};

}  // namespace ragshot::main::ui
