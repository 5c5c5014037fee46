/*
 * Builds the store's skins: the fired human in other colours, with simple meshes stuck to its
 * bones as hats, masks and other gear. One static table describes each skin by a name, a
 * HumanoidLook and a function that adds the gear. RegisterSkinPrefabs registers one template per
 * table row, and running a template calls BuildSkin, which builds the figure, lets the row's
 * function dress it through a Gear, and hands the added renderers to the BulletCharacter. The
 * registered factories point into the table, so it must stay in place and unchanged once built.
 */
#include "content/prefabs/SkinPrefabs.h"

#include <cmath>
#include <functional>

#include "content/prefabs/Humanoid.h"
#include "content/prefabs/ShotPrefabs.h"
#include "game/character/BulletCharacter.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot::content {

using rt::Color;
using rt::Vector3;

namespace {

// Adds the parts of one skin's gear to the bones of a freshly built figure.
class Gear {
 public:
  // The figure must already have its bones, because Part finds them by path below this root.
  explicit Gear(rt::GameObject* root) : root_(root) {}

  // A part on a bone: the unit mesh scaled to `size`, at `position` in the bone's frame.
  rt::MeshRenderer* Part(const char* bone, const char* name, rt::MeshPtr mesh, const Color& color,
                         Vector3 position, Vector3 size, Vector3 euler = {},
                         float smoothness = 0.35f) {
    // The bone's name is turned into an index and then into a path from the root. If the path
    // leads nowhere, nothing is created and parts_ stays as it was.
    rt::Transform* parent = root_->transform()->Find(Humanoid::BonePath(Humanoid::BoneIndex(bone)));
    if (!parent) return nullptr;
    rt::GameObject* go = rt::GameObject::Create(name, parent);
    // A new part takes its bone's layer, so it is treated like the limb it sits on.
    go->SetLayer(parent->gameObject()->layer());
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(size);
    auto* r = go->AddComponent<rt::MeshRenderer>(std::move(mesh), color);
    r->material()->SetSmoothness(smoothness);
    // Remembered so that BuildSkin can pass the gear on after dressing.
    parts_.push_back(r);
    return r;
  }
  // Head parts; the head's ball (radius 0.11) sits at (0, 0.11, 0), the face towards +z.
  rt::MeshRenderer* Head(const char* name, rt::MeshPtr mesh, const Color& color, Vector3 position,
                         Vector3 size, Vector3 euler = {}, float smoothness = 0.35f) {
    return Part("Head", name, std::move(mesh), color, position, size, euler, smoothness);
  }
  // A flat disc (a brim) or a short drum (a crown) on the head.
  rt::MeshRenderer* Disc(const char* name, const Color& color, float y, float diameter,
                         float height, Vector3 offset = {}, Vector3 euler = {}) {
    // The cylinder mesh is two units tall and one wide, so the height is halved and the diameter
    // is not: a crown of height 0.12 gets a y scale of 0.06. Code that passes Cylinder straight to
    // Head or Part has to do this halving itself.
    return Head(name, rt::Mesh::Cylinder(), color, Vector3{0, y, 0} + offset,
                {diameter, height * 0.5f, diameter}, euler);
  }

  const std::vector<rt::MeshRenderer*>& parts() const { return parts_; }

