#include "content/prefabs/HarborPrefabs.h"

#include <algorithm>
#include <cmath>

#include "content/levels/LevelPrefabs.h"
#include "content/prefabs/DecorParts.h"
#include "game/physic/Layers.h"
#include "game/physic/WaterDrag.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::content {

namespace {

using decor::Box;
using decor::FreshLook;
using decor::Paint;
using decor::Part;
using decor::PositiveFloat;
using decor::PositiveSize;
using decor::Shade;
using decor::Solid;

// ---------------------------------------------------------------- water

// Fog and light are worked out at the vertices, so a sea hundreds of metres wide needs many of
// them: one shared plane of small cells, stretched.
rt::MeshPtr SeaMesh() {
  static rt::MeshPtr mesh = rt::Mesh::CreatePlane(1, 1, 48);
  return mesh;
}

// The water between the surface and the floor, which slows what sinks into it; on a layer
// the aim ray skips, so the shot still aims at the floor.
rt::GameObject* WaterVolume(rt::GameObject* go) {
  constexpr const char* kVolume = "Volume";
  if (rt::Transform* t = go->transform()->Find(kVolume)) return t->gameObject();
  rt::GameObject* volume = rt::GameObject::Create(kVolume, go->transform());
  volume->SetLayer(physic::Layers::IgnoreRaycast);
  volume->AddComponent<rt::BoxCollider>()->SetIsTrigger(true);
  volume->AddComponent<physic::WaterDrag>();
  return volume;
}

// Pivot on the surface. A figure that falls in drops through it out of sight and comes to rest
// on the floor below, where the shot no longer finds it; the water slows it down, so it settles
// (and stops costing simulation) instead of sliding on along the floor.
void ShapeWater(rt::GameObject* go, const rt::Vector3& size, const rt::Color& color) {
  const float depth = size.y;
  Box(go, {0, -depth - 0.5f, 0}, {size.x, 1, size.z});
  Box(WaterVolume(go), {0, -depth / 2, 0}, {size.x, depth, size.z});
  rt::Transform* look = FreshLook(go);
  // Flat and under everything, the sea would only fill the shadow map.
  Part(look, SeaMesh(), color, {}, {size.x, 1, size.z}, {}, 0.6f)->SetCastShadows(false);
  // Long swells across the view, a shade lighter, so the surface reads as water, not floor;
  // thin strips need fewer cells than the sea.
  const rt::Color swell = Shade(color, 1.15f);
  for (int i = 0; i < 24; ++i) {
    const float z = -size.z / 4 + size.z / 2 * (static_cast<float>(i) + 0.5f) / 24;
    Part(look, rt::Mesh::Plane(), swell, {0, 0.01f, z}, {size.x / 10, 1, 0.035f}, {}, 0.6f)
        ->SetCastShadows(false);
  }
}

rt::GameObject* BuildWater(rt::Transform* p) {
  rt::GameObject* go = Solid("Water", p, physic::Layers::Solid);
  ShapeWater(go, {120, 3, 120}, Paint("water", 0x3d6b82));
  return go;
}

void ApplyWater(rt::GameObject* go, const data::AssetReader& o) {
  rt::Vector3 size = PositiveSize(o, "size", {120, 3, 120});
  size.y = PositiveFloat(o, "depth", 3);
  ShapeWater(go, size, o.ColorValue("color", Paint("water", 0x3d6b82)));
}

// ---------------------------------------------------------------- pier

// Pivot at the middle of the deck's top; piles under its edges reach `piles` down.
void ShapePier(rt::GameObject* go, const rt::Vector3& size, float piles, const rt::Color& wood) {
  Box(go, {0, -size.y / 2, 0}, size);
  rt::Transform* look = FreshLook(go);
  Part(look, rt::Mesh::Box(), wood, {0, -size.y / 2, 0}, size);
  // Plank seams across the deck, running along x, one every 1.2 m.
  const rt::Color seam = Shade(wood, 0.72f);
  const int seams = std::min(12, static_cast<int>(size.z / 1.2f));
  for (int i = 1; i < seams; ++i) {
    const float z = -size.z / 2 + size.z * static_cast<float>(i) / static_cast<float>(seams);
    Part(look, rt::Mesh::Box(), seam, {0, 0.002f, z}, {size.x, 0.01f, 0.05f});
  }
  const rt::Color pile = Paint("pile", 0x4a3d33);
  const int across = std::clamp(static_cast<int>(size.x / 4) + 1, 2, 12);
  for (int i = 0; i < across; ++i) {
    const float x = -size.x / 2 + 0.3f +
                    (size.x - 0.6f) * static_cast<float>(i) / static_cast<float>(across - 1);
    Part(look, rt::Mesh::Cylinder(), pile, {x, -size.y - piles / 2, -size.z / 2 + 0.3f},
         {0.4f, piles / 2, 0.4f});
  }
  // A kerb along the front edge.
  Part(look, rt::Mesh::Box(), Shade(wood, 0.8f), {0, 0.08f, -size.z / 2 + 0.1f},
       {size.x, 0.16f, 0.2f});
}

rt::GameObject* BuildPier(rt::Transform* p) {
  rt::GameObject* go = Solid("Pier", p, physic::Layers::Solid);
  ShapePier(go, {8, 0.6f, 8}, 4, Paint("deck", 0x8a7358));
  return go;
}

void ApplyPier(rt::GameObject* go, const data::AssetReader& o) {
  ShapePier(go, PositiveSize(o, "size", {8, 0.6f, 8}), PositiveFloat(o, "piles", 4),
            o.ColorValue("color", Paint("deck", 0x8a7358)));
}

// ---------------------------------------------------------------- container

constexpr float kContainerHeight = 2.6f, kContainerWidth = 2.44f;

// Pivot at the middle of its base, so a container placed at y = 2.6 sits on another.
void ShapeContainer(rt::GameObject* go, float length, const rt::Color& color) {
  const rt::Vector3 size{length, kContainerHeight, kContainerWidth};
  Box(go, {0, size.y / 2, 0}, size);
  rt::Transform* look = FreshLook(go);
  Part(look, rt::Mesh::Box(), color, {0, size.y / 2, 0}, size, {}, 0.3f);
  // Corrugation on the long faces, darker frames on the ends.
  const rt::Color rib = Shade(color, 0.78f);
  const int ribs = std::max(3, static_cast<int>(length / 1.5f));
  for (int i = 0; i < ribs; ++i) {
    const float x =
        -length / 2 + length * (static_cast<float>(i) + 0.5f) / static_cast<float>(ribs);
    for (float sz : {-1.0f, 1.0f})
      Part(look, rt::Mesh::Box(), rib, {x, size.y / 2, sz * (size.z / 2 + 0.02f)},
           {0.18f, size.y * 0.9f, 0.04f}, {}, 0.3f);
  }
  const rt::Color frame = Shade(color, 0.55f);
  for (float sx : {-1.0f, 1.0f})
    Part(look, rt::Mesh::Box(), frame, {sx * (length / 2 - 0.08f), size.y / 2, 0},
         {0.18f, size.y + 0.02f, size.z + 0.06f}, {}, 0.3f);
  // The top rails, so a stack reads as separate boxes.
  Part(look, rt::Mesh::Box(), frame, {0, size.y - 0.06f, 0},
       {length + 0.02f, 0.12f, size.z + 0.06f}, {}, 0.3f);
}

rt::GameObject* BuildContainer(rt::Transform* p) {
  rt::GameObject* go = Solid("Container", p, physic::Layers::Solid);
  ShapeContainer(go, 6.1f, Paint("container", 0xb5462f));
  return go;
}

void ApplyContainer(rt::GameObject* go, const data::AssetReader& o) {
  ShapeContainer(go, PositiveFloat(o, "length", 6.1f),
                 o.ColorValue("color", Paint("container", 0xb5462f)));
}

// ---------------------------------------------------------------- warehouse

// Pivot at the middle of the roof, which is walked on; the walls go `size.y` down.
void ShapeWarehouse(rt::GameObject* go, const rt::Vector3& size, const rt::Color& wall,
                    const rt::Color& roof) {
  Box(go, {0, -size.y / 2, 0}, size);
  rt::Transform* look = FreshLook(go);
  Part(look, rt::Mesh::Box(), wall, {0, -size.y / 2 - 0.15f, 0}, {size.x, size.y - 0.3f, size.z},
       {}, 0.25f);
  Part(look, rt::Mesh::Box(), roof, {0, -0.15f, 0}, {size.x + 0.3f, 0.3f, size.z + 0.3f}, {}, 0.3f);
  // Seams of the roof sheets and a skylight band, seen from above, so the roof reads as a shed's
  // and not as a yard.
  const rt::Color seam = Shade(roof, 0.75f);
  const int sheets = std::min(10, static_cast<int>(size.x / 2.0f));
  for (int i = 1; i < sheets; ++i) {
    const float x = -size.x / 2 + size.x * static_cast<float>(i) / static_cast<float>(sheets);
    Part(look, rt::Mesh::Box(), seam, {x, 0.005f, 0}, {0.1f, 0.01f, size.z + 0.3f});
  }
  Part(look, rt::Mesh::Box(), Paint("window", 0x9fb3c4), {0, 0.01f, size.z * 0.3f},
       {size.x * 0.7f, 0.02f, 0.6f}, {}, 0.7f);
  // Wall ribs on the front, a roller door in the middle and a strip of skylights above it.
  const rt::Color rib = Shade(wall, 0.8f);
  const int ribs = std::min(12, static_cast<int>(size.x / 2.0f));
  for (int i = 1; i < ribs; ++i) {
    const float x = -size.x / 2 + size.x * static_cast<float>(i) / static_cast<float>(ribs);
    Part(look, rt::Mesh::Box(), rib, {x, -size.y / 2 - 0.15f, -size.z / 2 - 0.02f},
         {0.12f, size.y - 0.3f, 0.04f});
  }
  const float doorH = std::min(size.y * 0.6f, 5.0f), doorW = std::min(size.x * 0.35f, 5.0f);
  Part(look, rt::Mesh::Box(), Paint("door", 0x56606b),
       {0, -size.y + doorH / 2, -size.z / 2 - 0.05f}, {doorW, doorH, 0.06f}, {}, 0.4f);
  Part(look, rt::Mesh::Box(), Paint("window", 0x9fb3c4), {0, -0.9f, -size.z / 2 - 0.05f},
       {size.x * 0.8f, 0.5f, 0.05f}, {}, 0.7f);
}

rt::GameObject* BuildWarehouse(rt::Transform* p) {
  rt::GameObject* go = Solid("Warehouse", p, physic::Layers::Solid);
  ShapeWarehouse(go, {16, 7, 12}, Paint("warehouse", 0x8796a3), Paint("warehouseRoof", 0x59636d));
  return go;
}

void ApplyWarehouse(rt::GameObject* go, const data::AssetReader& o) {
  ShapeWarehouse(go, PositiveSize(o, "size", {16, 7, 12}),
                 o.ColorValue("color", Paint("warehouse", 0x8796a3)),
                 o.ColorValue("roof", Paint("warehouseRoof", 0x59636d)));
}

// ---------------------------------------------------------------- ship

// Pivot at the middle of the deck; the hull runs along z with its bow towards -z, the bridge
// at the stern.
void ShapeShip(rt::GameObject* go, const rt::Vector3& size, const rt::Color& hull, bool bridge) {
  Box(go, {0, -size.y / 2, 0}, size);
  rt::Transform* look = FreshLook(go);
  Part(look, rt::Mesh::Box(), hull, {0, -size.y / 2, 0}, size, {}, 0.35f);
  // A pale boot-top stripe at the waterline and the deck planking on top.
  Part(look, rt::Mesh::Box(), Paint("hullStripe", 0xd8d8d0), {0, -size.y * 0.8f, 0},
       {size.x + 0.04f, 0.3f, size.z + 0.04f});
  Part(look, rt::Mesh::Box(), Paint("shipDeck", 0x6f7a6a), {0, 0.01f, 0},
       {size.x - 0.3f, 0.02f, size.z - 0.3f});
  // The bow: a square of the hull colour turned 45 degrees under a flattened parent, a wedge
  // at most 3 m ahead of the box.
  const float bow = std::min(size.x * 0.5f, 3.0f);
  rt::GameObject* wedge = rt::GameObject::Create("Bow", look);
  wedge->transform()->SetLocalPosition({0, 0, -size.z / 2});
  wedge->transform()->SetLocalScale({1, 1, bow / (size.x * 0.5f)});
  Part(wedge->transform(), rt::Mesh::Box(), hull, {0, -size.y / 2, 0},
       {size.x * 0.7071f, size.y, size.x * 0.7071f}, {0, 45, 0}, 0.35f);
  // Rails along the sides.
  const rt::Color rail = Paint("metal", 0xd0d4d8);
  for (float sx : {-1.0f, 1.0f})
    Part(look, rt::Mesh::Box(), rail, {sx * (size.x / 2 - 0.05f), 0.5f, 0}, {0.05f, 0.05f, size.z});
  if (!bridge) return;
  const rt::Color house = Paint("bridge", 0xe8e6df);
  const float bh = 4.5f, bd = std::min(5.0f, size.z * 0.25f);
  Part(look, rt::Mesh::Box(), house, {0, bh / 2, size.z / 2 - bd / 2 - 0.3f},
       {size.x * 0.8f, bh, bd}, {}, 0.3f);
  Part(look, rt::Mesh::Box(), Paint("window", 0x33425a), {0, bh - 0.9f, size.z / 2 - bd - 0.32f},
       {size.x * 0.7f, 0.6f, 0.04f}, {}, 0.7f);
  Part(look, rt::Mesh::Cylinder(), Shade(hull, 0.9f),
       {size.x * 0.2f, bh + 1.2f, size.z / 2 - bd / 2}, {1.0f, 1.2f, 1.0f});
}

rt::GameObject* BuildShip(rt::Transform* p) {
  rt::GameObject* go = Solid("Ship", p, physic::Layers::Solid);
  ShapeShip(go, {8, 4, 24}, Paint("hull", 0x2f4a63), true);
  return go;
}

void ApplyShip(rt::GameObject* go, const data::AssetReader& o) {
  ShapeShip(go, PositiveSize(o, "size", {8, 4, 24}), o.ColorValue("color", Paint("hull", 0x2f4a63)),
            o.Bool("bridge", true));
}

// ---------------------------------------------------------------- crane and bollard

// Pivot at the middle of the four feet; the boom reaches out over -z.
void ShapeCrane(rt::GameObject* go, float height) {
  const float span = 8, depth = 6;
  Box(go, {0, height * 0.35f, 0}, {span + 1, height * 0.7f, depth + 1});
  rt::Transform* look = FreshLook(go);
  const rt::Color steel = Paint("crane", 0xd9a826);
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      Part(look, rt::Mesh::Box(), steel, {sx * span / 2, height * 0.35f, sz * depth / 2},
           {0.6f, height * 0.7f, 0.6f}, {}, 0.35f);
  for (float sz : {-1.0f, 1.0f})
    Part(look, rt::Mesh::Box(), steel, {0, height * 0.7f, sz * depth / 2},
         {span + 0.6f, 0.8f, 0.6f}, {}, 0.35f);
  const float boom = height * 1.3f;
  Part(look, rt::Mesh::Box(), steel, {0, height * 0.78f, -boom / 2 + depth}, {1.2f, 0.8f, boom}, {},
       0.35f);
  Part(look, rt::Mesh::Box(), Paint("bridge", 0xe8e6df), {0, height * 0.78f - 1.0f, -2.0f},
       {2.0f, 1.4f, 2.0f});
  // A hanging cable and hook block.
  Part(look, rt::Mesh::Box(), Shade(steel, 0.3f), {0, height * 0.5f, -boom * 0.4f},
       {0.06f, height * 0.55f, 0.06f});
  Part(look, rt::Mesh::Box(), Shade(steel, 0.5f), {0, height * 0.22f, -boom * 0.4f},
       {0.7f, 0.5f, 0.5f});
}

rt::GameObject* BuildCrane(rt::Transform* p) {
  rt::GameObject* go = Solid("Crane", p, physic::Layers::Solid);
  ShapeCrane(go, 24);
  return go;
}

void ApplyCrane(rt::GameObject* go, const data::AssetReader& o) {
  ShapeCrane(go, PositiveFloat(o, "height", 24));
}

rt::GameObject* BuildBollard(rt::Transform* p) {
  rt::GameObject* go = Solid("Bollard", p, physic::Layers::Solid);
  const float r = 0.22f, h = 0.6f;
  Box(go, {0, h / 2, 0}, {r * 2, h, r * 2});
  rt::Transform* look = FreshLook(go);
  const rt::Color iron = Paint("bollard", 0x2b2f33);
  Part(look, rt::Mesh::Cylinder(), iron, {0, h / 2, 0}, {r * 2, h / 2, r * 2}, {}, 0.5f);
  Part(look, rt::Mesh::Cylinder(), iron, {0, h, 0}, {r * 2.6f, 0.06f, r * 2.6f}, {}, 0.5f);
  return go;
}

}  // namespace

void RegisterHarborPrefabs() {
  LevelPrefabs::Register("Water", {BuildWater, ApplyWater, {}, nullptr});
  LevelPrefabs::Register("Pier", {BuildPier, ApplyPier, {}, nullptr});
  LevelPrefabs::Register("Container", {BuildContainer, ApplyContainer, {}, nullptr});
  LevelPrefabs::Register("Warehouse", {BuildWarehouse, ApplyWarehouse, {}, nullptr});
  LevelPrefabs::Register("Ship", {BuildShip, ApplyShip, {}, nullptr});
  LevelPrefabs::Register("Crane", {BuildCrane, ApplyCrane, {}, nullptr});
  LevelPrefabs::Register("Bollard", {BuildBollard, nullptr, {}, nullptr});
}

}  // namespace ragshot::content
