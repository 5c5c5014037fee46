/*
 * Synthesises the demo's tune and button click and plays both through one audio source. Awake
 * creates the source and the clips, and Start plays the tune and takes the controller's press
 * count as the baseline. Update then clicks whenever that count has moved.
 */
#include "content/demo/DemoSound.h"

#include "content/demo/DemoController.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/audio/ClipSynth.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::content {

using rt::ClipSynth;
using rt::Wave;

DemoSound* DemoSound::Attach(rt::GameObject* go, const DemoController* controller) {
  auto* s = go->AddComponent<DemoSound>();
  s->controller = controller;
  return s;
}

rt::AudioClipPtr DemoSound::MakeTune() {
  // A rising arpeggio with a soft fifth under the last note.
  ClipSynth synth;
  synth.Melody({{67, 0.5f}, {72, 0.5f}, {76, 0.5f}, {79, 1.5f}}, 200, Wave::Square, 0.22f);
  // Three half-beat notes at 200 beats a minute take 3 * 0.15 = 0.45 s, so this tone starts with
  // the last note.
  synth.At(0.45f).Tone(ClipSynth::MidiToHz(60), 0.45f, Wave::Triangle, 0.25f,
                       {0.01f, 0.1f, 0.6f, 0.2f});
  return synth.Build("demo-tune");
}

rt::AudioClipPtr DemoSound::MakeClick() {
  return ClipSynth(44100, 7)
      .Noise(0.03f, 0.35f, rt::Envelope::Pluck(0.03f), 0.5f)
      .At(0)
      .Sweep(1800, 900, 0.05f, Wave::Sine, 0.3f, rt::Envelope::Pluck(0.05f))
      .Build("demo-click");
}

void DemoSound::Awake() {
  source_ = gameObject()->AddComponent<rt::AudioSource>();
  source_->SetPlayOnAwake(false);
  source_->SetVolume(0.8f);
  source_->SetClip(MakeTune());
  click_ = MakeClick();
}

void DemoSound::Start() {
  source_->Play();
  if (controller) clicksHeard_ = controller->clicks;
}

void DemoSound::Update() {
  // Several presses between two updates give a single click, because only a change is noticed.
  if (!controller || controller->clicks == clicksHeard_) return;
  clicksHeard_ = controller->clicks;
  source_->PlayOneShot(click_);
}

}  // namespace ragshot::content
