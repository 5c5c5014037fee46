#pragma once

#include "runtime/scene/Component.h"

namespace ragshot::engine {

class AudioPlay;

// Plays a click sound whenever the button on the same object is pressed.
class ButtonClickAudio : public rt::Component {
 public:
  void Awake() override;
  // Wires a sound player that was set after the component woke.
  void Start() override {
    if (subscription_ == 0) Awake();
  }
  void OnDestroy() override;

  // May be empty: the button then stays silent.
  AudioPlay* _audioPlayButton = nullptr;

 private:
  int subscription_ = 0;
};

}  // namespace ragshot::engine
