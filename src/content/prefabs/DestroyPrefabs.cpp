/*
 * Builds the things that break or blow up and registers a builder, with an option handler where
 * there is one, for each name a level can use. The three breakables share one path: a
 * BreakableShape constant goes through BuildBreakable, which makes the intact look and two sets of
 * pieces, and ApplyBreakable then adjusts the finished object. The barrel and the detonator have
 * builders of their own. The handlers look things up in what the builders made, such as the child
 * called "Body" or the first explosion collider, so the two sides must change together.
 */
#include "content/prefabs/DestroyPrefabs.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "content/data/DataAssets.h"
#include "content/levels/LevelPrefabs.h"
#include "content/prefabs/BlastEffects.h"
#include "content/prefabs/MeshPart.h"
#include "game/character/ExplodingObject.h"
#include "game/character/MetalObjectDestroy.h"
#include "game/character/ObjectDestroy.h"
#include "game/character/PartsController.h"
#include "game/data/AssetDatabase.h"
#include "game/engine/AudioPlay.h"
#include "game/engine/SenserInfo.h"
#include "game/metagame/GameStatistics.h"
#include "game/physic/Layers.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CapsuleCollider.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/physics/SphereCollider.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::content {

namespace {

using main::objects::MetalObjectDestroy;
using main::objects::ObjectDestroy;
using main::objects::PartsController;
namespace L = physic::Layers;

// Alpha is left alone, so the bands and pieces of the glass pane keep its 0.55 instead of turning
// more transparent as they darken.
rt::Color Shade(const rt::Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// A sound player gated by the sound switch, with one clip.
engine::AudioPlay* AddSound(rt::GameObject* go, const rt::AudioClipPtr& clip) {
  auto* source = go->AddComponent<rt::AudioSource>();
  // Without this the clip would play as soon as the object becomes active rather than when it is
  // struck.
  source->SetPlayOnAwake(false);
  source->SetClip(clip);
  auto* player = go->AddComponent<engine::AudioPlay>();
  player->_source = source;
  player->_info = data::AssetDatabase::TryGet<engine::SenserInfo>(assets::kSoundInfo, "Breakable");
  return player;
}

// One broken variant of a box of `size`: a grid of pieces, each a loose body, inactive until
// the object breaks.
rt::GameObject* BrokenBox(rt::Transform* parent, const std::string& name, const rt::Vector3& size,
                          int nx, int ny, int nz, const rt::Color& color, float mass,
                          std::vector<rt::Ref<rt::Rigidbody>>& parts) {
  rt::GameObject* variant = rt::GameObject::Create(name, parent);
  // The counts are divisors and must be at least 1. A 1x1x1 box split 2, 2, 1 gives pieces of 0.5
  // x 0.5 x 1.
  const rt::Vector3 piece{size.x / static_cast<float>(nx), size.y / static_cast<float>(ny),
                          size.z / static_cast<float>(nz)};
  int k = 0;
  for (int x = 0; x < nx; ++x)
    for (int y = 0; y < ny; ++y)
      for (int z = 0; z < nz; ++z, ++k) {
        rt::GameObject* go =
            rt::GameObject::Create("Piece" + std::to_string(k), variant->transform());
        go->SetLayer(L::IgnoreRaycast);
        // The half step puts each piece at the centre of its cell, with the grid centred on the
        // variant: two pieces along a side of 1 sit at -0.25 and 0.25.
        go->transform()->SetLocalPosition({-size.x / 2 + piece.x * (static_cast<float>(x) + 0.5f),
                                           -size.y / 2 + piece.y * (static_cast<float>(y) + 0.5f),
                                           -size.z / 2 + piece.z * (static_cast<float>(z) + 0.5f)});
        auto* rb = go->AddComponent<rt::Rigidbody>();
        // The pieces of one variant together weigh as much as the whole object: a crate of 3 in
        // four pieces gives 0.75 each.
        rb->SetMass(mass / static_cast<float>(nx * ny * nz));
        // The 8% shrink leaves a gap between neighbours, so their colliders do not start out
        // touching. A cell of 0.5 gets a box of 0.46.
        go->AddComponent<rt::BoxCollider>()->SetSize(piece * 0.92f);
        rt::GameObject* mesh = rt::GameObject::Create("Mesh", go->transform());
        mesh->SetLayer(L::IgnoreRaycast);
        // The scale goes on a child, so the piece's own transform stays unscaled and its collider
        // size is not multiplied a second time.
        mesh->transform()->SetLocalScale(piece * 0.92f);
        // Brightness runs through 0.8, 0.85, 0.9, 0.95 and 1.0 and starts over, which keeps
        // adjoining pieces apart to the eye.
        mesh->AddComponent<rt::MeshRenderer>(
            rt::Mesh::Box(), Shade(color, 0.8f + 0.05f * static_cast<float>(k % 5)));
        // Appends without clearing, because the caller passes the same list for both variants.
        parts.emplace_back(rb);
      }
  variant->SetActive(false);
  return variant;
}

// The numbers that tell one breakable from another. The constants below fill it by position, so
// the order of the fields matters.
struct BreakableShape {
  rt::Vector3 size;
  rt::Color color;
  // Weight of the intact body, and again the total shared out among the pieces of each variant.
  float mass;
  int nx, ny, nz;  // pieces of the first variant; the second splits the other way
  // Selects MetalObjectDestroy and a darker trim, and adds the corner probes and the frozen start.
  bool metal;
};

// Root (placed by the level) / Body: the breakable with its body, its intact collider, its
// intact look "Origin" and its broken variants.
rt::GameObject* BuildBreakable(rt::Transform* p, const char* name, const BreakableShape& s) {
  // Only Body has a rigidbody, so when it falls or is pushed the root stays where the level placed
  // it.
  rt::GameObject* root = rt::GameObject::Create(name, p);
  rt::GameObject* body = rt::GameObject::Create("Body", root->transform());
  body->SetLayer(L::Breakable);
  auto* rb = body->AddComponent<rt::Rigidbody>();
  rb->SetMass(s.mass);
  body->AddComponent<rt::BoxCollider>()->SetSize(s.size);
  // Held through the base type, so the wiring below serves both kinds; the metal extras cast it
  // back further down.
  ObjectDestroy* destroy =
      s.metal ? body->AddComponent<MetalObjectDestroy>() : body->AddComponent<ObjectDestroy>();
  destroy->_rigidbody = rb;
  rt::GameObject* origin = rt::GameObject::Create("Origin", body->transform());
  origin->SetLayer(L::Breakable);
  MeshPart(origin->transform(), "Mesh", rt::Mesh::Box(), s.color, {}, s.size);
  const rt::Color trim = Shade(s.color, s.metal ? 0.6f : 0.7f);
  // A tenth of the shortest side keeps the bands in proportion: 0.1 on the crate, 0.008 on the
  // pane.
  const float t = std::min({s.size.x, s.size.y, s.size.z}) * 0.1f;
  // Each band ends level with the top or bottom face; on the crate the centres are at y -0.45 and
  // 0.45. Being 2% wider than the box, the bands stand out from its sides instead of sharing their
  // surface.
  for (float sy : {-1.0f, 1.0f})
    MeshPart(origin->transform(), "MeshBand", rt::Mesh::Box(), trim,
             {0, sy * (s.size.y / 2 - t / 2), 0}, {s.size.x * 1.02f, t, s.size.z * 1.02f});
  destroy->_origin = origin;
  auto* parts = body->AddComponent<PartsController>();
  // Both calls add to parts->_parts, so the controller holds the pieces of both variants: 4 + 4
  // for the crate, 9 + 9 for the pane. The second call swaps the x and z counts, turning the
  // crate's 2, 2, 1 into 1, 2, 2.
  destroy->_destroying.emplace_back(BrokenBox(body->transform(), "Broken0", s.size, s.nx, s.ny,
                                              s.nz, s.color, s.mass, parts->_parts));
  destroy->_destroying.emplace_back(BrokenBox(body->transform(), "Broken1", s.size, s.nz, s.ny,
                                              s.nx, s.color, s.mass, parts->_parts));
  destroy->_partsController = parts;
  destroy->_gameStatistics =
      data::AssetDatabase::TryGet<metagame::GameStatistics>(assets::kGameStatistics, "Breakable");
  destroy->_vibrateSencer =
      data::AssetDatabase::TryGet<engine::SenserInfo>(assets::kVibrationInfo, "Breakable");
  destroy->_audioPlay = AddSound(body, blast::BreakSound());
  if (s.metal) {
    // The cast holds because the same flag chose the component type above.
    auto* metal = static_cast<MetalObjectDestroy*>(destroy);
    // Unbreakable by a shot or a blast; it only falls.
    metal->_breakThreshold = 1000;
    metal->_detectionDistance = 0.25f;
    // One bit per layer that counts as support, so a metal crate can also rest on other
    // breakables, props or explosives.
    metal->_groundLayer = rt::LayerMask((1u << L::Solid) | (1u << L::Breakable) | (1u << L::Prop) |
                                        (1u << L::Explosive));
    for (float sx : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) {
        // The probes sit at 40% of the side from the centre, just inside the corners and 0.05
        // above the underside: for a side of 1.2 that is 0.48 out and y -0.55. As children of Body
        // they move and scale with it.
        rt::GameObject* probe = rt::GameObject::Create("Probe", body->transform());
        probe->transform()->SetLocalPosition(
            {sx * s.size.x * 0.4f, -s.size.y / 2 + 0.05f, sz * s.size.z * 0.4f});
        metal->_transformToDetect.emplace_back(probe->transform());
      }
    // Gravity and pushes cannot move the crate until these constraints are lifted.
    rb->SetConstraints(rt::RigidbodyConstraints::FreezeAll);
  }
  return root;
}

// Options that are absent keep what the builder set. On a metal crate "breakThreshold" replaces
// the 1000 given there.
void ApplyBreakable(rt::GameObject* root, const data::AssetReader& o) {
  rt::Transform* body = root->transform()->Find("Body");
  auto* destroy = body->gameObject()->GetComponent<ObjectDestroy>();
  if (o.Has("breakThreshold")) {
    const float threshold = o.Float("breakThreshold");
    if (threshold <= 0) o.Fail("breakThreshold", "must be positive");
    destroy->_breakThreshold = threshold;
  }
  // The root's scale is reset first, since it would otherwise multiply the requested size. Mass is
  // not touched: a larger crate still weighs 3.
  if (o.Has("size")) {
    const rt::Vector3 size = o.Vec3("size");
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) o.Fail("size", "every side must be positive");
    // The look and the pieces scale with the body; the body's collider is the size.
    root->transform()->SetLocalScale({1, 1, 1});
    // The collider keeps its built size, so the ratio comes out the same however often this runs.
    // A pane of 1.6 x 1.6 x 0.08 asked to be 3.2 x 1.6 x 0.08 gets the scale 2, 1, 1.
    const rt::Vector3 was = body->gameObject()->GetComponent<rt::BoxCollider>()->size();
    body->SetLocalScale({size.x / was.x, size.y / was.y, size.z / was.z});
  }
}

const BreakableShape kCrate{{1, 1, 1}, rt::Color::Hex(0xc08a50), 3, 2, 2, 1, false};
const BreakableShape kPane{
    {1.6f, 1.6f, 0.08f}, rt::Color(0.7f, 0.88f, 0.95f, 0.55f), 1, 3, 3, 1, false};
// With equal counts on all axes both variants are the same grid of eight pieces, 5 of mass each.
const BreakableShape kMetal{{1.2f, 1.2f, 1.2f}, rt::Color::Hex(0x7f8c8d), 40, 2, 2, 2, true};

// ---------------------------------------------------------------- explosives

constexpr float kBarrelRadius = 0.34f, kBarrelHeight = 1.0f;

// The solid capsule and the blast trigger sit on the root, while the visible parts are grouped
// under "Drum", so _body refers to the look without the colliders or the effect.
rt::GameObject* BuildExplosiveBarrel(rt::Transform* p) {
  rt::GameObject* go = rt::GameObject::Create("ExplosiveBarrel", p);
  go->SetLayer(L::Explosive);
  go->AddComponent<rt::Rigidbody>()->SetMass(4);
  auto* shape = go->AddComponent<rt::CapsuleCollider>();
  shape->SetRadius(kBarrelRadius);
  shape->SetHeight(kBarrelHeight);
  shape->SetDirection(1);
  auto* explosive = go->AddComponent<ExplodingObject>();
  auto* blastTrigger = go->AddComponent<rt::SphereCollider>();
  blastTrigger->SetIsTrigger(true);
  blastTrigger->SetRadius(2.6f);
  // Off until the explosion; an enabled trigger would already report whatever comes within its
  // radius.
  blastTrigger->SetEnabled(false);
  explosive->_explosionCollider.emplace_back(blastTrigger);

  rt::GameObject* body = rt::GameObject::Create("Drum", go->transform());
  body->SetLayer(L::Explosive);
  const rt::Color red = rt::Color::Hex(0xd63a2f);
  // The height is halved because the cylinder mesh is two units tall, while its width is one.
  MeshPart(body->transform(), "Mesh", rt::Mesh::Cylinder(), red, {},
           {kBarrelRadius * 2, kBarrelHeight / 2, kBarrelRadius * 2});
  for (float y : {-0.3f, 0.3f})
    MeshPart(body->transform(), "MeshHoop", rt::Mesh::Cylinder(), Shade(red, 0.55f), {0, y, 0},
             {kBarrelRadius * 2.06f, 0.03f, kBarrelRadius * 2.06f});
  // A yellow hazard band, so it reads as "will blow" from across the roof.
  MeshPart(body->transform(), "MeshBand", rt::Mesh::Cylinder(), rt::Color::Hex(0xf4d03f), {0, 0, 0},
           {kBarrelRadius * 2.04f, 0.09f, kBarrelRadius * 2.04f});
  explosive->_body = body;
  // The effect's 1.3 is set apart from the trigger radius, so a level that changes "blastRadius"
  // does not change the size of the visible blast.
  rt::GameObject* effect = blast::MakeBlast(go->transform(), 1.3f, red);
  explosive->_expEffect = effect;
  explosive->_audioPlay = AddSound(go, blast::BlastSound());
  explosive->_vibrateSencer =
      data::AssetDatabase::TryGet<engine::SenserInfo>(assets::kVibrationInfo, "Breakable");
  return go;
}

// Without the option the radius stays at 2.6. Zero is refused and 20 is still accepted.
void ApplyExplosiveBarrel(rt::GameObject* go, const data::AssetReader& o) {
  if (!o.Has("blastRadius")) return;
  const float r = o.Float("blastRadius");
  if (r <= 0 || r > 20) o.Fail("blastRadius", "must be within 0..20");
  // Relies on the builder having put the blast trigger first in the list.
  go->GetComponent<ExplodingObject>()->_explosionCollider.front()->SetRadius(r);
}

// Has no behaviour component of its own; the layer is what marks it as a detonator to other
// objects.
rt::GameObject* BuildDetonator(rt::Transform* p) {
  rt::GameObject* go = rt::GameObject::Create("Detonator", p);
  go->SetLayer(L::Detonator);
  go->AddComponent<rt::Rigidbody>()->SetMass(6);
  go->AddComponent<rt::BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
  MeshPart(go->transform(), "Mesh", rt::Mesh::Box(), rt::Color::Hex(0x2d3436), {},
           {0.6f, 0.6f, 0.6f});
  // Half of its 0.02 thickness below y 0.31 puts the mark exactly on the box's top face at 0.3.
  MeshPart(go->transform(), "MeshMark", rt::Mesh::Box(), rt::Color::Hex(0xf4d03f), {0, 0.31f, 0},
           {0.4f, 0.02f, 0.4f});
  return go;
}

}  // namespace

// Nothing is built here; the functions are only stored. The lambdas supply the name and shape that
// BuildBreakable needs beyond the parent.
void RegisterDestroyPrefabs() {
  LevelPrefabs::Register("BreakableCrate", {[](rt::Transform* p) {
                                              return BuildBreakable(p, "BreakableCrate", kCrate);
                                            },
                                            ApplyBreakable,
                                            {},
                                            nullptr});
  LevelPrefabs::Register("GlassPane",
                         {[](rt::Transform* p) { return BuildBreakable(p, "GlassPane", kPane); },
                          ApplyBreakable,
                          {},
                          nullptr});
  LevelPrefabs::Register("MetalCrate",
                         {[](rt::Transform* p) { return BuildBreakable(p, "MetalCrate", kMetal); },
                          ApplyBreakable,
                          {},
                          nullptr});
  LevelPrefabs::Register("ExplosiveBarrel",
                         {BuildExplosiveBarrel, ApplyExplosiveBarrel, {}, nullptr});
  // The null handler means the detonator has no options of its own.
  LevelPrefabs::Register("Detonator", {BuildDetonator, nullptr, {}, nullptr});
}

}  // namespace ragshot::content
