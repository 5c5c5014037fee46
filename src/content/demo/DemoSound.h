#pragma once

#include "runtime/audio/AudioClip.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class AudioSource;
class GameObject;
}  // namespace ragshot::rt

namespace ragshot::content {

class DemoController;

// The demo's sound, made in code: a short tune when it starts and a click for every press of
// its button.
class DemoSound : public rt::Component {
 public:
  // Adds the sound to `go`, listening to `controller`'s button.
  static DemoSound* Attach(rt::GameObject* go, const DemoController* controller);
  static rt::AudioClipPtr MakeTune();
  static rt::AudioClipPtr MakeClick();

  void Awake() override;
  void Start() override;
  void Update() override;

  const DemoController* controller = nullptr;

 private:
  rt::AudioSource* source_ = nullptr;
  rt::AudioClipPtr click_;
  int clicksHeard_ = 0;
};

}  // namespace ragshot::content
