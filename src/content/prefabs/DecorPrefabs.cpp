/*
 * Makes the set dressing that level files place by name, out of box colliders and simple painted
 * meshes. For decor with adjustable values, a Build function makes the body at default values and
 * an Apply function reads the level file's values; both end in the same Shape function, which
 * resets the collider and replaces the whole look, so it can run on a body more than once. Colours
 * come from one shared look, read while a shape is being made, so that look has to be set before
 * the decor is shaped.
 */
#include "content/prefabs/DecorPrefabs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/levels/LevelPrefabs.h"
#include "content/prefabs/DecorParts.h"
#include "game/physic/Layers.h"
#include "runtime/app/Runtime.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::content {

namespace {

using decor::Box;
using decor::FreshLook;
using decor::Loose;
using decor::Paint;
using decor::Part;
using decor::PositiveFloat;
using decor::PositiveSize;
using decor::SetMass;
using decor::Shade;
using decor::Solid;

// ---------------------------------------------------------------- roof

// The pivot is the middle of the top face, so a roof placed at height y is walked on at y.
void ShapeRoof(rt::GameObject* go, const rt::Vector3& size, const rt::Color& color, bool lip,
               const rt::Color& wall, int floors) {
  // The box hangs below the pivot: a height of 1 puts its centre at -0.5, so it spans -1 to 0.
  Box(go, {0, -size.y / 2, 0}, size);
  rt::Transform* look = FreshLook(go);
  if (floors > 0) {
    // A roof on a building: the slab on top, the storeys below with their windows towards -z.
    const float slab = std::min(0.4f, size.y);
    // With a height of 10 the slab fills 0 to -0.4, and the wall is 9.6 tall, centred at -5.2. A
    // roof no thicker than 0.4 is all slab.
    Part(look, rt::Mesh::Box(), color, {0, -slab / 2, 0}, {size.x, slab, size.z});
    // Slightly narrower than the slab, so the slab stands out 0.02 on each side and their side
    // faces do not coincide.
    Part(look, rt::Mesh::Box(), wall, {0, -slab - (size.y - slab) / 2, 0},
         {size.x - 0.04f, size.y - slab, size.z - 0.04f});
    const rt::Color glass = Paint("window", 0x2b3a4f);
    const float storey = 3.2f;
    // Rows are counted from the top and stop before one would run past the base, so `floors` is an
    // upper limit. A height of 10 has room for three (3.2, 6.4 and 9.6 are below 10), centred at
    // -1.92, -5.12 and -8.32, even if the file asks for more.
    for (int i = 0; i < floors && (static_cast<float>(i) + 1) * storey < size.y; ++i)
      Part(look, rt::Mesh::Box(), glass,
           {0, -storey * (static_cast<float>(i) + 0.6f), -size.z / 2 + 0.0f},
           {size.x * 0.86f, storey * 0.42f, 0.06f}, {}, 0.7f);
  } else {
    Part(look, rt::Mesh::Box(), color, {0, -size.y / 2, 0}, size);
  }
  // Leaving here also skips the dark plate under the roof, not just the four strips.
  if (!lip) return;
  const rt::Color lipColor = Paint("lip", 0x9a9187);
  const float h = 0.12f, t = 0.18f;
  // Only looks: a figure at the edge still tips over it.
  Part(look, rt::Mesh::Box(), lipColor, {0, h / 2, size.z / 2 - t / 2}, {size.x, h, t});
  // Half a strip's width inwards keeps the outer face flush with the roof: on a depth of 10 the
  // centre is at -4.91 and the strip spans -5 to -4.82.
  Part(look, rt::Mesh::Box(), lipColor, {0, h / 2, -size.z / 2 + t / 2}, {size.x, h, t});
  Part(look, rt::Mesh::Box(), lipColor, {size.x / 2 - t / 2, h / 2, 0}, {t, h, size.z});
  Part(look, rt::Mesh::Box(), lipColor, {-size.x / 2 + t / 2, h / 2, 0}, {t, h, size.z});
  // The wall below the roof line, a shade darker, so the drop reads from above.
  Part(look, rt::Mesh::Box(), Shade(color, 0.72f), {0, -size.y - 0.01f, 0},
       {size.x - 0.02f, 0.02f, size.z - 0.02f});
}

// The size and colours here are repeated as the fallbacks in ApplyRoof; keep the two in step, or a
// level file that names no fields would change the roof's shape.
rt::GameObject* BuildRoof(rt::Transform* p) {
  rt::GameObject* go = Solid("Roof", p, physic::Layers::Solid);
  ShapeRoof(go, {10, 1, 10}, Paint("roof", 0x8c857b), true, Paint("wall", 0xb5a58f), 0);
  return go;
}

// A field the file leaves out falls back to the defaults written here, not to the values the body
// has now.
void ApplyRoof(rt::GameObject* go, const data::AssetReader& o) {
  int floors = o.Int("floors", 0);
  if (floors < 0 || floors > 60) o.Fail("floors", "must be within 0..60");
  ShapeRoof(go, PositiveSize(o, "size", {10, 1, 10}),
            o.ColorValue("color", Paint("roof", 0x8c857b)), o.Bool("lip", true),
            o.ColorValue("wall", Paint("wall", 0xb5a58f)), floors);
}

// ---------------------------------------------------------------- building

// Pivot at the middle of the base; the window bands face -z, towards the player.
void ShapeBuilding(rt::GameObject* go, const rt::Vector3& size, const rt::Color& color,
                   int floors) {
  // Here the box stands on the pivot, the reverse of a roof: a height of 12 spans 0 to 12.
  Box(go, {0, size.y / 2, 0}, size);
  rt::Transform* look = FreshLook(go);
  Part(look, rt::Mesh::Box(), color, {0, size.y / 2, 0}, size);
  // The cap is only looks and lies above the collider, which still ends at size.y.
  Part(look, rt::Mesh::Box(), Shade(color, 0.8f), {0, size.y + 0.15f, 0},
       {size.x + 0.2f, 0.3f, size.z + 0.2f});
  if (floors <= 0) return;
  const rt::Color glass = Paint("window", 0x2b3a4f);
  // Dividing by one more than the row count leaves blank wall above the top row. A height of 12
  // with 4 floors gives storeys of 2.4 and rows centred at 1.92, 4.32, 6.72 and 9.12.
  const float storey = size.y / static_cast<float>(floors + 1);
  for (int i = 0; i < floors; ++i) {
    const float y = storey * (static_cast<float>(i) + 0.8f);
    // The back of the band lies on the wall face and its front stands 0.04 out, so the wall does
    // not hide it.
    Part(look, rt::Mesh::Box(), glass, {0, y, -size.z / 2 - 0.02f},
         {size.x * 0.86f, storey * 0.45f, 0.04f}, {}, 0.7f);
  }
}

rt::GameObject* BuildBuilding(rt::Transform* p) {
  rt::GameObject* go = Solid("Building", p, physic::Layers::Solid);
  ShapeBuilding(go, {8, 12, 8}, Paint("wall", 0xb5a58f), 4);
  return go;
}

// Unlike a roof, a building whose file gives no "floors" still gets four rows of windows.
void ApplyBuilding(rt::GameObject* go, const data::AssetReader& o) {
  int floors = o.Int("floors", 4);
  if (floors < 0 || floors > 60) o.Fail("floors", "must be within 0..60");
  ShapeBuilding(go, PositiveSize(o, "size", {8, 12, 8}),
                o.ColorValue("color", Paint("wall", 0xb5a58f)), floors);
}

// ---------------------------------------------------------------- loose props

// Pivot at the middle, like any loose body.
void ShapeCrate(rt::GameObject* go, const rt::Vector3& size, const rt::Color& wood) {
  Box(go, {}, size);
  rt::Transform* look = FreshLook(go);
  Part(look, rt::Mesh::Box(), wood, {}, size);
  const rt::Color slat = Shade(wood, 0.7f);
  // Taken from the shortest side, so the slats of a flat or narrow crate stay in proportion; a
  // unit crate gets 0.12.
  const float t = std::min({size.x, size.y, size.z}) * 0.12f;
  // Edge slats on the four vertical edges and round the top and bottom.
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      Part(look, rt::Mesh::Box(), slat, {sx * (size.x / 2 - t / 2), 0, sz * (size.z / 2 - t / 2)},
           {t * 1.05f, size.y * 1.01f, t * 1.05f});
  // Each of these is one full plate across the crate, not four strips. The extra 1% lifts its
  // sides off the crate's own faces, which would otherwise coincide and flicker.
  for (float sy : {-1.0f, 1.0f}) {
    Part(look, rt::Mesh::Box(), slat, {0, sy * (size.y / 2 - t / 2), 0},
         {size.x * 1.01f, t, size.z * 1.01f});
  }
  // A diagonal brace across the front and the back.
  const float diag = std::sqrt(size.x * size.x + size.y * size.y) * 0.85f;
  // The factor turns radians into the degrees that Part's euler angles use. A unit crate gets 45
  // degrees and a brace about 1.2 long.
  const float angle = std::atan2(size.y, size.x) * 57.29578f;
  Part(look, rt::Mesh::Box(), slat, {0, 0, -size.z / 2 - 0.005f}, {diag, t, 0.02f}, {0, 0, angle});
  // The angle is negated because the back is seen from the other side: each brace then leans the
  // same way to someone facing it.
  Part(look, rt::Mesh::Box(), slat, {0, 0, size.z / 2 + 0.005f}, {diag, t, 0.02f}, {0, 0, -angle});
}

rt::GameObject* BuildCrate(rt::Transform* p) {
  rt::GameObject* go = Loose("Crate", p, 3);
  ShapeCrate(go, {1, 1, 1}, Paint("crate", 0xb07d48));
  return go;
}

void ApplyCrate(rt::GameObject* go, const data::AssetReader& o) {
  ShapeCrate(go, PositiveSize(o, "size", {1, 1, 1}),
             o.ColorValue("color", Paint("crate", 0xb07d48)));
  // Mass does not follow size: a crate of 2 x 2 x 2 with no "mass" still weighs 3.
  SetMass(go, o, 3);
}

void ShapeBarrel(rt::GameObject* go, const rt::Color& color) {
  const float r = 0.32f, h = 0.95f;
  // The collider is a box around the drum, so its corners reach past the round mesh.
  Box(go, {}, {r * 2, h, r * 2});
  rt::Transform* look = FreshLook(go);
  // The cylinder mesh is two units tall and one across at scale 1, so y takes half the height
  // while x and z take the full diameter.
  Part(look, rt::Mesh::Cylinder(), color, {}, {r * 2, h / 2, r * 2}, {}, 0.4f);
  const rt::Color hoop = Shade(color, 0.6f);
  for (float y : {-h * 0.3f, h * 0.3f})
    Part(look, rt::Mesh::Cylinder(), hoop, {0, y, 0}, {r * 2.06f, 0.03f, r * 2.06f}, {}, 0.4f);
  // Centred on the top face, so half of the thin lid shows above it.
  Part(look, rt::Mesh::Cylinder(), Shade(color, 0.8f), {0, h / 2, 0}, {r * 1.9f, 0.01f, r * 1.9f});
}

rt::GameObject* BuildBarrel(rt::Transform* p) {
  rt::GameObject* go = Loose("Barrel", p, 4);
  ShapeBarrel(go, Paint("barrel", 0x2f6f9f));
  return go;
}

void ApplyBarrel(rt::GameObject* go, const data::AssetReader& o) {
  ShapeBarrel(go, o.ColorValue("color", Paint("barrel", 0x2f6f9f)));
  SetMass(go, o, 4);
}

// ---------------------------------------------------------------- fixed dressing

// Pivot at the middle of its base line; it runs along x.
void ShapeFence(rt::GameObject* go, float length, float height, const rt::Color& color) {
  // One box covers the whole run, so the gaps between the rails block as well.
  Box(go, {0, height / 2, 0}, {length, height, 0.1f});
  rt::Transform* look = FreshLook(go);
  // Rounding up keeps neighbouring posts at most 1.5 apart, and the extra one closes the far end.
  // A length of 4 gives 4 posts, about 1.33 apart. The minimum of two keeps the division by posts
  // - 1 below valid.
  const int posts = std::max(2, static_cast<int>(std::ceil(length / 1.5f)) + 1);
  for (int i = 0; i < posts; ++i) {
    // The first post lands on -length / 2 and the last on +length / 2; for a length of 4 they
    // stand at -2, -0.67, 0.67 and 2.
    const float x = -length / 2 + length * static_cast<float>(i) / static_cast<float>(posts - 1);
    Part(look, rt::Mesh::Box(), Shade(color, 0.8f), {x, height / 2, 0}, {0.08f, height, 0.08f});
  }
  for (float y : {height * 0.4f, height * 0.9f})
    Part(look, rt::Mesh::Box(), color, {0, y, 0}, {length, 0.06f, 0.05f}, {}, 0.5f);
}

rt::GameObject* BuildFence(rt::Transform* p) {
  rt::GameObject* go = Solid("Fence", p, physic::Layers::Solid);
  ShapeFence(go, 4, 1, Paint("fence", 0x5b6470));
  return go;
}

void ApplyFence(rt::GameObject* go, const data::AssetReader& o) {
  ShapeFence(go, PositiveFloat(o, "length", 4), PositiveFloat(o, "height", 1),
             o.ColorValue("color", Paint("fence", 0x5b6470)));
}

void ShapeTree(rt::GameObject* go, float height) {
  // The trunk and crown shares add up to the full height: 3 gives a trunk of 1.35 and a crown of
  // 1.65. The trunk's thickness does not change with height.
  const float trunk = height * 0.45f;
  Box(go, {0, trunk / 2, 0}, {0.3f, trunk, 0.3f});
  rt::Transform* look = FreshLook(go);
  Part(look, rt::Mesh::Cylinder(), Paint("trunk", 0x6b4a2f), {0, trunk / 2, 0},
       {0.26f, trunk / 2, 0.26f});
  const rt::Color leaf = Paint("leaf", 0x4f8a3c);
  const float crown = height * 0.55f;
  // Set low enough to swallow the top of the trunk: at height 3 this ball starts near 1.19, under
  // the trunk's end at 1.35.
  Part(look, rt::Mesh::Sphere(), leaf, {0, trunk + crown * 0.35f, 0}, {crown, crown * 0.9f, crown});
  Part(look, rt::Mesh::Sphere(), Shade(leaf, 0.85f), {crown * 0.25f, trunk + crown * 0.7f, 0.1f},
       {crown * 0.6f, crown * 0.55f, crown * 0.6f});
}

rt::GameObject* BuildTree(rt::Transform* p) {
  rt::GameObject* go = Solid("Tree", p, physic::Layers::Solid);
  ShapeTree(go, 3);
  return go;
}

void ApplyTree(rt::GameObject* go, const data::AssetReader& o) {
  ShapeTree(go, PositiveFloat(o, "height", 3));
}

// Has no Shape function because its size is fixed; the shape is made once, here.
rt::GameObject* BuildAcUnit(rt::Transform* p) {
  rt::GameObject* go = Solid("AcUnit", p, physic::Layers::Solid);
  const rt::Vector3 size{1.4f, 0.9f, 1};
  Box(go, {0, size.y / 2, 0}, size);
  rt::Transform* look = FreshLook(go);
  const rt::Color metal = Paint("metal", 0xc9ccd0);
  Part(look, rt::Mesh::Box(), metal, {0, size.y / 2, 0}, size, {}, 0.45f);
  Part(look, rt::Mesh::Cylinder(), Shade(metal, 0.45f), {0.25f, size.y + 0.005f, 0},
       {0.7f, 0.01f, 0.7f});
  // Four grille slats at heights 0.2, 0.35, 0.5 and 0.65, just proud of the front face.
  for (int i = 0; i < 4; ++i)
    Part(look, rt::Mesh::Box(), Shade(metal, 0.6f),
         {-0.2f, 0.2f + 0.15f * static_cast<float>(i), -size.z / 2 - 0.01f}, {0.8f, 0.05f, 0.02f});
  return go;
}

rt::GameObject* BuildWaterTower(rt::Transform* p) {
  rt::GameObject* go = Solid("WaterTower", p, physic::Layers::Solid);
  const float legs = 2.2f, tank = 2.4f, radius = 1.2f;
  // A single box from the ground to the top of the tank, 4.6 high, so the space between the legs
  // is solid too. The cap above it has no collider.
  Box(go, {0, (legs + tank) / 2, 0}, {radius * 2, legs + tank, radius * 2});
  rt::Transform* look = FreshLook(go);
  const rt::Color wood = Paint("tower", 0x8b5e3c);
  const rt::Color metal = Shade(Paint("metal", 0xc9ccd0), 0.5f);
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      Part(look, rt::Mesh::Box(), metal, {sx * radius * 0.7f, legs / 2, sz * radius * 0.7f},
           {0.12f, legs, 0.12f});
  // Half the tank's height as scale, centred at 3.4, makes it sit on the legs and end at 4.6.
  Part(look, rt::Mesh::Cylinder(), wood, {0, legs + tank / 2, 0},
       {radius * 2, tank / 2, radius * 2});
  for (float y : {legs + 0.4f, legs + tank - 0.4f})
    Part(look, rt::Mesh::Cylinder(), metal, {0, y, 0}, {radius * 2.04f, 0.04f, radius * 2.04f});
  // A cone-ish cap from two flattened discs.
  Part(look, rt::Mesh::Cylinder(), Shade(wood, 0.8f), {0, legs + tank + 0.15f, 0},
       {radius * 2.1f, 0.15f, radius * 2.1f});
  // Each disc is 0.3 tall, so this one rests on the first: 4.6 to 4.9, then 4.9 to 5.2.
  Part(look, rt::Mesh::Cylinder(), Shade(wood, 0.7f), {0, legs + tank + 0.45f, 0},
       {radius * 1.2f, 0.15f, radius * 1.2f});
  return go;
}

}  // namespace

