/*
 * Checks the switch on each Play and passes the call on to the subclass's ExecuteSencer. A flipped
 * switch therefore counts from the next Play, and without an _info nothing is played.
 */
#pragma once

#include <memory>

#include "game/engine/SenserInfo.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/scene/Component.h"

namespace ragshot::engine {

// Plays something only while its switch is on.
class SencerPlay : public rt::Component {
 public:
  void Play() {
    if (_info && _info->isEnable()) ExecuteSencer();
  }
  void Play(const rt::AudioClipPtr& clip) {
    if (_info && _info->isEnable()) ExecuteSencer(clip);
  }

  std::shared_ptr<SenserInfo> _info;

 protected:
  virtual void ExecuteSencer() = 0;
  virtual void ExecuteSencer(const rt::AudioClipPtr& clip) = 0;
};

}  // namespace ragshot::engine
