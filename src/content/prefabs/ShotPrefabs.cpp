/*
 * Assembles the fired human in code: a humanoid figure, its BulletCharacter component, a trigger
 * for touches, three particle effects and its synthesized sounds. BuildBulletCharacter works in a
 * fixed order: the figure comes first, because the component is filled from it and the trigger and
 * effects hang on its hips bone. The sounds are made once, on first use, and the audio setup of a
 * figure draws on that shared set. RegisterShotPrefabs offers the build with the default look as a
 * level template.
 */
#include "content/prefabs/ShotPrefabs.h"

#include <exception>

#include "content/data/DataAssets.h"
#include "content/levels/LevelPrefabs.h"
#include "content/prefabs/Humanoid.h"
#include "game/character/BulletCharacter.h"
#include "game/character/BulletCharacterInteraction.h"
#include "game/character/CharacterAudio.h"
#include "game/character/HitEffect.h"
#include "game/data/AssetDatabase.h"
#include "game/engine/AudioPlay.h"
#include "game/engine/SenserInfo.h"
#include "game/main/level/GameSettings.h"
#include "game/metagame/GameStatistics.h"
#include "runtime/animation/Animator.h"
#include "runtime/animation/ParticleSystem.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/audio/ClipSynth.h"
#include "runtime/core/Log.h"
#include "runtime/physics/CapsuleCollider.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::content {

namespace {

// The base of the three effects here. World space leaves particles where they were emitted while
// the figure moves on, and the end colour's zero alpha fades them out instead of letting them pop.
rt::ParticleSystem* AddParticles(rt::GameObject* go) {
  auto* ps = go->AddComponent<rt::ParticleSystem>();
  ps->simulationSpace = rt::ParticleSystemSimulationSpace::World;
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifetimeEnd = rt::Color(1, 1, 1, 0);
  return ps;
}

// Nothing shows until the system is played: playOnAwake is off and the steady rate is zero, so the
// burst is the only source of particles.
rt::GameObject* MakeHitEffect(rt::Transform* parent) {
  rt::GameObject* go = rt::GameObject::Create("HitEffect", parent);
  rt::ParticleSystem* ps = AddParticles(go);
  ps->duration = 1;
  ps->looping = false;
  ps->playOnAwake = false;
  ps->startLifetime = {0.25f, 0.55f};
  ps->startSpeed = {2.5f, 7};
  ps->startSize = {0.06f, 0.16f};
  ps->startColor = {rt::Color::Hex(0xfff3b0), rt::Color::Hex(0xff9f1c)};
  ps->gravityModifier = 0.6f;
  ps->rateOverTime = 0;
  ps->bursts = {{0, 28, 1, 0.01f}};
  ps->shape = rt::ParticleSystemShapeType::Sphere;
  ps->radius = 0.12f;
  go->AddComponent<HitEffect>()->_particleSystem = ps;
  return go;
}

// The trail shown while the human flies.
rt::GameObject* MakeWave(rt::Transform* parent) {
  rt::GameObject* go = rt::GameObject::Create("Wave", parent);
  rt::ParticleSystem* ps = AddParticles(go);
  ps->startLifetime = {0.3f, 0.45f};
  ps->startSpeed = {0, 0.3f};
  ps->startSize = {0.18f, 0.3f};
  ps->startColor = {rt::Color(0.85f, 0.95f, 1, 0.55f), rt::Color(0.6f, 0.85f, 1, 0.45f)};
  ps->rateOverTime = 70;
  ps->shape = rt::ParticleSystemShapeType::Sphere;
  ps->radius = 0.15f;
  // The system itself is free to run, so the inactive object is what holds the trail back;
  // activating it shows the trail.
  go->SetActive(false);
  return go;
}

// The puff the human vanishes in.
rt::GameObject* MakeSmoke(rt::Transform* parent) {
  rt::GameObject* go = rt::GameObject::Create("Smoke", parent);
  rt::ParticleSystem* ps = AddParticles(go);
  ps->duration = 1;
  ps->looping = false;
  ps->startLifetime = {0.5f, 0.9f};
  ps->startSpeed = {0.6f, 2.2f};
  ps->startSize = {0.35f, 0.8f};
  ps->startColor = {rt::Color(0.92f, 0.92f, 0.92f, 0.9f), rt::Color(0.7f, 0.7f, 0.72f, 0.8f)};
  ps->rateOverTime = 0;
  ps->bursts = {{0, 36, 1, 0.01f}};
  ps->shape = rt::ParticleSystemShapeType::Cone;
  ps->radius = 0.35f;
  ps->angle = 40;
  // Unlike the hit effect, playOnAwake is not turned off here. Starting inactive is what keeps the
  // puff from going off as soon as the figure is built.
  go->SetActive(false);
  return go;
}

// The trigger that feels what the flying human touches: head to knees, part of the hips' body.
void MakeTrigger(rt::Transform* hips, BulletCharacter* bullet) {
  rt::GameObject* go = rt::GameObject::Create("Trigger", hips);
  // Copied from the hips, so collision rules that go by layer treat the trigger like the body part
  // it rides on.
  go->SetLayer(hips->gameObject()->layer());
  auto* c = go->AddComponent<rt::CapsuleCollider>();
  c->SetIsTrigger(true);
  c->SetCenter({0, -0.05f, 0});
  c->SetRadius(0.3f);
  // Along the local y axis and centred at -0.05, a height of 1.5 reaches from 0.7 above the hips
  // to 0.8 below them.
  c->SetHeight(1.5f);
  c->SetDirection(1);
  go->AddComponent<BulletCharacterInteraction>()->_bulletCharacter = bullet;
}

}  // namespace

