#include "game/engine/ButtonClickAudio.h"

#include "game/engine/AudioPlay.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Button.h"

namespace ragshot::engine {

void ButtonClickAudio::Awake() {
  if (!_audioPlayButton) return;
  auto* button = GetComponent<rt::Button>();
  if (!button) return;
  // The sound may live on another object that goes first; the handle tells.
  rt::Ref<AudioPlay> sound(_audioPlayButton);
  subscription_ = button->onClick.Subscribe(this, [sound] {
    if (AudioPlay* s = sound.get()) s->Play();
  });
}

void ButtonClickAudio::OnDestroy() {
  if (subscription_ == 0) return;
  if (auto* button = GetComponent<rt::Button>()) button->onClick.Unsubscribe(subscription_);
  subscription_ = 0;
}

}  // namespace ragshot::engine
