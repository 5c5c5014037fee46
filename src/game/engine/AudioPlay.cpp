/*
 * Plays and stops audio sources and pulses vibration for the gated effects, and keeps music in
 * step with its switch, first on waking and then through a subscription held until destruction.
 */
#include "game/engine/AudioPlay.h"

#include "runtime/audio/AudioSource.h"
#include "runtime/services/VibrationSdk.h"

namespace ragshot::engine {

void AudioPlay::Stop() {
  if (_source) _source->Stop();
}

void AudioPlay::ExecuteSencer() {
  if (!_source) return;
  _source->Stop();
  _source->Play();
}

void AudioPlay::ExecuteSencer(const rt::AudioClipPtr& clip) {
  if (!_source) return;
  _source->SetClip(clip);
  _source->Play();
}

void VibrationPlay::ExecuteSencer() { rt::services::VibrationSdk::Vibrate(50); }

void BackgroundSound::Awake() {
  if (!_info || !_source) return;
  if (_info->isEnable()) _source->Play();
  subscription_ = _info->onSwitch().Subscribe(this, [this](bool on) {
    // Checked again on each flip, because the public pointer can be cleared after waking.
    if (!_source) return;
    if (on) {
      _source->Play();
    } else {
      _source->Stop();
    }
  });
}

void BackgroundSound::OnDestroy() {
  // The callback captures this component, so it must not outlive it.
  if (_info) _info->onSwitch().Unsubscribe(subscription_);
}

}  // namespace ragshot::engine