namespace {
// The one look shared by all decor. As a local static it is made on first use, so it is ready even
// if called during start-up, and it holds default values until SetDecorLook runs.
main::level::EnvironmentLook& Current() {
  static main::level::EnvironmentLook look;
  return look;
}
}  // namespace

// Overwrites the shared look in place, so a reference from DecorLook sees the new one; decor
// already shaped keeps its old colours until it is shaped again.
void SetDecorLook(const main::level::EnvironmentLook& look) { Current() = look; }
const main::level::EnvironmentLook& DecorLook() { return Current(); }

// The strings are the names level files use, so renaming one breaks the levels that place it.
void RegisterDecorPrefabs() {
  LevelPrefabs::Register("Roof", {BuildRoof, ApplyRoof, {}, nullptr});
  LevelPrefabs::Register("Building", {BuildBuilding, ApplyBuilding, {}, nullptr});
  LevelPrefabs::Register("Crate", {BuildCrate, ApplyCrate, {}, nullptr});
  LevelPrefabs::Register("Barrel", {BuildBarrel, ApplyBarrel, {}, nullptr});
  LevelPrefabs::Register("Fence", {BuildFence, ApplyFence, {}, nullptr});
  LevelPrefabs::Register("Tree", {BuildTree, ApplyTree, {}, nullptr});
  // No Apply function for this and the water tower: neither has a shape that takes level values.
  LevelPrefabs::Register("AcUnit", {BuildAcUnit, nullptr, {}, nullptr});
  LevelPrefabs::Register("WaterTower", {BuildWaterTower, nullptr, {}, nullptr});
}

}  // namespace ragshot::content
