/*
 * Builds the game's enemies, hostages, item holders, pistol bullets and waypoints in code and
 * registers them by name as level prefabs. For a figure, a Build function picks an outfit and
 * calls BuildFigure, which assembles the humanoid, its triggers, aim capsule, sounds and, for
 * ordinary enemies, the hidden carried items. An Apply function then overwrites those defaults
 * with values from the level file. Where routes are allowed, LinkEnemy comes last: it needs the
 * task list sized by ApplyEnemy and turns object ids into transforms. A bad level value ends in
 * the reader's Fail with the name of the field.
 */
#include "content/prefabs/EnemyPrefabs.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "content/audio/SoundBank.h"
#include "content/data/DataAssets.h"
#include "content/levels/LevelPrefabs.h"
#include "content/prefabs/BulletLook.h"
#include "content/prefabs/EnemyController.h"
#include "content/prefabs/Humanoid.h"
#include "content/prefabs/ShotPrefabs.h"
#include "game/character/Caring.h"
#include "game/character/CharacterAudio.h"
#include "game/character/ContiniousEnemyInteraction.h"
#include "game/character/Enemy.h"
#include "game/character/EnemyInteraction.h"
#include "game/character/EnemyRaycastInteraction.h"
#include "game/character/HoldingEnemy.h"
#include "game/character/PistolBullet.h"
#include "game/data/AssetDatabase.h"
#include "game/engine/AudioPlay.h"
#include "game/engine/CoinsData.h"
#include "game/engine/SenserInfo.h"
#include "game/main/GameData.h"
#include "game/main/level/GameSettings.h"
#include "game/path/PathAssets.h"
#include "game/path/TransformOnTracerInfo.h"
#include "game/physic/Layers.h"
#include "game/props/Baloon.h"
#include "runtime/animation/AnimationClip.h"
#include "runtime/animation/Animator.h"
#include "runtime/animation/AnimatorController.h"
#include "runtime/animation/ParticleSystem.h"
#include "runtime/app/Runtime.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/audio/ClipSynth.h"
#include "runtime/core/Exceptions.h"
#include "runtime/core/Log.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CapsuleCollider.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/physics/SphereCollider.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::content {

namespace {

namespace st = enemy_states;
using character::Enemy;

// Carried items and bullets touch the world but are nothing the shot or the enemies react to.
// Solid environment, breakables and the environment the shot reacts to: all can be stood on.
constexpr uint32_t kGroundMask = (1u << physic::Layers::Solid) | (1u << physic::Layers::Breakable) |
                                 (1u << physic::Layers::Prop);
// Routes a level file may give an enemy: "route1" .. "route4".
constexpr int kMaxRoutes = 4;

}  // namespace

// Order matters: BuildType matches the first three entries by index and dresses whatever is left
// as the elite, so a reordered list swaps outfits and a fifth name would look like an elite. The
// same strings serve as prefab names in RegisterEnemyPrefabs and as the types BuildPlaceholder
// hands to its figure.
const std::vector<std::string>& EnemyTypeNames() {
  static const std::vector<std::string> names = {"EnemySuit", "EnemyBruiser", "EnemyAgent",
                                                 "EnemyElite"};
  return names;
}