// The lambda fills a function-local static, so it runs on the first call and later calls return
// the same object. Each loop makes variants of one sound by shifting the start of its pitch sweep.
const ShotSounds& ShotSounds::Get() {
  static const ShotSounds sounds = [] {
    ShotSounds s;
    // Shots: a crack of noise over a low thump.
    for (int i = 0; i < 2; ++i) {
      rt::ClipSynth synth(22050, 11u + static_cast<uint32_t>(i));
      // The first shot sweeps from 150 down to 45, the second from 125, with a last noise
      // parameter of 0.85 and 0.65.
      synth.Noise(0.16f, 0.7f, rt::Envelope::Pluck(0.12f), 0.85f - 0.2f * static_cast<float>(i))
          .At(0)
          .Sweep(150.0f - 25.0f * static_cast<float>(i), 45, 0.2f, rt::Wave::Sine, 0.8f,
                 rt::Envelope::Pluck(0.18f));
      s.shoot.push_back(synth.Build("Shot" + std::to_string(i + 1)));
    }
    // Hits: a dull body thud.
    for (int i = 0; i < 3; ++i) {
      // The three thuds start at 190, 220 and 250 and all end at 55.
      rt::ClipSynth synth(22050, 21u + static_cast<uint32_t>(i));
      synth
          .Sweep(190.0f + 30.0f * static_cast<float>(i), 55, 0.18f, rt::Wave::Sine, 0.9f,
                 rt::Envelope::Pluck(0.16f))
          .At(0)
          .Noise(0.08f, 0.35f, rt::Envelope::Pluck(0.06f), 0.25f);
      s.hit.push_back(synth.Build("Hit" + std::to_string(i + 1)));
    }
    // Deaths: a falling grunt.
    for (int i = 0; i < 2; ++i) {
      // The two grunts start at 320 and 280 and both fall to 120.
      rt::ClipSynth synth(22050, 31u + static_cast<uint32_t>(i));
      synth
          .Sweep(320.0f - 40.0f * static_cast<float>(i), 120, 0.32f, rt::Wave::Saw, 0.3f,
                 {0.01f, 0.1f, 0.5f, 0.12f})
          .At(0)
          .Noise(0.12f, 0.15f, rt::Envelope::Pluck(0.1f), 0.3f);
      s.death.push_back(synth.Build("Death" + std::to_string(i + 1)));
    }
    return s;
  }();
  return sounds;
}

