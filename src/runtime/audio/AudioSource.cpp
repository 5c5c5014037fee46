/*
 * Turns a component's settings into voices of the audio system and keeps their ids: one for the
 * clip started by Play() and a list, with volume scales, for one-shots. Setters store the value
 * and push it to those voices, so a change is heard at once. Calls that only touch existing voices
 * use TryInstance(), while Awake, Play and PlayOneShot install the system if it is absent.
 */
#include "runtime/audio/AudioSource.h"

#include <algorithm>

#include "runtime/audio/AudioSystem.h"
#include "runtime/core/Log.h"

namespace ragshot::rt {

void AudioSource::Awake() { AudioSystem::Instance(); }

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  if (auto* sys = AudioSystem::TryInstance(); sys && voice_) sys->StopVoice(voice_);
  voice_ = 0;
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  PushParams();
}

void AudioSource::SetPitch(float p) {
  pitch_ = std::clamp(p, 0.0f, 3.0f);
  PushParams();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  PushParams();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  PushParams();
}

void AudioSource::PushParams() {
  auto* sys = AudioSystem::TryInstance();
  if (!sys) return;
  if (voice_) sys->SetVoiceParams(voice_, Params(1.0f, loop_));
  // One-shots keep their own scale and never loop: at volume 0.5, one started with scale 0.4 plays
  // at 0.2.
  for (auto [id, scale] : oneShots_) sys->SetVoiceParams(id, Params(scale, false));
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  if (!clip_) return;
  AudioSystem& sys = AudioSystem::Instance();
  // Without this the old voice would sound on with its id lost.
  if (voice_) sys.StopVoice(voice_);
  voice_ = sys.StartVoice(clip_, Params(1.0f, loop_));
}

void AudioSource::Stop() {
  auto* sys = AudioSystem::TryInstance();
  if (sys) {
    if (voice_) sys->StopVoice(voice_);
    for (auto [id, scale] : oneShots_) sys->StopVoice(id);
  }
  voice_ = 0;
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  auto* sys = AudioSystem::TryInstance();
  // voice_ is not cleared when a clip runs out; the system has dropped the id by then, so the
  // lookup gives false.
  return sys && voice_ && sys->IsVoicePlaying(voice_);
}

float AudioSource::time() const {
  auto* sys = AudioSystem::TryInstance();
  return sys && voice_ ? sys->VoiceTime(voice_) : 0.0f;
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  if (!clip) {
    Log::Error("PlayOneShot was called with a null AudioClip.");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  AudioSystem& sys = AudioSystem::Instance();
  // Finished one-shots are forgotten here, which keeps the list from growing with every shot.
  std::erase_if(oneShots_, [&](const auto& v) { return !sys.IsVoicePlaying(v.first); });
  float scale = std::max(0.0f, volumeScale);
  // An id of 0 means no voice was started, so there is nothing to track.
  if (uint32_t id = sys.StartVoice(std::move(clip), Params(scale, false)))
    oneShots_.push_back({id, scale});
}

}  // namespace ragshot::rt