namespace {

// ---------------------------------------------------------------- looks

// A figure's outfit: the humanoid colours plus the accents that tell the types apart.
struct Outfit {
  HumanoidLook look;
  // Shared by the tie, hat band, beanie, cap and armband, so one value recolours whichever of them
  // the outfit switches on. The glasses, collar, brim and crown have fixed colours.
  rt::Color accent = rt::Color::Hex(0xd62828);
  bool tie = false;
  bool glasses = false;
  bool fedora = false;
  bool beanie = false;
  bool cap = false;
  bool armband = false;
  bool collar = false;
};

// The tone wraps around the table, so no value reads past its end: 5 gives entry 1, and -1 becomes
// a huge unsigned number whose remainder is 3. The 4 has to follow the length of the table.
rt::Color Skin(int tone) {
  static const rt::Color tones[] = {rt::Color::Hex(0xf1c27d), rt::Color::Hex(0xe0ac69),
                                    rt::Color::Hex(0xc68642), rt::Color::Hex(0x8d5524)};
  return tones[static_cast<size_t>(tone) % 4];
}

// In this and the outfits below, the look is filled by position, skin first, so the order of the
// colours has to follow HumanoidLook. Flags left out stay false.
Outfit SuitOutfit() {
  Outfit o;
  o.look = {Skin(1), rt::Color::Hex(0x23262d), rt::Color::Hex(0x1b1d22), rt::Color::Hex(0x0d0d0d),
            rt::Color::Hex(0x1b1b1b)};
  o.tie = true;
  o.collar = true;
  o.fedora = true;
  return o;
}

Outfit BruiserOutfit() {
  Outfit o;
  o.look = {Skin(2), rt::Color::Hex(0x2e2a2b), rt::Color::Hex(0x3a3f47), rt::Color::Hex(0x101010),
            rt::Color::Hex(0x2b1d0e)};
  o.beanie = true;
  o.armband = true;
  return o;
}

Outfit AgentOutfit() {
  Outfit o;
  o.look = {Skin(0), rt::Color::Hex(0x1c2533), rt::Color::Hex(0x161c26), rt::Color::Hex(0x0b0b0b),
            Skin(0)};
  o.tie = true;
  o.collar = true;
  o.glasses = true;
  return o;
}

Outfit EliteOutfit() {
  Outfit o;
  o.look = {Skin(3), rt::Color::Hex(0x141414), rt::Color::Hex(0x141414), rt::Color::Hex(0x0a0a0a),
            rt::Color::Hex(0x0a0a0a)};
  // Replaces the default accent, so the cap, its peak and the armband share this red.
  o.accent = rt::Color::Hex(0xe63946);
  o.cap = true;
  o.glasses = true;
  o.armband = true;
  return o;
}

// No accessory flag is set, so Accessorize adds nothing and a hostage shows just the plain
// humanoid.
Outfit HostageOutfit() {
  Outfit o;
  o.look = {Skin(0), rt::Color::Hex(0xbfe3ff), rt::Color::Hex(0xefe6d2), rt::Color::Hex(0x8d6e63),
            rt::Color::Hex(0x8b5a2b)};
  return o;
}

Outfit HoldingOutfit() {
  Outfit o;
  o.look = {Skin(1), rt::Color::Hex(0x2a2d34), rt::Color::Hex(0x1f2228), rt::Color::Hex(0x0d0d0d),
            rt::Color::Hex(0x1b1b1b)};
  o.tie = true;
  o.collar = true;
  o.glasses = true;
  return o;
}

// Hangs one coloured mesh on a bone; position, rotation and scale are in the bone's space, so the
// part follows the animation. It takes the bone's layer, and its renderer joins the character's
// _otherMeshRenderers, so code that walks that list reaches accessories too. No collider is added:
// accessories do not change what the figure touches.
rt::MeshRenderer* AddPart(character::Character& figure, rt::Transform* bone, const char* name,
                          rt::MeshPtr mesh, const rt::Color& color, const rt::Vector3& position,
                          const rt::Vector3& scale,
                          const rt::Quaternion& rotation = rt::Quaternion::identity()) {
  rt::GameObject* go = rt::GameObject::Create(name, bone);
  go->SetLayer(bone->gameObject()->layer());
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalRotation(rotation);
  go->transform()->SetLocalScale(scale);
  auto* renderer = go->AddComponent<rt::MeshRenderer>(std::move(mesh), color);
  renderer->material()->SetSmoothness(0.35f);
  figure._otherMeshRenderers.emplace_back(renderer);
  return renderer;
}

void Accessorize(character::Character& figure, const Humanoid& h, const Outfit& o) {
  rt::Transform* chest = h.Bone("Chest");
  rt::Transform* head = h.Bone("Head");
  if (o.collar)
    AddPart(figure, chest, "MeshCollar", rt::Mesh::Box(), rt::Color::Hex(0xf5f5f5),
            {0, 0.29f, 0.1f}, {0.12f, 0.06f, 0.012f});
  // The tie sits at depth 0.104 and the collar at 0.1 with equal thickness. They overlap in height
  // (the tie reaches up to 0.29, the collar down to 0.26), and the small step keeps their front
  // faces from flickering against each other.
  if (o.tie)
    AddPart(figure, chest, "MeshTie", rt::Mesh::Box(), o.accent, {0, 0.19f, 0.104f},
            {0.05f, 0.2f, 0.012f});
  if (o.glasses)
    AddPart(figure, head, "MeshGlasses", rt::Mesh::Box(), rt::Color::Hex(0x050505),
            {0, 0.125f, 0.1f}, {0.19f, 0.045f, 0.03f});
  if (o.fedora) {
    AddPart(figure, head, "MeshHatBrim", rt::Mesh::Cylinder(), rt::Color::Hex(0x111111),
            {0, 0.19f, 0}, {0.3f, 0.008f, 0.3f});
    AddPart(figure, head, "MeshHatCrown", rt::Mesh::Cylinder(), rt::Color::Hex(0x111111),
            {0, 0.24f, 0}, {0.2f, 0.05f, 0.2f});
    // Slightly wider than the crown, 0.205 against 0.2, so the band shows around it instead of
    // vanishing inside.
    AddPart(figure, head, "MeshHatBand", rt::Mesh::Cylinder(), o.accent, {0, 0.205f, 0},
            {0.205f, 0.012f, 0.205f});
  }
  if (o.beanie)
    AddPart(figure, head, "MeshBeanie", rt::Mesh::Sphere(), o.accent, {0, 0.16f, -0.01f},
            {0.235f, 0.15f, 0.235f});
  if (o.cap) {
    AddPart(figure, head, "MeshCap", rt::Mesh::Sphere(), o.accent, {0, 0.165f, -0.01f},
            {0.232f, 0.13f, 0.232f});
    AddPart(figure, head, "MeshCapPeak", rt::Mesh::Box(), o.accent, {0, 0.17f, 0.13f},
            {0.16f, 0.015f, 0.1f});
  }
  // The quarter turn about z lays the cylinder's axis along the arm bone's x axis, the axis the
  // band is offset on, so it wraps the arm instead of cutting across it.
  if (o.armband)
    AddPart(figure, h.Bone("LeftArm"), "MeshArmband", rt::Mesh::Cylinder(), o.accent,
            {-0.16f, 0, 0}, {0.115f, 0.03f, 0.115f}, rt::Quaternion::Euler(0, 0, 90));
}

// ---------------------------------------------------------------- carried items

rt::GameObject* MakeSmoke(rt::Transform* parent, const rt::Color& tint) {
  rt::GameObject* go = rt::GameObject::Create("Smoke", parent);
  auto* ps = go->AddComponent<rt::ParticleSystem>();
  // World space leaves the puffs where they were emitted even if the object they came from moves
  // on.
  ps->simulationSpace = rt::ParticleSystemSimulationSpace::World;
  ps->colorOverLifetimeEnabled = true;
  // Fades to an alpha of 0, so particles thin out rather than blink away at the end of their life.
  ps->colorOverLifetimeEnd = rt::Color(1, 1, 1, 0);
  ps->duration = 1;
  ps->looping = false;
  ps->startLifetime = {0.4f, 0.8f};
  ps->startSpeed = {0.8f, 2.5f};
  ps->startSize = {0.2f, 0.45f};
  ps->startColor = {rt::Color(0.95f, 0.95f, 0.95f, 0.9f), tint};
  // With no steady rate, the particles come from the burst alone, and without looping it is one
  // puff per play.
  ps->rateOverTime = 0;
  ps->bursts = {{0, 24, 1, 0.01f}};
  ps->shape = rt::ParticleSystemShapeType::Cone;
  ps->radius = 0.2f;
  ps->angle = 45;
  // Built switched off, so that nothing is emitted while the item is merely carried; the item
  // keeps a pointer to it in _smoke for later.
  go->SetActive(false);
  return go;
}

// The clip is synthesized on the first call and kept in a static, so items share one clip and the
// returned reference stays valid.
const rt::AudioClipPtr& PayoutSound() {
  static const rt::AudioClipPtr clip = [] {
    rt::ClipSynth synth(22050, 77u);
    synth.Tone(1318.5f, 0.07f, rt::Wave::Square, 0.22f, rt::Envelope::Pluck(0.06f))
        .Tone(1975.5f, 0.18f, rt::Wave::Square, 0.22f, rt::Envelope::Pluck(0.16f));
    return synth.Build("Payout");
  }();
  return clip;
}

// A balloon's pop: a short crack of noise.
const rt::AudioClipPtr& PopSound() {
  static const rt::AudioClipPtr clip = [] {
    rt::ClipSynth synth(22050, 78u);
    synth.Noise(0.09f, 0.8f, rt::Envelope::Pluck(0.05f), 0.95f);
    return synth.Build("Pop");
  }();
  return clip;
}

// A kinematic item with a solid box (it only collides once it flies off).
template <class Item = Caring>
Item* MakeItem(rt::Transform* parent, const char* name, EnemyCaring kind,
               const rt::Vector3& boxSize) {
  rt::GameObject* go = rt::GameObject::Create(name, parent);
  go->SetLayer(physic::Layers::Item);
  auto* rb = go->AddComponent<rt::Rigidbody>();
  // The kinematic flag and the frozen axes keep physics from moving the item, so it rides along
  // with its parent. Whatever lets it fly off has to lift both before forces can move it.
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  rb->SetMass(0.5f);
  rb->SetConstraints(rt::RigidbodyConstraints::FreezeAll);
  go->AddComponent<rt::BoxCollider>()->SetSize(boxSize);
  // Item has to offer Caring's fields, which are filled in below; MakeBalloon passes Baloon to get
  // the extra link to its holder.
  auto* caring = go->AddComponent<Item>();
  caring->_caring = kind;
  caring->_rigidbody = rb;
  caring->_coinsData = data::AssetDatabase::TryGet<engine::CoinsData>(assets::kCoinsData, "Enemy");
  caring->_gameData = data::AssetDatabase::TryGet<main::GameData>(assets::kGameData, "Enemy");
  // The kind decides the effects. A money case and a key puff gold, with the payout chime and the
  // key sound; a balloon puffs grey and pops; a pistol puffs grey and gets no audio source or
  // player, so its _audioPlay is not set here.
  const bool pays = kind == EnemyCaring::MoneyCase || kind == EnemyCaring::Key;
  const bool pops = kind == EnemyCaring::Baloon;
  rt::GameObject* smoke = MakeSmoke(
      go->transform(), pays ? rt::Color(1, 0.85f, 0.3f, 0.8f) : rt::Color(0.7f, 0.7f, 0.72f, 0.8f));
  caring->_smoke = smoke;
  if (pays || pops) {
    // On the smoke, which outlives the item it leaves behind.
    auto* source = smoke->AddComponent<rt::AudioSource>();
    // Otherwise switching the smoke on would itself start the clip; the sound is meant to go
    // through the AudioPlay player created below.
    source->SetPlayOnAwake(false);
    source->SetClip(pops                       ? PopSound()
                    : kind == EnemyCaring::Key ? SoundBank::Get(SoundBank::kKey)
                                               : PayoutSound());
    auto* player = smoke->AddComponent<engine::AudioPlay>();
    player->_source = source;
    player->_info = data::AssetDatabase::TryGet<engine::SenserInfo>(assets::kSoundInfo, "Enemy");
    caring->_audioPlay = player;
  }
  return caring;
}

// Adds a purely visual mesh to an item. It copies the item's layer, so MakeItem has to have set
// that first, and it adds no collider: the box made in MakeItem stays the item's one solid shape,
// however many meshes are added.
void Look(rt::GameObject* item, const char* name, rt::MeshPtr mesh, const rt::Color& color,
          const rt::Vector3& position, const rt::Vector3& scale,
          const rt::Quaternion& rotation = rt::Quaternion::identity()) {
  rt::GameObject* go = rt::GameObject::Create(name, item->transform());
  go->SetLayer(item->layer());
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalRotation(rotation);
  go->transform()->SetLocalScale(scale);
  go->AddComponent<rt::MeshRenderer>(std::move(mesh), color)->material()->SetSmoothness(0.6f);
}

// The body mesh has the same size as the collision box. The details reach just past it to be seen:
// the handle spans heights 0.16 to 0.2 above a top at 0.15, and the sign's face ends at depth
// 0.0645 in front of a side at 0.06.
Caring* MakeMoneyCase(rt::Transform* parent) {
  Caring* c = MakeItem(parent, "MoneyCase", EnemyCaring::MoneyCase, {0.42f, 0.3f, 0.12f});
  rt::GameObject* go = c->gameObject();
  Look(go, "MeshCase", rt::Mesh::Box(), rt::Color::Hex(0xc9ccd1), {}, {0.42f, 0.3f, 0.12f});
  Look(go, "MeshRim", rt::Mesh::Box(), rt::Color::Hex(0x4a4e55), {}, {0.43f, 0.03f, 0.125f});
  Look(go, "MeshHandle", rt::Mesh::Box(), rt::Color::Hex(0x2b2b2b), {0, 0.18f, 0},
       {0.12f, 0.04f, 0.03f});
  Look(go, "MeshSign", rt::Mesh::Box(), rt::Color::Hex(0x2ecc71), {0, -0.05f, 0.062f},
       {0.12f, 0.08f, 0.005f});
  return c;
}

Caring* MakeKey(rt::Transform* parent) {
  Caring* c = MakeItem(parent, "Key", EnemyCaring::Key, {0.14f, 0.38f, 0.05f});
  rt::GameObject* go = c->gameObject();
  const rt::Color gold = rt::Color::Hex(0xf4c430);
  // Turned a quarter about x so that the flat cylinder faces along z and reads as the round head
  // of the key.
  Look(go, "MeshBow", rt::Mesh::Cylinder(), gold, {0, 0.12f, 0}, {0.16f, 0.02f, 0.16f},
       rt::Quaternion::Euler(90, 0, 0));
  Look(go, "MeshShaft", rt::Mesh::Box(), gold, {0, -0.06f, 0}, {0.04f, 0.26f, 0.04f});
  Look(go, "MeshBit", rt::Mesh::Box(), gold, {0.04f, -0.16f, 0}, {0.07f, 0.05f, 0.035f});
  return c;
}

Caring* MakePistol(rt::Transform* parent) {
  Caring* c = MakeItem(parent, "Pistol", EnemyCaring::Pistol, {0.06f, 0.14f, 0.24f});
  rt::GameObject* go = c->gameObject();
  const rt::Color steel = rt::Color::Hex(0x2f3136);
  // The long side lies along z, which is the direction the pistol points before BuildFigure turns
  // it into the hand.
  Look(go, "MeshSlide", rt::Mesh::Box(), steel, {0, 0.03f, 0.04f}, {0.05f, 0.06f, 0.22f});
  Look(go, "MeshGrip", rt::Mesh::Box(), rt::Color::Hex(0x4e342e), {0, -0.04f, -0.04f},
       {0.045f, 0.11f, 0.06f}, rt::Quaternion::Euler(-15, 0, 0));
  return c;
}

// The figure it holds up is set by whoever gives it the balloon.
Baloon* MakeBalloon(rt::Transform* parent, character::Dummy* holder) {
  Baloon* c = MakeItem<Baloon>(parent, "Baloon", EnemyCaring::Baloon, {0.4f, 0.5f, 0.4f});
  c->_enemy = holder;
  rt::GameObject* go = c->gameObject();
  Look(go, "MeshBalloon", rt::Mesh::Sphere(), rt::Color::Hex(0xff4d6d), {}, {0.4f, 0.5f, 0.4f});
  Look(go, "MeshString", rt::Mesh::Cylinder(), rt::Color::Hex(0xeeeeee), {0, -0.55f, 0},
       {0.01f, 0.3f, 0.01f});
  return c;
}

// ---------------------------------------------------------------- the figure

// The bones whose triggers feel what the figure meets: torso, head and shins. The arms and
// thighs go without, and each trigger only widens its bone across the limb, so no two triggers
// of a standing figure touch each other or a neighbouring bone (a standing crowd would
// otherwise pay for dozens of touching pairs per figure every physics step).
bool HasPartTrigger(const std::string& bone) {
  return bone == "Hips" || bone == "Chest" || bone == "Head" || bone == "LeftLeg" ||
         bone == "RightLeg";
}

// Gives the bone a trigger of the same shape, 15% wider, so a radius of 0.1 becomes 0.115.
// Switching on the shape keeps trigger and bone alike; a new shape needs a case here or its bone
// gets no trigger.
void AddPartTrigger(rt::GameObject* bone, const HumanoidBone& b) {
  constexpr float kGrow = 1.15f;
  switch (b.shape) {
    case HumanoidBone::Shape::Box: {
      auto* c = bone->AddComponent<rt::BoxCollider>();
      c->SetCenter(b.center);
      // The y size is left as it is: growth along the limb would push the trigger into the
      // neighbouring bone.
      c->SetSize({b.size.x * kGrow, b.size.y, b.size.z * kGrow});
      c->SetIsTrigger(true);
      break;
    }
    case HumanoidBone::Shape::Sphere: {
      auto* c = bone->AddComponent<rt::SphereCollider>();
      c->SetCenter(b.center);
      c->SetRadius(b.radius * kGrow);
      c->SetIsTrigger(true);
      break;
    }
    case HumanoidBone::Shape::Capsule: {
      auto* c = bone->AddComponent<rt::CapsuleCollider>();
      c->SetCenter(b.center);
      c->SetRadius(b.radius * kGrow);
      // Kept at the bone's own height for the same reason; just the radius grows.
      c->SetHeight(b.height);
      c->SetDirection(b.direction);
      c->SetIsTrigger(true);
      break;
    }
  }
}

// Matches on parts of the name, so "LeftForeArm" counts as arms and "RightLeg" as legs. A name
// that fits none of the tests, such as "Hips" or "Chest", falls to the body, and so would a newly
// added bone.
std::string BodyPartOf(const std::string& bone) {
  if (bone == "Head") return "Head";
  if (bone.find("Leg") != std::string::npos) return "Legs";
  if (bone.find("Arm") != std::string::npos) return "Arms";
  return "Body";
}

// Selects what BuildFigure adds. Hostages are not bad guys and get their own role and death sound.
// A holding figure counts as an enemy but, like a hostage, goes without the path mover, attention
// states, bullet and hand items that Enemy gets.
enum class Kind { Enemy, Hostage, Holding };

// The figure: its root stands at the feet; the humanoid (layer 6 bones, kinematic, each with an
// EnemyInteraction, the main ones with a trigger) sits above it, the aim capsule (layer 12) around
// it, the carried items (hidden) in its hands.
template <class E>
E* BuildFigure(rt::Transform* parent, const std::string& name, Kind kind, const Outfit& outfit,
               const std::string& defaultState) {
  rt::GameObject* root = rt::GameObject::Create(name, parent);
  auto* enemy = root->AddComponent<E>();
  enemy->_badGuy = kind != Kind::Hostage;

  HumanoidOptions options;
  options.role = kind == Kind::Hostage ? HumanoidRole::Hostage : HumanoidRole::Enemy;
  options.layer = physic::Layers::EnemyPart;
  options.kinematic = true;
  options.controller = EnemyController(defaultState);
  // Only a pointer is stored, so the outfit has to live until BuildHumanoid is done. The callers'
  // temporaries do, since they last until the whole BuildFigure call ends.
  options.look = &outfit.look;
  Humanoid figure = BuildHumanoid(root->transform(), "Figure", options);
  figure.root->transform()->SetLocalPosition({0, Humanoid::kSoleDepth, 0});
  figure.FillCharacter(*enemy);
  enemy->_animator = figure.animator;
  enemy->_animation = options.controller;
  Accessorize(*enemy, figure, outfit);

  const auto& bones = HumanoidBones();
  // figure.bones and HumanoidBones() are walked with one index, so both have to keep the same
  // order; otherwise body parts and triggers would land on the wrong bones.
  for (size_t i = 0; i < bones.size(); ++i) {
    rt::GameObject* bone = figure.bones[i]->gameObject();
    if (HasPartTrigger(bones[i].name)) AddPartTrigger(bone, bones[i]);
    auto* part = bone->AddComponent<EnemyInteraction>();
    part->_enemy = enemy;
    part->_bodyPart = BodyPartOf(bones[i].name);
    const std::string boneName = bones[i].name;
    // Both of these bones are also named in HasPartTrigger, so the extra component sits next to a
    // trigger. A bone added here should be checked against that list.
    if (boneName == "Head" || boneName == "Chest") {
      auto* resting = bone->AddComponent<ContiniousEnemyInteraction>();
      resting->_enemy = enemy;
      resting->_bodyPart = part->_bodyPart;
    }
  }

  // A separate child because an object has a single layer and the bones already use EnemyPart. The
  // capsule is centred at 0.95 with a height of 1.9, so it runs from the feet at 0 up to 1.9, and
  // as a trigger it blocks nothing.
  rt::GameObject* aim = rt::GameObject::Create("Aim", root->transform());
  aim->SetLayer(physic::Layers::EnemyAim);
  auto* capsule = aim->AddComponent<rt::CapsuleCollider>();
  capsule->SetCenter({0, 0.95f, 0});
  capsule->SetRadius(0.32f);
  capsule->SetHeight(1.9f);
  capsule->SetIsTrigger(true);
  aim->AddComponent<EnemyRaycastInteraction>()->_enemy = enemy;
  enemy->_capsuleCollider = capsule;

  // A default that ApplyCommon replaces with an empty mask when the level says "ground": false.
  enemy->_groundLayer = kGroundMask;
  enemy->_brakeThreshold = 6;
  enemy->_gameSettings = data::AssetDatabase::TryGet<GameSettings>(assets::kGameSettings, "Enemy");
  AddCharacterAudio(*enemy);
  // A hostage going down must not sound like a bad guy going down.
  if (kind == Kind::Hostage)
    if (CharacterAudio* audio = enemy->_audio.get())
      audio->_deathSounds = {SoundBank::Get(SoundBank::kHostageHit)};

  if (kind == Kind::Enemy) {
    // The mover gets its speed and looping here but no points. ApplyEnemy supplies the points and
    // sets _path when the level names a path.
    auto* mover = root->AddComponent<path::TransformOnTracerInfo>();
    mover->moveOnStart = true;
    mover->_movingSpeed = 1.4f;
    mover->_isLooping = true;
    enemy->_atention = std::make_shared<rt::AnimatorController>(st::kSurprised);
    enemy->_atentionRun = std::make_shared<rt::AnimatorController>(st::kRun);
    // Refers to the bullet by name, which has to match the name given in RegisterEnemyPrefabs.
    enemy->_pistolBulet = rt::Prefab("PistolBullet");
    // Calling front() on an empty list is undefined, so with no shot sounds loaded the field keeps
    // its default.
    if (!ShotSounds::Get().shoot.empty()) enemy->_shootSound = ShotSounds::Get().shoot.front();
    // Indexed by item type - 1: money case, key, pistol, balloon; all hidden until chosen.
    rt::Transform* left = figure.Bone("LeftForeArm");
    rt::Transform* right = figure.Bone("RightForeArm");
    Caring* moneyCase = MakeMoneyCase(left);
    moneyCase->transform()->SetLocalPosition({-0.3f, -0.19f, 0});
    Caring* key = MakeKey(left);
    key->transform()->SetLocalPosition({-0.31f, -0.06f, 0.04f});
    Caring* pistol = MakePistol(right);
    pistol->transform()->SetLocalPosition({0.31f, 0.05f, 0});
    // Turns the pistol from z onto the forearm's x axis, the axis along which it is offset by
    // 0.31, so it points on past the hand.
    pistol->transform()->SetLocalRotation(rt::Quaternion::Euler(0, 90, 0));
    Caring* balloon = MakeBalloon(left, enemy);
    balloon->transform()->SetLocalPosition({-0.3f, 1.1f, 0});
    for (Caring* item : {moneyCase, key, pistol, balloon}) {
      item->gameObject()->SetActive(false);
      enemy->_caringItems.emplace_back(item);
    }
  }
  return enemy;
}

// Turns the item's name into its kind. With allowNone false, "None" is skipped in the loop and
// reported like an unknown name. There is no return after Fail, so this relies on Fail not coming
// back. The names in the message are typed separately from the table and have to be kept in step.
EnemyCaring ReadItem(const data::AssetReader& o, const std::string& field, bool allowNone) {
  static const std::pair<const char*, EnemyCaring> kinds[] = {{"None", EnemyCaring::None},
                                                              {"MoneyCase", EnemyCaring::MoneyCase},
                                                              {"Key", EnemyCaring::Key},
                                                              {"Pistol", EnemyCaring::Pistol},
                                                              {"Baloon", EnemyCaring::Baloon}};
  const std::string name = o.String(field);
  for (const auto& [text, kind] : kinds)
    if (name == text && (allowNone || kind != EnemyCaring::None)) return kind;
  o.Fail(field, "unknown item '" + name + "' (" + (allowNone ? "None, " : "") +
                    "MoneyCase, Key, Pistol, Baloon)");
}

// Checks the name against the known states while the field is still at hand, so a typo is reported
// where it was written instead of surfacing later as a missing state.
std::string ReadState(const data::AssetReader& o, const std::string& field) {
  const std::string state = o.String(field);
  if (!IsEnemyState(state)) o.Fail(field, "unknown animation state '" + state + "'");
  return state;
}

float ReadPositive(const data::AssetReader& o, const std::string& field, float fallback) {
  const float v = o.Float(field, fallback);
  // Written as a negated test so that a NaN is refused too; v <= 0 would be false for it and let
  // it through.
  if (!(v > 0)) o.Fail(field, "must be positive");
  return v;
}

// Indices count from 0 and field names from 1: index 0 is "route1", index 3 is "route4".
std::string RouteField(int i) { return "route" + std::to_string(i + 1); }

std::vector<std::string> EnemyRefFields() {
  std::vector<std::string> fields;
  for (int i = 0; i < kMaxRoutes; ++i) fields.push_back(RouteField(i));
  return fields;
}

// Values every hostile or hostage figure accepts: "animation" (the state it starts in),
// "detectionLength", "ground" (false: it needs no footing), "shootDelay", "becameCalmDelay".
void ApplyCommon(Enemy* e, const data::AssetReader& o) {
  // EnemyController gives null for an unknown state, so the name passes through ReadState first.
  // As with the other fields here, an absent one leaves what BuildFigure set.
  if (o.Has("animation")) e->SetAnimation(EnemyController(ReadState(o, "animation")));
  if (o.Has("detectionLength")) e->SetDetectionLength(ReadPositive(o, "detectionLength", 0.3f));
  // An empty mask contains no layer, which is how a figure is marked as needing no footing.
  if (o.Has("ground") && !o.Bool("ground")) e->_groundLayer = rt::LayerMask();
  if (o.Has("shootDelay")) e->_shootDelay = ReadPositive(o, "shootDelay", 4);
  if (o.Has("becameCalmDelay")) e->_becameCalmDelay = ReadPositive(o, "becameCalmDelay", 5);
}

// "Enemy" and its types. Besides the common values: "badGuy", "item" (None, MoneyCase, Key,
// Pistol, Baloon), "coins" (in a money case), "attention" / "attentionRun" (states; "" for
// none), "path" (a path asset walked from the start), "walkSpeed", and the route:
// "route1".."route4" (ids of the objects to run through) with "tasks" ([{"animation": state,
// "duration": seconds}], by index).
void ApplyEnemy(rt::GameObject* go, const data::AssetReader& o) {
  auto* e = go->GetComponent<Enemy>();
  ApplyCommon(e, o);
  if (o.Has("badGuy")) e->SetBadGuy(o.Bool("badGuy"));
  if (o.Has("item")) e->_itemType = ReadItem(o, "item", true);
  if (o.Has("coins")) {
    const int coins = o.Int("coins");
    if (coins < 0) o.Fail("coins", "must not be negative");
    // Written to each carried item, whichever one is chosen, so "coins" does not depend on "item"
    // being given or on the order of the two.
    for (const auto& item : e->_caringItems)
      if (item) item->_coinsInside = coins;
  }
  // An explicit "" clears the reaction and has to be tested before ReadState, which accepts known
  // state names. Leaving the field out is different: it keeps the default Surprised state.
  if (o.Has("attention"))
    e->_atention = o.String("attention").empty()
                       ? nullptr
                       : std::make_shared<rt::AnimatorController>(ReadState(o, "attention"));
  if (o.Has("attentionRun"))
    e->_atentionRun = o.String("attentionRun").empty()
                          ? nullptr
                          : std::make_shared<rt::AnimatorController>(ReadState(o, "attentionRun"));
  if (o.Has("path")) {
    std::shared_ptr<path::TracerInfo> info;
    // A path that cannot be loaded is reported again through the reader, so the message points at
    // the "path" field of this object.
    try {
      info = path::PathAssets::Get(o.String("path"));
    } catch (const rt::DataFileException& ex) {
      o.Fail("path", ex.what());
    }
    auto* mover = go->GetComponent<path::TransformOnTracerInfo>();
    mover->_points = info;
    // The fallback is the mover's present speed, so without "walkSpeed" the 1.4 from BuildFigure
    // stays.
    mover->_movingSpeed = ReadPositive(o, "walkSpeed", mover->_movingSpeed);
    e->_path = mover;
  } else if (o.Has("walkSpeed")) {
    // Reported rather than ignored, because the speed would have no effect without a path.
    o.Fail("walkSpeed", "only a figure with a \"path\" walks");
  }
  // Finds how many tasks are needed: the highest route number or the length of "tasks", whichever
  // is larger. With "route1", "route3" and one entry in "tasks", count is 3: task 0 takes its
  // settings from the file, tasks 1 and 2 get the defaults, and task 1 has no points because
  // "route2" is missing.
  size_t count = 0;
  for (int i = 0; i < kMaxRoutes; ++i)
    if (o.Has(RouteField(i))) count = static_cast<size_t>(i) + 1;
  std::vector<data::AssetReader> settings;
  if (o.Has("tasks")) settings = o.Children("tasks");
  count = std::max(count, settings.size());
  // Routes alone cannot pass the limit, since the loop above stops at kMaxRoutes; a longer "tasks"
  // list can, and its extra entries would have no route field to match.
  if (count > static_cast<size_t>(kMaxRoutes))
    o.Fail("tasks", "at most " + std::to_string(kMaxRoutes) + " tasks");
  std::vector<character::Task> tasks(count);
  for (size_t i = 0; i < settings.size(); ++i) {
    tasks[i].Duration = ReadPositive(settings[i], "duration", 1.5f);
    tasks[i].Animation = std::make_shared<rt::AnimationClip>(
        settings[i].Has("animation") ? ReadState(settings[i], "animation")
                                     : std::string(st::kLookAround));
  }
  for (size_t i = settings.size(); i < count; ++i) {
    tasks[i].Duration = 1.5f;
    tasks[i].Animation = std::make_shared<rt::AnimationClip>(st::kLookAround);
  }
  // With neither routes nor tasks, the figure's existing list is left alone instead of being
  // emptied.
  if (count > 0) e->_tasks = std::move(tasks);
}

// Fills in the points of each task. It is separate from ApplyEnemy because a route may name an
// object placed later in the level, so the ids can be looked up only when those objects exist.
void LinkEnemy(rt::GameObject* go, const data::AssetReader& o, const LevelObjects& objects) {
  auto* e = go->GetComponent<Enemy>();
  for (int i = 0; i < kMaxRoutes; ++i) {
    const std::string field = RouteField(i);
    // The size test keeps the index inside the list that ApplyEnemy made; a field without a task
    // is passed over.
    if (!o.Has(field) || static_cast<size_t>(i) >= e->_tasks.size()) continue;
    // A route may be one id or a list of them. Points are added in the order written, and an id
    // listed twice is visited twice in the path.
    std::vector<std::string> ids =
        o.Raw(field).isArray() ? o.StringArray(field) : std::vector<std::string>{o.String(field)};
    for (const std::string& id : ids) {
      rt::GameObject* point = objects.Find(id);
      if (!point) o.Fail(field, "no object has the id '" + id + "'");
      e->_tasks[static_cast<size_t>(i)].Path.emplace_back(point->transform());
    }
  }
}

// The last outfit is a catch-all, so a name outside EnemyTypeNames would not be refused but
// dressed as an elite; the caller passes names from that list.
Enemy* BuildType(rt::Transform* parent, const std::string& name) {
  const auto& types = EnemyTypeNames();
  Outfit outfit = name == types[0]   ? SuitOutfit()
                  : name == types[1] ? BruiserOutfit()
                  : name == types[2] ? AgentOutfit()
                                     : EliteOutfit();
  return BuildFigure<Enemy>(parent, name, Kind::Enemy, outfit, st::kIdle);
}

// A complete enemy in the suit outfit that also carries the names of the types. They are prefab
// names, so each has to be registered under exactly that spelling.
rt::GameObject* BuildPlaceholder(rt::Transform* parent) {
  Enemy* e = BuildFigure<Enemy>(parent, "Enemy", Kind::Enemy, SuitOutfit(), st::kIdle);
  for (const std::string& type : EnemyTypeNames()) e->_enemysTypes.emplace_back(type);
  return e->gameObject();
}

rt::GameObject* BuildHostage(rt::Transform* parent) {
  return BuildFigure<Enemy>(parent, "Hostage", Kind::Hostage, HostageOutfit(), st::kHandsUp)
      ->gameObject();
}

// "HoldingEnemy": holds a money case over its head by default. Besides the common values:
// "item" (MoneyCase, Key, Pistol, Baloon: what it holds), "coins".
rt::GameObject* BuildHolding(rt::Transform* parent) {
  auto* e = BuildFigure<character::HoldingEnemy>(parent, "HoldingEnemy", Kind::Holding,
                                                 HoldingOutfit(), st::kHoldUp);
  // Attached to the root, not to a hand, so the case stays 2.2 above the feet whatever the arms
  // are doing.
  e->_caring = MakeMoneyCase(e->transform());
  e->_caring.get()->transform()->SetLocalPosition({0, 2.2f, 0.04f});
  return e->gameObject();
}

void ApplyHolding(rt::GameObject* go, const data::AssetReader& o) {
  auto* e = go->GetComponent<character::HoldingEnemy>();
  ApplyCommon(e, o);
  if (o.Has("item")) {
    const EnemyCaring kind = ReadItem(o, "item", false);
    // Asking for the kind already held keeps the built item and skips the swap.
    if (kind != e->heldItem()->caring()) {
      // Position and coins are read before the old item is destroyed, since nothing may touch it
      // afterwards.
      const rt::Vector3 at = e->heldItem()->transform()->localPosition();
      const int coins = e->heldItem()->_coinsInside;
      rt::GameObject* old = e->heldItem()->gameObject();
      old->transform()->SetParent(nullptr, false);
      rt::DestroyImmediate(old);
      Caring* item = kind == EnemyCaring::Key      ? MakeKey(go->transform())
                     : kind == EnemyCaring::Pistol ? MakePistol(go->transform())
                                                   : MakeBalloon(go->transform(), e);
      // A balloon goes one unit higher than the item it replaces: from the default height of 2.2
      // it moves to 3.2, which leaves room for its doubled size and string.
      item->transform()->SetLocalPosition(kind == EnemyCaring::Baloon ? at + rt::Vector3{0, 1.0f, 0}
                                                                      : at);
      // A balloon that holds a figure up is a big one.
      if (kind == EnemyCaring::Baloon) item->transform()->SetLocalScale(rt::Vector3::one() * 2);
      item->_coinsInside = coins;
      e->_caring = item;
    }
  }
  // Comes after the swap so that the amount lands on the item now held. Without "coins", the new
  // item keeps the amount carried over above.
  if (o.Has("coins")) {
    const int coins = o.Int("coins");
    if (coins < 0) o.Fail("coins", "must not be negative");
    e->heldItem()->_coinsInside = coins;
  }
}

rt::GameObject* BuildPistolBullet(rt::Transform* parent) {
  rt::GameObject* go = rt::GameObject::Create("PistolBullet", parent);
  go->SetLayer(physic::Layers::Default);
  auto* rb = go->AddComponent<rt::Rigidbody>();
  // Kinematic and without gravity, so the physics step does not move the bullet by itself, and
  // with a trigger for a collider it reports contacts without pushing what it meets.
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  auto* sphere = go->AddComponent<rt::SphereCollider>();
  sphere->SetRadius(0.08f);
  sphere->SetIsTrigger(true);
  auto* bullet = go->AddComponent<PistolBullet>();
  bullet->_rigidbody = rb;
  rt::GameObject* mesh = rt::GameObject::Create("Mesh", go->transform());
  // The capsule's long axis is y; the quarter turn about x lays it along the bullet's z axis. The
  // mesh is a child so that this turn and the stretch leave the root and its collider untouched.
  mesh->transform()->SetLocalRotation(rt::Quaternion::Euler(90, 0, 0));
  mesh->transform()->SetLocalScale({0.07f, 0.12f, 0.07f});
  auto* renderer =
      mesh->AddComponent<rt::MeshRenderer>(rt::Mesh::Capsule(), rt::Color::Hex(0xffd166));
  renderer->material()->SetEmission(rt::Color::Hex(0xff9f1c));
  DressPistolBullet(go);
  return go;
}

// An empty object whose transform is the point itself. LinkEnemy accepts the id of other objects
// too; this one is for spots where nothing visible stands.
rt::GameObject* BuildWaypoint(rt::Transform* parent) {
  return rt::GameObject::Create("EnemyWaypoint", parent);
}

}  // namespace

// Each entry holds the builder, the function that reads level values, the fields holding object
// ids and the function that links them. A null function or empty list means the prefab takes no
// such input: bullets and waypoints have neither, and a holding enemy has values but no routes.
// This has to run before a level asks for one of these names.
void RegisterEnemyPrefabs() {
  LevelPrefabs::Register("Enemy", {BuildPlaceholder, ApplyEnemy, EnemyRefFields(), LinkEnemy});
  for (const std::string& type : EnemyTypeNames())
    LevelPrefabs::Register(
        type, {[type](rt::Transform* p) { return BuildType(p, type)->gameObject(); }, ApplyEnemy,
               EnemyRefFields(), LinkEnemy});
  LevelPrefabs::Register("Hostage", {BuildHostage, ApplyEnemy, EnemyRefFields(), LinkEnemy});
  LevelPrefabs::Register("HoldingEnemy", {BuildHolding, ApplyHolding, {}, nullptr});
  LevelPrefabs::Register("PistolBullet", {BuildPistolBullet, nullptr, {}, nullptr});
  LevelPrefabs::Register("EnemyWaypoint", {BuildWaypoint, nullptr, {}, nullptr});
}

}  // namespace ragshot::content