 private:
  rt::GameObject* root_;
  std::vector<rt::MeshRenderer*> parts_;
};

using Dress = std::function<void(Gear&)>;

// One row of the table. The name is the bare one, to which SkinPrefabNames adds the "Skin" prefix;
// dress runs anew for each figure built, so it must keep no state between calls.
struct Skin {
  const char* name;
  HumanoidLook look;
  Dress dress;
};

Color C(uint32_t hex) { return Color::Hex(hex); }
constexpr uint32_t kSkin = 0xf1c27d;

// Built on first use and constant afterwards, which keeps the address of each row stable for the
// factories that hold it. Row order is also the order of names and of registration. When placing
// gear, remember that the head's ball ends at y = 0.22 on top and z = 0.11 in front; a part that
// stays inside those bounds is hidden.
const std::vector<Skin>& Skins() {
  static const std::vector<Skin> skins = {
      // The first store.
      {"Firefighter",
       {C(kSkin), C(0xd9a21b), C(0x2d2d2d), C(0x111111), C(0x3b2a1a)},
       [](Gear& g) {
         g.Head("MeshHelmet", rt::Mesh::Sphere(), C(0xd62828), {0, 0.15f, -0.01f},
                {0.255f, 0.2f, 0.27f}, {}, 0.7f);
         // Shifted back by 0.03, the brim reaches 0.14 in front of the head's axis and 0.20 behind
         // it, longer at the neck.
         g.Disc("MeshBrim", C(0xd62828), 0.13f, 0.34f, 0.02f, {0, 0, -0.03f});
         g.Head("MeshBadge", rt::Mesh::Box(), C(0xffd23f), {0, 0.2f, 0.125f},
                {0.06f, 0.06f, 0.02f});
         g.Part("Chest", "MeshStripe", rt::Mesh::Box(), C(0xe8f0f0), {0, 0.1f, 0},
                {0.35f, 0.035f, 0.21f});
       }},
      {"Ninja",
       {C(0x1a1a1a), C(0x1f1f24), C(0x1f1f24), C(0x0c0c0c), C(0x1a1a1a)},
       [](Gear& g) {
         // A radius of 0.1175 around nearly the same centre wraps the head's ball of 0.11 in a
         // thin shell.
         g.Head("MeshMask", rt::Mesh::Sphere(), C(0x1f1f24), {0, 0.115f, 0},
                {0.235f, 0.235f, 0.235f});
         // The strip's front lies at z = 0.12, just past the mask's 0.1175, so the skin colour
         // shows through as an eye slit.
         g.Head("MeshEyes", rt::Mesh::Box(), C(kSkin), {0, 0.125f, 0.1f}, {0.14f, 0.04f, 0.04f});
         g.Disc("MeshBand", C(0xe63946), 0.16f, 0.245f, 0.035f);
         g.Head("MeshTail", rt::Mesh::Box(), C(0xe63946), {0.03f, 0.15f, -0.14f},
                {0.03f, 0.1f, 0.02f}, {0, 0, 25});
         g.Part("Hips", "MeshSash", rt::Mesh::Box(), C(0xe63946), {0, 0.07f, 0},
                {0.33f, 0.05f, 0.21f});
       }},
      {"Astronaut",
       {C(kSkin), C(0xf2f4f7), C(0xf2f4f7), C(0x8a8f99), C(0x3b2a1a)},
       [](Gear& g) {
         g.Head("MeshHelmet", rt::Mesh::Sphere(), C(0xf7f9fc), {0, 0.11f, 0}, {0.31f, 0.31f, 0.31f},
                {}, 0.8f);
         // The visor's front is at 0.075 + 0.085 = 0.16, while the helmet ends at 0.155. That
         // 0.005 is what makes it visible, so resizing either one means checking the other.
         g.Head("MeshVisor", rt::Mesh::Sphere(), C(0x1c3d6e), {0, 0.12f, 0.075f},
                {0.22f, 0.16f, 0.17f}, {}, 0.95f)
             ->material()
             ->SetEmission(C(0x0b1a33));
         g.Part("Chest", "MeshPack", rt::Mesh::Box(), C(0xd0d5dd), {0, 0.17f, -0.16f},
                {0.28f, 0.3f, 0.12f});
         g.Part("Chest", "MeshFlag", rt::Mesh::Box(), C(0x2e86de), {-0.1f, 0.25f, 0.105f},
                {0.07f, 0.05f, 0.01f});
       }},
      {"Cowboy",
       {C(0xe0ac69), C(0x9c5b2e), C(0x3a5f8f), C(0x4a2e17), C(0x5a3825)},
       [](Gear& g) {
         // Brim, crown and band share the same -8 degree tilt to stay parallel; change it on all
         // three together.
         g.Disc("MeshBrim", C(0x6b4423), 0.19f, 0.44f, 0.02f, {}, {-8, 0, 0});
         g.Disc("MeshCrown", C(0x7a4f2a), 0.25f, 0.2f, 0.12f, {0, 0, -0.005f}, {-8, 0, 0});
         g.Disc("MeshBand", C(0x2b1b0f), 0.21f, 0.205f, 0.025f, {0, 0, -0.005f}, {-8, 0, 0});
         g.Part("Chest", "MeshScarf", rt::Mesh::Box(), C(0xc0392b), {0, 0.3f, 0.09f},
                {0.16f, 0.06f, 0.04f});
       }},
      {"Chef",
       {C(kSkin), C(0xffffff), C(0x2b2b2b), C(0x111111), C(0x3b2a1a)},
       [](Gear& g) {
         // The base spans y 0.19 to 0.31 and the puffed top starts at 0.26, so they overlap and
         // leave no gap.
         g.Disc("MeshHatBase", C(0xffffff), 0.25f, 0.21f, 0.12f);
         g.Head("MeshHatTop", rt::Mesh::Sphere(), C(0xffffff), {0, 0.34f, 0},
                {0.28f, 0.16f, 0.28f});
         g.Part("Chest", "MeshScarf", rt::Mesh::Box(), C(0xe63946), {0, 0.3f, 0.095f},
                {0.14f, 0.06f, 0.03f});
         // Three buttons 0.08 apart, all with the same object name, so a lookup by name cannot
         // tell them apart.
         for (float y : {0.08f, 0.16f, 0.24f})
           g.Part("Chest", "MeshButton", rt::Mesh::Sphere(), C(0x2b2b2b), {0.05f, y, 0.105f},
                  {0.03f, 0.03f, 0.02f});
       }},
      {"Police",
       {C(0xc68642), C(0x1b3a73), C(0x14213d), C(0x0c0c0c), C(0x1a1a1a)},
       [](Gear& g) {
         // The cap spans y 0.165 to 0.235 and the wider top plate 0.225 to 0.245, so the two join
         // without a gap.
         g.Disc("MeshCap", C(0x14213d), 0.2f, 0.25f, 0.07f);
         g.Disc("MeshCapTop", C(0x14213d), 0.235f, 0.27f, 0.02f);
         g.Head("MeshVisor", rt::Mesh::Box(), C(0x0a0a0a), {0, 0.175f, 0.12f},
                {0.17f, 0.015f, 0.09f}, {12, 0, 0}, 0.8f);
         g.Head("MeshBadge", rt::Mesh::Box(), C(0xffd23f), {0, 0.21f, 0.13f},
                {0.04f, 0.04f, 0.01f});
         g.Part("Chest", "MeshShield", rt::Mesh::Box(), C(0xffd23f), {-0.09f, 0.24f, 0.105f},
                {0.05f, 0.06f, 0.01f});
       }},
      {"Clown",
       {C(0xfbe3d0), C(0x2ecc71), C(0x9b59b6), C(0xe63946), C(0xff7f11)},
       [](Gear& g) {
         g.Head("MeshNose", rt::Mesh::Sphere(), C(0xe63946), {0, 0.1f, 0.115f},
                {0.06f, 0.06f, 0.06f}, {}, 0.8f);
         // The sign mirrors the tuft across the head: -1 puts it at x = -0.1 and names it L, 1
         // puts it at 0.1 and names it R.
         for (float side : {-1.0f, 1.0f})
           g.Head(side < 0 ? "MeshHairL" : "MeshHairR", rt::Mesh::Sphere(), C(0xff7f11),
                  {side * 0.1f, 0.15f, -0.02f}, {0.13f, 0.13f, 0.13f});
         g.Head("MeshHat", rt::Mesh::Cylinder(), C(0xffd23f), {0, 0.25f, 0}, {0.07f, 0.05f, 0.07f});
         for (float y : {0.08f, 0.2f})
           g.Part("Chest", "MeshPompom", rt::Mesh::Sphere(), C(0xffd23f), {0, y, 0.11f},
                  {0.06f, 0.06f, 0.04f});
       }},

      // The second store.
      {"Knight",
       {C(kSkin), C(0xaeb6bf), C(0x7f8c8d), C(0x4d5656), C(0x3b2a1a)},
       [](Gear& g) {
         // Passed without Disc, so the y scale of 0.13 means a height of 0.26: the tube runs from
         // y -0.01 to 0.25 and encloses the whole head.
         g.Head("MeshHelm", rt::Mesh::Cylinder(), C(0xc9d1d9), {0, 0.12f, 0}, {0.25f, 0.13f, 0.25f},
                {}, 0.85f);
         // The flattened sphere has the tube's width and spans y 0.17 to 0.31, so it closes the
         // open-looking top as a dome.
         g.Head("MeshDome", rt::Mesh::Sphere(), C(0xc9d1d9), {0, 0.24f, 0}, {0.25f, 0.14f, 0.25f},
                {}, 0.85f);
         g.Head("MeshSlit", rt::Mesh::Box(), C(0x111111), {0, 0.14f, 0.125f},
                {0.16f, 0.025f, 0.01f});
         g.Head("MeshPlume", rt::Mesh::Sphere(), C(0xc0392b), {0, 0.32f, -0.04f},
                {0.06f, 0.12f, 0.2f});
         g.Part("Chest", "MeshCross", rt::Mesh::Box(), C(0xc0392b), {0, 0.17f, 0.105f},
                {0.05f, 0.22f, 0.01f});
         g.Part("Chest", "MeshCrossBar", rt::Mesh::Box(), C(0xc0392b), {0, 0.2f, 0.105f},
                {0.18f, 0.05f, 0.01f});
       }},
      {"Pirate",
       {C(0xe0ac69), C(0xf4f1de), C(0x3d2b1f), C(0x1a1a1a), C(0x1a1a1a)},
       [](Gear& g) {
         g.Disc("MeshBrim", C(0x1a1a1a), 0.19f, 0.38f, 0.02f);
         g.Disc("MeshCrown", C(0x1a1a1a), 0.25f, 0.22f, 0.11f);
         g.Head("MeshSkull", rt::Mesh::Sphere(), C(0xf4f1de), {0, 0.25f, 0.11f},
                {0.05f, 0.05f, 0.02f});
         g.Head("MeshPatch", rt::Mesh::Sphere(), C(0x111111), {0.038f, 0.12f, 0.1f},
                {0.05f, 0.05f, 0.02f});
         for (float y : {0.06f, 0.14f, 0.22f})
           g.Part("Chest", "MeshStripe", rt::Mesh::Box(), C(0xc0392b), {0, y, 0},
                  {0.35f, 0.035f, 0.21f});
       }},
      {"Viking",
       {C(kSkin), C(0x6e4b2a), C(0x4a3b2a), C(0x2b1d0e), C(0xd35400)},
       [](Gear& g) {
         g.Head("MeshHelmet", rt::Mesh::Sphere(), C(0x95a5a6), {0, 0.16f, 0}, {0.25f, 0.2f, 0.25f},
                {}, 0.8f);
         // Besides the position, the lean is mirrored too: the left horn turns by 35 degrees and
         // the right by -35, which tips both upper ends away from the head.
         for (float side : {-1.0f, 1.0f})
           g.Head(side < 0 ? "MeshHornL" : "MeshHornR", rt::Mesh::Capsule(), C(0xf5ecd7),
                  {side * 0.15f, 0.24f, 0}, {0.05f, 0.06f, 0.05f}, {0, 0, side * -35});
         g.Head("MeshBeard", rt::Mesh::Sphere(), C(0xd35400), {0, 0.04f, 0.08f},
                {0.18f, 0.14f, 0.1f});
         g.Part("Chest", "MeshFur", rt::Mesh::Box(), C(0xd8c3a5), {0, 0.3f, 0},
                {0.38f, 0.07f, 0.24f});
       }},
      {"Robot",
       {C(0x9aa5b1), C(0x7b8794), C(0x52606d), C(0x323f4b), C(0x9aa5b1)},
       [](Gear& g) {
         // The box replaces the round head by covering it: its front is at z = 0.115 against the
         // ball's 0.11, and its top at 0.235 against 0.22.
         g.Head("MeshHead", rt::Mesh::Box(), C(0xb8c2cc), {0, 0.12f, 0}, {0.25f, 0.23f, 0.23f}, {},
                0.85f);
         // Centred at 0.118 with a depth of 0.01, the eyes stand 0.008 proud of the head box. The
         // emission keeps them bright regardless of the lighting.
         g.Head("MeshEyes", rt::Mesh::Box(), C(0x00e5ff), {0, 0.14f, 0.118f}, {0.16f, 0.04f, 0.01f})
             ->material()
             ->SetEmission(C(0x00a5b8));
         // The rod is 0.1 tall and spans y 0.23 to 0.33, so its foot sinks into the head box and
         // its tip into the bulb, which starts at 0.315.
         g.Head("MeshAntenna", rt::Mesh::Cylinder(), C(0x52606d), {0, 0.28f, 0},
                {0.02f, 0.05f, 0.02f});
         g.Head("MeshBulb", rt::Mesh::Sphere(), C(0xff3b30), {0, 0.34f, 0}, {0.05f, 0.05f, 0.05f})
             ->material()
             ->SetEmission(C(0xb81d15));
         g.Part("Chest", "MeshPanel", rt::Mesh::Box(), C(0x323f4b), {0, 0.18f, 0.105f},
                {0.16f, 0.12f, 0.01f});
       }},
      {"Zombie",
       {C(0x8fbf6a), C(0x5d6d4e), C(0x4e3d2c), C(0x2b2b2b), C(0x2f3b22)},
       [](Gear& g) {
         g.Head("MeshEyeWhite", rt::Mesh::Sphere(), C(0xf9f5d7), {-0.04f, 0.12f, 0.1f},
                {0.04f, 0.04f, 0.02f});
         // Uses the same green as the first colour of this skin's look, so the patch reads as bare
         // skin under torn cloth. Change both together.
         g.Part("Chest", "MeshTear", rt::Mesh::Box(), C(0x8fbf6a), {0.07f, 0.1f, 0.103f},
                {0.09f, 0.07f, 0.01f}, {0, 0, 20});
         g.Part("Chest", "MeshStain", rt::Mesh::Box(), C(0x7b1e1e), {-0.08f, 0.22f, 0.103f},
                {0.06f, 0.05f, 0.01f}, {0, 0, -15});
       }},
      {"Santa",
       {C(kSkin), C(0xd62828), C(0xd62828), C(0x111111), C(0xffffff)},
       [](Gear& g) {
         g.Disc("MeshHatBrim", C(0xffffff), 0.2f, 0.25f, 0.05f);
         // The -25 degree turn leans the hat's top backwards, towards the pompom placed at z =
         // -0.13.
         g.Head("MeshHat", rt::Mesh::Capsule(), C(0xd62828), {0, 0.28f, -0.03f},
                {0.2f, 0.08f, 0.2f}, {-25, 0, 0});
         g.Head("MeshPom", rt::Mesh::Sphere(), C(0xffffff), {0, 0.34f, -0.13f},
                {0.07f, 0.07f, 0.07f});
         g.Head("MeshBeard", rt::Mesh::Sphere(), C(0xffffff), {0, 0.03f, 0.08f},
                {0.2f, 0.17f, 0.1f});
         g.Part("Hips", "MeshBelt", rt::Mesh::Box(), C(0x111111), {0, 0.085f, 0},
                {0.335f, 0.05f, 0.21f});
         // Centred on the belt's front face at z = 0.105, so half of the buckle's depth stands out
         // of the belt.
         g.Part("Hips", "MeshBuckle", rt::Mesh::Box(), C(0xffd23f), {0, 0.085f, 0.105f},
                {0.06f, 0.05f, 0.01f});
       }},
      {"Diver",
       {C(kSkin), C(0xffb703), C(0x264653), C(0x111111), C(0x3b2a1a)},
       [](Gear& g) {
         g.Head("MeshHelmet", rt::Mesh::Sphere(), C(0xc58b2b), {0, 0.11f, 0}, {0.32f, 0.32f, 0.32f},
                {}, 0.85f);
         // Turning the cylinder by 90 degrees around x points its flat face forwards. It is 0.04
         // thick, so its front is at 0.165, just ahead of the helmet's radius of 0.16.
         g.Head("MeshGlass", rt::Mesh::Cylinder(), C(0x8ecae6), {0, 0.12f, 0.145f},
                {0.15f, 0.02f, 0.15f}, {90, 0, 0}, 0.95f);
         g.Part("Chest", "MeshTank", rt::Mesh::Capsule(), C(0xe9ecef), {0, 0.16f, -0.15f},
                {0.12f, 0.14f, 0.12f});
       }},
      {"Golden",
       {C(0xf5c542), C(0xe6b422), C(0xd4a017), C(0xb8860b), C(0xf5c542)},
       [](Gear& g) {
         g.Disc("MeshCrown", C(0xffd700), 0.23f, 0.21f, 0.07f);
         // Five jewels stand 72 degrees apart on a circle of radius 0.1. For i = 0 the angle is 0,
         // which gives (0, 0.28, 0.1), the middle of the forehead side, and that one is red. The
         // next lies at about (0.095, 0.28, 0.031).
         for (int i = 0; i < 5; ++i) {
           const float a = static_cast<float>(i) * 72.0f * 3.14159265f / 180.0f;
           g.Head("MeshJewel", rt::Mesh::Sphere(), i == 0 ? C(0xe63946) : C(0xffd700),
                  {0.1f * std::sin(a), 0.28f, 0.1f * std::cos(a)}, {0.05f, 0.05f, 0.05f}, {}, 0.9f);
         }
         g.Part("Chest", "MeshMedal", rt::Mesh::Sphere(), C(0xffffff), {0, 0.2f, 0.105f},
                {0.07f, 0.07f, 0.02f}, {}, 0.9f);
       }},
  };
  return skins;
}

// The order matters: the bones exist only after BuildBulletCharacter, and gear.parts() is filled
// only by dress, so the renderers can be handed over last. The Gear itself is temporary; the
// objects it made stay in the figure.
rt::GameObject* BuildSkin(const Skin& skin, rt::Transform* parent) {
  rt::GameObject* root = BuildBulletCharacter(parent, &skin.look);
  Gear gear(root);
  skin.dress(gear);
  // The gear greys out with the rest of the figure.
  if (auto* bullet = root->GetComponent<BulletCharacter>())
    for (rt::MeshRenderer* r : gear.parts()) bullet->_otherMeshRenderers.emplace_back(r);
  return root;
}

}  // namespace

// Made once from the table, so entry i names row i of Skins(). RegisterSkinPrefabs relies on that
// pairing.
const std::vector<std::string>& SkinPrefabNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Skin& s : Skins()) n.push_back(std::string("Skin") + s.name);
    return n;
  }();
  return names;
}

void RegisterSkinPrefabs() {
  const auto& skins = Skins();
  for (size_t i = 0; i < skins.size(); ++i) {
    // Points into the static table, not to a local copy, so the factory below can keep the pointer
    // and use it long after this loop has ended.
    const Skin* skin = &skins[i];
    rt::Prefabs::Register(SkinPrefabNames()[i],
                          [skin](rt::Transform* parent) { return BuildSkin(*skin, parent); });
  }
}

}  // namespace ragshot::content