// Builds a chain in which each part needs the one before: the source goes into the player, the
// player into the CharacterAudio, and that into the character. Call it once per figure, since each
// call adds a new set of components.
void AddCharacterAudio(character::Character& character) {
  rt::GameObject* go = character.gameObject();
  auto* source = go->AddComponent<rt::AudioSource>();
  source->SetPlayOnAwake(false);
  auto* player = go->AddComponent<engine::AudioPlay>();
  player->_source = source;
  player->_info =
      data::AssetDatabase::TryGet<engine::SenserInfo>(assets::kSoundInfo, "BulletCharacter");
  auto* audio = go->AddComponent<CharacterAudio>();
  audio->_audioPlay = player;
  const ShotSounds& sounds = ShotSounds::Get();
  audio->_hitSounds = sounds.hit;
  audio->_deathSounds = sounds.death;
  audio->_shootSound = sounds.shoot;
  character._audio = audio;
}

// Keys read as time, value, slope in and slope out. The slope at 0.75 is still -0.5, so the factor
// dips slightly under 0.4 before it climbs to 0.55 at the target.
rt::AnimationCurve LastShootSpeedCurve() {
  // Over the last shot's way (0 at firing, 1 at the target): full speed out of the gun, a
  // long slow glide into the target, a little faster for the strike itself.
  return rt::AnimationCurve(
      {{0, 1, 0, 0}, {0.3f, 0.85f, -1, -1}, {0.75f, 0.4f, -0.5f, -0.5f}, {1, 0.55f, 0.8f, 0.8f}});
}

rt::GameObject* BuildBulletCharacter(rt::Transform* parent) {
  return BuildBulletCharacter(parent, nullptr);
}

rt::GameObject* BuildBulletCharacter(rt::Transform* parent, const HumanoidLook* look) {
  HumanoidOptions options;
  options.look = look;
  options.role = HumanoidRole::Fired;
  options.controller = HumanoidController("BulletCharacter");
  // Loaded in the flying pose until the player hands it the chosen one.
  options.controller->layers()[0].defaultState = poses::kFlySuperman;
  // Comes after the controller's default state is set, so the figure is built with the flying pose
  // already in its options.
  Humanoid figure = BuildHumanoid(parent, "BulletCharacter", options);
  rt::GameObject* root = figure.root;
  // Added before the audio and the trigger, because both are wired to this component.
  auto* bullet = root->AddComponent<BulletCharacter>();
  figure.FillCharacter(*bullet);
  bullet->_animator = figure.animator;
  bullet->_gameSettings =
      data::AssetDatabase::TryGet<GameSettings>(assets::kGameSettings, "BulletCharacter");
  bullet->_gameStatistics = data::AssetDatabase::TryGet<metagame::GameStatistics>(
      assets::kGameStatistics, "BulletCharacter");
  bullet->_lastShootSpeed = LastShootSpeedCurve();
  AddCharacterAudio(*bullet);
  // The trigger and effects are children of this bone rather than of the root, so they follow the
  // body when the bones move away from the root.
  rt::Transform* hips = figure.Bone("Hips");
  MakeTrigger(hips, bullet);
  bullet->_hitEffect = MakeHitEffect(hips)->GetComponent<HitEffect>();
  bullet->_wave = MakeWave(hips);
  bullet->_smoke = MakeSmoke(hips);
  return root;
}

void RegisterShotPrefabs() {
  LevelPrefabs::Register(
      "BulletCharacter",
      {[](rt::Transform* parent) { return BuildBulletCharacter(parent); }, nullptr, {}, nullptr});
}

}  // namespace ragshot::content
