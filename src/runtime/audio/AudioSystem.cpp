/*
 * Tracks playing voices on the game thread and feeds the same changes to a mixer as queued
 * commands. Each start, parameter change or stop updates the voice table at once and waits in the
 * command list until the mixer next moves. With a device, its callback drains the list and mixes;
 * without one, Update drains it and advances the mixer by the clock. The mutex guards the mixer,
 * the command list and the capture buffer, while the voice table and the cache of resampled clips
 * stay outside it and belong to the game thread.
 */
#include "runtime/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "runtime/app/Runtime.h"
#include "runtime/audio/AudioDevice.h"
#include "runtime/core/Application.h"
#include "runtime/core/Log.h"
#include "runtime/time/Time.h"

namespace ragshot::rt {

AudioSystem::AudioSystem(DeviceMode mode) {
  if (mode == DeviceMode::None || (mode == DeviceMode::Auto && Application::isHeadless())) {
    Log::Info("Audio: no device in this run; sound is off");
    return;
  }
  std::string error;
  device_ = AudioDevice::Open(
      kFrequency, kChannels, [this](float* out, int frames) { Fill(out, frames); }, error);
  if (!device_) Log::Warning("Audio: no sound device (" + error + "); sound is off");
}

AudioSystem::~AudioSystem() {
  // The device thread stops before the mixer it reads goes away.
  device_.reset();
  // Saves a capture still running; with the device gone, no callback can append to it.
  StopCapture();
}

AudioSystem& AudioSystem::Instance() {
  Runtime& rt = Runtime::Current();
  if (auto* s = rt.GetSystem<AudioSystem>()) return *s;
  return *rt.AddSystem(std::make_unique<AudioSystem>(), SystemOrder::kAudio);
}

AudioSystem* AudioSystem::TryInstance() {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? rt->GetSystem<AudioSystem>() : nullptr;
}

// The cache is keyed by raw address, so the stored weak pointer must still lead to this very clip
// before an entry counts as a hit. When resampling yields nothing, the original clip is returned
// and not cached, so the next call tries again.
AudioClipPtr AudioSystem::AtOutputRate(const AudioClipPtr& clip) const {
  if (clip->frequency() == kFrequency) return clip;
  auto it = resampled_.find(clip.get());
  if (it != resampled_.end()) {
    if (it->second.first.lock() == clip) return it->second.second;
    resampled_.erase(it);  // an old clip's address, reused
  }
  // Drop the entries of clips that are gone, so the cache does not grow with them.
  std::erase_if(resampled_, [](const auto& e) { return e.second.first.expired(); });
  AudioClipPtr converted = clip->Resampled(kFrequency);
  if (!converted) return clip;
  resampled_[clip.get()] = {clip, converted};
  return converted;
}

void AudioSystem::ToOutputRate(AudioMixer& mixer) const {
  mixer.ReplaceClips([this](const AudioClipPtr& clip) { return AtOutputRate(clip); });
}

// Returns 0 for a missing or empty clip, so 0 is never a voice's id.
uint32_t AudioSystem::StartVoice(AudioClipPtr clip, const VoiceParams& params) {
  if (!clip || clip->samples() == 0) return 0;
  AudioClipPtr played = device_ ? AtOutputRate(clip) : clip;
  uint32_t id = nextId_++;
  // Keeps 0 out of use when the counter wraps.
  if (nextId_ == 0) nextId_ = 1;
  voices_[id] = Tracked{clip, params, 0.0, Time::frameCount()};
  Queue({Command::Start, id, std::move(played), params});
  return id;
}

void AudioSystem::SetVoiceParams(uint32_t id, const VoiceParams& params) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  it->second.params = params;
  Queue({Command::Params, id, nullptr, params});
}

void AudioSystem::StopVoice(uint32_t id) {
  // An unknown or already finished voice queues nothing.
  if (voices_.erase(id) == 0) return;
  Queue({Command::Stop, id});
}

void AudioSystem::StopAll() {
  voices_.clear();
  Queue({Command::StopAll});
}

float AudioSystem::VoiceTime(uint32_t id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? 0.0f : static_cast<float>(it->second.time);
}

void AudioSystem::SetMasterVolume(float volume) {
  master_ = std::max(0.0f, volume);
  Queue({Command::Master, 0, nullptr, {}, master_});
}

void AudioSystem::Queue(Command c) {
  std::lock_guard lock(mutex_);
  commands_.push_back(std::move(c));
}

// Takes the mixer as an argument so that an offline render can replay pending commands on its
// copy.
void AudioSystem::Apply(AudioMixer& mixer, const Command& c) {
  switch (c.kind) {
    case Command::Start:
      mixer.Start(c.id, c.clip, c.params);
      break;
    case Command::Params:
      mixer.SetParams(c.id, c.params);
      break;
    case Command::Stop:
      mixer.Stop(c.id);
      break;
    case Command::StopAll:
      mixer.StopAll();
      break;
    case Command::Master:
      mixer.SetMasterVolume(c.value);
      break;
  }
}

