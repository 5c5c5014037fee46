#pragma once

#include "game/engine/SencerPlay.h"

namespace ragshot::rt {
class AudioSource;
}

namespace ragshot::engine {

// A sound effect gated by the sound switch.
class AudioPlay : public SencerPlay {
 public:
  // Stops whatever the switch says.
  void Stop();

  rt::AudioSource* _source = nullptr;

 protected:
  void ExecuteSencer() override;
  void ExecuteSencer(const rt::AudioClipPtr& clip) override;
};

// A 50 ms pulse gated by the vibration switch.
class VibrationPlay : public SencerPlay {
 protected:
  void ExecuteSencer() override;
  void ExecuteSencer(const rt::AudioClipPtr&) override {}
};

// Music that follows the sound switch live.
class BackgroundSound : public rt::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  std::shared_ptr<SenserInfo> _info;
  rt::AudioSource* _source = nullptr;

 private:
  int subscription_ = 0;
};

}  // namespace ragshot::engine