// Pending commands go in before the mix, so this block already reflects them.
void AudioSystem::Fill(float* out, int frames) {
  std::lock_guard lock(mutex_);
  for (const Command& c : commands_) Apply(mixer_, c);
  commands_.clear();
  mixer_.Mix(out, frames);
  if (captureOn_)
    capture_.insert(capture_.end(), out, out + static_cast<size_t>(frames) * kChannels);
}

void AudioSystem::Update(float) {
  // Real time: sound does not slow down with the game.
  const double dt = Time::unscaledDeltaTime();
  const int64_t frame = Time::frameCount();
  for (auto it = voices_.begin(); it != voices_.end();) {
    Tracked& v = it->second;
    // A voice started this frame waits for the next one, because the delta covers time before it
    // began.
    if (v.startFrame != frame) v.time += dt * std::max(0.0f, v.params.pitch);
    const double len = v.clip->length();
    if (v.time >= len) {
      if (!v.params.loop) {
        it = voices_.erase(it);
        continue;
      }
      // Keeps the overshoot: 2.5 s into a 2 s loop becomes 0.5 s.
      v.time = std::fmod(v.time, len);
    }
    ++it;
  }
  if (!device_) {
    // Nothing pulls the mixer; move it on with the clock so an offline render hears what a
    // device would play now.
    std::lock_guard lock(mutex_);
    for (const Command& c : commands_) Apply(mixer_, c);
    commands_.clear();
    // Carries the fraction of a frame between updates so rounding does not build up. At 1/144 s an
    // update is worth 306.25 frames: three updates move 306 and the fourth 307.
    skipCarry_ += dt * kFrequency;
    auto frames = static_cast<int64_t>(skipCarry_);
    skipCarry_ -= static_cast<double>(frames);
    if (captureOn_) {
      // Voices started without a device still have their own rates, so they are converted before
      // real mixing.
      ToOutputRate(mixer_);
      const size_t at = capture_.size();
      capture_.resize(at + static_cast<size_t>(frames) * kChannels);
      if (frames > 0) mixer_.Mix(capture_.data() + at, static_cast<int>(frames));
    } else {
      mixer_.Skip(frames);
    }
  }
}

// Works on a copy taken under the lock and mixes after releasing it, so the device thread is not
// held up. Pending commands are applied to the copy but stay queued for the real mixer.
std::vector<float> AudioSystem::RenderOffline(float seconds) const {
  AudioMixer copy(kFrequency, kChannels);
  {
    std::lock_guard lock(mutex_);
    copy = mixer_;
    for (const Command& c : commands_) Apply(copy, c);
  }
  if (!device_) ToOutputRate(copy);
  const int frames = std::max(0, static_cast<int>(std::lround(seconds * kFrequency)));
  std::vector<float> out(static_cast<size_t>(frames) * kChannels);
  if (frames > 0) copy.Mix(out.data(), frames);
  return out;
}

// An empty path leaves capture off, and starting again discards the samples gathered so far.
void AudioSystem::StartCapture(const std::string& path) {
  capturePath_ = path;
  std::lock_guard lock(mutex_);
  captureOn_ = !path.empty();
  capture_.clear();
}

std::vector<float> AudioSystem::captured() const {
  std::lock_guard lock(mutex_);
  return capture_;
}

bool AudioSystem::StopCapture() {
  if (capturePath_.empty()) return false;
  std::vector<float> data;
  {
    std::lock_guard lock(mutex_);
    captureOn_ = false;
    // Swapping keeps the lock short; measuring and saving happen outside it.
    data.swap(capture_);
  }
  const std::string path = capturePath_;
  capturePath_.clear();
  float peak = 0;
  int64_t clamped = 0;
  for (float s : data) {
    peak = std::max(peak, std::fabs(s));
    clamped += std::fabs(s) >= 1.0f;
  }
  // Must come before the move below empties the buffer. 88200 floats are 44100 stereo frames, or 1
  // s.
  const double seconds = static_cast<double>(data.size()) / kChannels / kFrequency;
  auto clip = AudioClip::Create("capture", std::move(data), kChannels, kFrequency);
  const bool ok = clip && clip->SaveWav(path);
  char line[256];
  // A peak of 0.5 logs as about -6.02 dBFS; silence logs -200, since the logarithm of 0 is not
  // finite.
  std::snprintf(line, sizeof line, "Audio: captured %.1f s to %s, peak %.2f dBFS, %lld clamped",
                seconds, path.c_str(), peak > 0 ? 20.0 * std::log10(peak) : -200.0,
                static_cast<long long>(clamped));
  Log::Info(line);
  return ok;
}

bool AudioSystem::RenderToWav(const std::string& path, float seconds) const {
  auto clip = AudioClip::Create("render", RenderOffline(seconds), kChannels, kFrequency);
  return clip && clip->SaveWav(path);
}

}  // namespace ragshot::rt
