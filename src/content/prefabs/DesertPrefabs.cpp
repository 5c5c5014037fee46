#include "content/prefabs/DesertPrefabs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/levels/LevelPrefabs.h"
#include "content/prefabs/DecorParts.h"
#include "game/physic/Layers.h"
#include "runtime/app/Runtime.h"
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

constexpr float kDeg = 57.29578f;

float F(int i) { return static_cast<float>(i); }

// A child box collider of the decor, for shapes one box does not cover.
void SolidPart(rt::GameObject* go, const rt::Vector3& center, const rt::Vector3& size) {
  rt::GameObject* part = Solid("Ground", go->transform(), physic::Layers::Solid);
  Box(part, center, size);
}

// Colliders that FreshLook does not replace: removed before a shape is built again.
void ClearSolidParts(rt::GameObject* go) {
  while (rt::Transform* old = go->transform()->Find("Ground")) {
    old->SetParent(nullptr, false);
    rt::DestroyImmediate(old->gameObject());
  }
}

// ---------------------------------------------------------------- adobe house

// Pivot at the middle of the flat roof, like "Roof": what stands on it is placed at its height.
void ShapeAdobe(rt::GameObject* go, const rt::Vector3& size, const rt::Color& wall) {
  Box(go, {0, -size.y / 2, 0}, size);
  rt::Transform* look = FreshLook(go);
  Part(look, rt::Mesh::Box(), wall, {0, -size.y / 2, 0}, size, {}, 0.05f);
  // The roof, paler than the walls so its edge reads from the player's roof.
  Part(look, rt::Mesh::Box(), Paint("adobeRoof", 0xe0bd8c), {0, -0.02f, 0},
       {size.x - 0.02f, 0.06f, size.z - 0.02f}, {}, 0.05f);
  // A low parapet, looks only like the roof lip: a figure at the edge still tips over it.
  const rt::Color trim = Paint("adobeTrim", 0xe3b57f);
  const float ph = 0.28f, pt = 0.24f;
  Part(look, rt::Mesh::Box(), trim, {0, ph / 2, size.z / 2 - pt / 2}, {size.x, ph, pt});
  Part(look, rt::Mesh::Box(), trim, {0, ph / 2, -size.z / 2 + pt / 2}, {size.x, ph, pt});
  Part(look, rt::Mesh::Box(), trim, {size.x / 2 - pt / 2, ph / 2, 0}, {pt, ph, size.z});
  Part(look, rt::Mesh::Box(), trim, {-size.x / 2 + pt / 2, ph / 2, 0}, {pt, ph, size.z});
  // Roof beams through the front wall, under the roof line.
  const rt::Color wood = Paint("wood", 0x6b4a2f);
  const int beams = std::max(2, static_cast<int>(size.x / 1.5f));
  for (int i = 0; i < beams; ++i) {
    const float x = -size.x / 2 + size.x * (F(i) + 0.5f) / F(beams);
    Part(look, rt::Mesh::Cylinder(), wood, {x, -0.38f, -size.z / 2 - 0.2f}, {0.17f, 0.25f, 0.17f},
         {90, 0, 0});
  }
  // A door at the foot of the front, small deep windows on each storey above.
  const rt::Color dark = Shade(Paint("window", 0x3b2a1e), 0.9f);
  const float front = -size.z / 2 - 0.02f;
  const float doorX = size.x > 3.5f ? -size.x * 0.22f : 0.0f;
  if (size.y >= 2.4f) {
    Part(look, rt::Mesh::Box(), dark, {doorX, -size.y + 0.95f, front}, {0.95f, 1.9f, 0.05f});
    Part(look, rt::Mesh::Box(), wood, {doorX, -size.y + 2.0f, front - 0.03f},
         {1.25f, 0.14f, 0.08f});
  }
  const float storey = 2.6f;
  const int perRow = std::max(1, static_cast<int>(size.x / 2.4f));
  for (int s = 0; (F(s) + 1) * storey <= size.y + 0.2f; ++s) {
    const float y = -size.y + storey * F(s) + 1.5f;
    if (y > -0.8f) break;
    for (int i = 0; i < perRow; ++i) {
      const float x = -size.x / 2 + size.x * (F(i) + 0.5f) / F(perRow);
      if (s == 0 && size.y >= 2.4f && std::abs(x - doorX) < 1.2f) continue;
      Part(look, rt::Mesh::Box(), dark, {x, y, front}, {0.6f, 0.65f, 0.05f}, {}, 0.3f);
      Part(look, rt::Mesh::Box(), wood, {x, y + 0.4f, front - 0.03f}, {0.85f, 0.1f, 0.07f});
    }
  }
}

rt::GameObject* BuildAdobe(rt::Transform* p) {
  rt::GameObject* go = Solid("AdobeHouse", p, physic::Layers::Solid);
  ShapeAdobe(go, {6, 4, 6}, Paint("adobe", 0xd29a62));
  return go;
}

void ApplyAdobe(rt::GameObject* go, const data::AssetReader& o) {
  ShapeAdobe(go, PositiveSize(o, "size", {6, 4, 6}),
             o.ColorValue("color", Paint("adobe", 0xd29a62)));
}

// ---------------------------------------------------------------- dune

// A half ellipsoid whose crest is the pivot. The collider is a flat top where figures stand
// and steps down the slopes, each under the sand by at most a few centimetres at its inner edge.
void ShapeDune(rt::GameObject* go, const rt::Vector3& size) {
  const float w = size.x, h = size.y, d = size.z;
  constexpr float kBulge = 0.06f;  // the crest's sand over the flat top, for feet in the sand
  constexpr float kTop = 0.35f;    // the flat top's share of the footprint
  Box(go, {0, -h / 2, 0}, {w * kTop, h, d * kTop});
  ClearSolidParts(go);
  for (float f : {0.62f, 0.82f, 0.96f}) {
    const float top = kBulge - h * (1 - std::sqrt(1 - f * f));
    SolidPart(go, {0, (top - h) / 2, 0}, {w * f, top + h, d * f});
  }
  rt::Transform* look = FreshLook(go);
  const rt::Color sand = Paint("dune", 0xd9ad6e);
  Part(look, rt::Mesh::Sphere(), sand, {0, -h + kBulge, 0}, {w, 2 * h, d}, {}, 0.02f);
  // A wind-shaped shoulder on one side and its shadowed lee.
  Part(look, rt::Mesh::Sphere(), Shade(sand, 0.9f), {w * 0.36f, -h, d * 0.12f},
       {w * 0.55f, h * 1.15f, d * 0.7f}, {}, 0.02f);
}

rt::GameObject* BuildDune(rt::Transform* p) {
  rt::GameObject* go = Solid("Dune", p, physic::Layers::Solid);
  ShapeDune(go, {10, 3, 8});
  return go;
}

void ApplyDune(rt::GameObject* go, const data::AssetReader& o) {
  ShapeDune(go, PositiveSize(o, "size", {10, 3, 8}));
}

// ---------------------------------------------------------------- palm

// Pivot at the foot of the trunk, which bends towards +x by `lean` degrees at its top.
void ShapePalm(rt::GameObject* go, float height, float lean) {
  Box(go, {0, height * 0.25f, 0}, {0.4f, height * 0.5f, 0.4f});
  rt::Transform* look = FreshLook(go);
  const rt::Color bark = Paint("trunk", 0x8a6a48);
  constexpr int kSegments = 5;
  const float seg = height / kSegments;
  rt::Vector3 at{0, 0, 0};
  for (int i = 0; i < kSegments; ++i) {
    const float a = lean * std::pow((F(i) + 0.5f) / kSegments, 1.6f) / kDeg;
    const rt::Vector3 dir{std::sin(a), std::cos(a), 0};
    const float r = 0.17f - 0.01f * F(i);
    const rt::Vector3 mid = at + dir * (seg / 2);
    Part(look, rt::Mesh::Cylinder(), i % 2 ? bark : Shade(bark, 0.85f), mid,
         {r * 2, seg * 0.53f, r * 2}, {0, 0, -a * kDeg}, 0.05f);
    at = at + dir * seg;
  }
  // Fronds: an inner half rising a little, an outer half drooping, all round the crown.
  const rt::Color leaf = Paint("leaf", 0x6f8f3a);
  constexpr int kFronds = 8;
  for (int i = 0; i < kFronds; ++i) {
    const float yaw = 360.0f * F(i) / kFronds + 20.0f;
    const float y = yaw / kDeg;
    const rt::Vector3 flat{std::sin(y), 0, std::cos(y)};
    const rt::Color c = i % 2 ? leaf : Shade(leaf, 0.82f);
    rt::Vector3 base = at;
    const float lengths[2] = {1.1f, 1.3f};
    const float pitches[2] = {-12.0f, 38.0f};
    for (int k = 0; k < 2; ++k) {
      const float p = pitches[k] / kDeg;
      const rt::Vector3 dir = flat * std::cos(p) + rt::Vector3{0, -std::sin(p), 0};
      Part(look, rt::Mesh::Box(), c, base + dir * (lengths[k] / 2),
           {0.42f - 0.12f * F(k), 0.04f, lengths[k]}, {pitches[k], yaw, 0}, 0.2f);
      base = base + dir * lengths[k];
    }
  }
  const rt::Color nut = Paint("wood", 0x6b4a2f);
  for (int i = 0; i < 3; ++i) {
    const float y = (120.0f * F(i) + 60.0f) / kDeg;
    Part(look, rt::Mesh::Sphere(), nut,
         at + rt::Vector3{std::sin(y) * 0.2f, -0.2f, std::cos(y) * 0.2f}, {0.22f, 0.22f, 0.22f});
  }
}

rt::GameObject* BuildPalm(rt::Transform* p) {
  rt::GameObject* go = Solid("Palm", p, physic::Layers::Solid);
  ShapePalm(go, 5, 14);
  return go;
}

void ApplyPalm(rt::GameObject* go, const data::AssetReader& o) {
  const float lean = o.Float("lean", 14);
  if (!(lean >= -60 && lean <= 60)) o.Fail("lean", "must be within -60..60 degrees");
  ShapePalm(go, PositiveFloat(o, "height", 5), lean);
}

// ---------------------------------------------------------------- rock

// Pivot at the middle of the base: a mesa of banded layers over a skirt of fallen rock.
void ShapeMesa(rt::GameObject* go, const rt::Vector3& size) {
  Box(go, {0, size.y / 2, 0}, {size.x * 0.9f, size.y, size.z * 0.9f});
  rt::Transform* look = FreshLook(go);
  const rt::Color rock = Paint("rock", 0xb4673f), band = Paint("rockBand", 0xc98a55);
  Part(look, rt::Mesh::Sphere(), Shade(band, 0.9f), {0, 0, 0},
       {size.x * 1.25f, size.y * 0.5f, size.z * 1.2f}, {}, 0.02f);
  constexpr int kLayers = 5;
  const float layer = size.y / kLayers;
  for (int i = 0; i < kLayers; ++i) {
    const float shrink = 1.0f - 0.035f * F(i);
    const float dx = (i % 2 ? 0.03f : -0.02f) * size.x;
    Part(look, rt::Mesh::Box(), i % 2 ? band : rock, {dx, layer * (F(i) + 0.5f), 0},
         {size.x * 0.9f * shrink, layer * 1.01f, size.z * 0.9f * shrink}, {}, 0.03f);
  }
  // The cap rock overhangs a little, a shade darker.
  Part(look, rt::Mesh::Box(), Shade(rock, 0.85f), {0, size.y - layer * 0.15f, 0},
       {size.x * 0.86f, layer * 0.3f, size.z * 0.88f}, {}, 0.03f);
}

rt::GameObject* BuildMesa(rt::Transform* p) {
  rt::GameObject* go = Solid("Mesa", p, physic::Layers::Solid);
  ShapeMesa(go, {20, 12, 14});
  return go;
}

void ApplyMesa(rt::GameObject* go, const data::AssetReader& o) {
  ShapeMesa(go, PositiveSize(o, "size", {20, 12, 14}));
}

void ShapeRock(rt::GameObject* go, float s) {
  Box(go, {0, s * 0.3f, 0}, {s * 0.85f, s * 0.6f, s * 0.75f});
  rt::Transform* look = FreshLook(go);
  const rt::Color rock = Paint("rock", 0xb4673f);
  Part(look, rt::Mesh::Sphere(), rock, {0, s * 0.28f, 0}, {s, s * 0.72f, s * 0.85f}, {0, 20, 0},
       0.05f);
  Part(look, rt::Mesh::Sphere(), Shade(rock, 0.85f), {s * 0.38f, s * 0.15f, -s * 0.2f},
       {s * 0.5f, s * 0.4f, s * 0.45f}, {0, -30, 0}, 0.05f);
  Part(look, rt::Mesh::Sphere(), Shade(rock, 1.08f), {-s * 0.12f, s * 0.5f, s * 0.05f},
       {s * 0.55f, s * 0.3f, s * 0.5f}, {0, 45, 0}, 0.05f);
}

rt::GameObject* BuildRock(rt::Transform* p) {
  rt::GameObject* go = Solid("Rock", p, physic::Layers::Solid);
  ShapeRock(go, 1.2f);
  return go;
}

void ApplyRock(rt::GameObject* go, const data::AssetReader& o) {
  ShapeRock(go, PositiveFloat(o, "size", 1.2f));
}

// ---------------------------------------------------------------- watchtower

// Pivot at the middle of the deck: what stands on it is placed at its height; the legs reach
// `height` down to the ground, a plank roof (solid) shades the deck.
void ShapeWatchtower(rt::GameObject* go, float height, float size, bool roof) {
  const float half = size / 2, post = 0.18f, inset = half - post / 2;
  Box(go, {0, -0.15f, 0}, {size, 0.3f, size});
  ClearSolidParts(go);
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      SolidPart(go, {sx * inset, -height / 2, sz * inset}, {post, height, post});
  if (roof) SolidPart(go, {0, 2.5f, 0}, {size + 0.5f, 0.14f, size + 0.5f});
  rt::Transform* look = FreshLook(go);
  const rt::Color wood = Paint("tower", 0x8b5e3c), deck = Paint("deck", 0xa37a4f);
  const rt::Color dark = Shade(wood, 0.8f);
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      Part(look, rt::Mesh::Box(), wood, {sx * inset, -height / 2, sz * inset},
           {post, height, post});
      // Rail posts, and the roof's posts above them.
      const float up = roof ? 2.45f : 0.95f;
      Part(look, rt::Mesh::Box(), dark, {sx * inset, up / 2, sz * inset}, {0.1f, up, 0.1f});
    }
  // Cross braces on each side, one per tier of legs.
  const int tiers = std::max(1, static_cast<int>(std::round(height / 2.5f)));
  const float tier = height / F(tiers);
  const float span = size - post;
  const float diag = std::sqrt(span * span + tier * tier);
  const float angle = std::atan2(tier, span) * kDeg;
  for (int t = 0; t < tiers; ++t) {
    const float y = -tier * (F(t) + 0.5f);
    const float a = t % 2 ? angle : -angle;
    for (float s : {-1.0f, 1.0f}) {
      Part(look, rt::Mesh::Box(), dark, {0, y, s * inset}, {diag, 0.08f, 0.06f}, {0, 0, a});
      Part(look, rt::Mesh::Box(), dark, {s * inset, y, 0}, {0.06f, 0.08f, diag}, {a, 0, 0});
    }
  }
  Part(look, rt::Mesh::Box(), deck, {0, -0.15f, 0}, {size, 0.3f, size});
  // The rail: looks only, a figure at the edge tips over it.
  for (float s : {-1.0f, 1.0f}) {
    Part(look, rt::Mesh::Box(), dark, {0, 0.9f, s * inset}, {size, 0.07f, 0.07f});
    Part(look, rt::Mesh::Box(), dark, {s * inset, 0.9f, 0}, {0.07f, 0.07f, size});
  }
  if (roof) {
    const rt::Color canvas = Paint("canvas", 0xe8dcc0);
    Part(look, rt::Mesh::Box(), canvas, {0, 2.5f, 0}, {size + 0.5f, 0.14f, size + 0.5f});
    Part(look, rt::Mesh::Box(), Shade(canvas, 0.8f), {0, 2.41f, -half - 0.25f},
         {size + 0.5f, 0.3f, 0.04f});
  }
}

rt::GameObject* BuildWatchtower(rt::Transform* p) {
  rt::GameObject* go = Solid("Watchtower", p, physic::Layers::Solid);
  ShapeWatchtower(go, 5, 2.6f, true);
  return go;
}

void ApplyWatchtower(rt::GameObject* go, const data::AssetReader& o) {
  const float size = PositiveFloat(o, "size", 2.6f);
  if (size < 1) o.Fail("size", "must be at least 1");
  ShapeWatchtower(go, PositiveFloat(o, "height", 5), size, o.Bool("roof", true));
}

// ---------------------------------------------------------------- sandbags, drums, tents

// Pivot at the middle of its base line; it runs along x, each row half a bag along.
void ShapeSandbags(rt::GameObject* go, float length, int rows) {
  constexpr float kBag = 0.6f, kRow = 0.24f, kDepth = 0.42f;
  Box(go, {0, kRow * F(rows) / 2, 0}, {length, kRow * F(rows), kDepth});
  rt::Transform* look = FreshLook(go);
  const rt::Color bag = Paint("sandbag", 0xb9a06e);
  for (int r = 0; r < rows; ++r) {
    const float offset = r % 2 ? kBag / 2 : 0.0f;
    const int n = static_cast<int>(std::ceil((length - offset) / kBag));
    for (int i = 0; i < n; ++i) {
      const float x0 = -length / 2 + offset + kBag * F(i);
      const float x1 = std::min(length / 2, x0 + kBag);
      if (x1 - x0 < 0.15f) continue;
      Part(look, rt::Mesh::Sphere(), (i + r) % 3 ? bag : Shade(bag, 0.88f),
           {(x0 + x1) / 2, kRow * (F(r) + 0.5f), 0}, {(x1 - x0) * 1.06f, kRow * 1.25f, kDepth}, {},
           0.05f);
    }
  }
}

rt::GameObject* BuildSandbags(rt::Transform* p) {
  rt::GameObject* go = Solid("Sandbags", p, physic::Layers::Solid);
  ShapeSandbags(go, 3, 2);
  return go;
}

void ApplySandbags(rt::GameObject* go, const data::AssetReader& o) {
  const int rows = o.Int("rows", 2);
  if (rows < 1 || rows > 8) o.Fail("rows", "must be within 1..8");
  ShapeSandbags(go, PositiveFloat(o, "length", 3), rows);
}

// Pivot at the middle, like any loose body.
void ShapeDrum(rt::GameObject* go, const rt::Color& color) {
  const float r = 0.3f, h = 0.9f;
  Box(go, {}, {r * 2, h, r * 2});
  rt::Transform* look = FreshLook(go);
  Part(look, rt::Mesh::Cylinder(), color, {}, {r * 2, h / 2, r * 2}, {}, 0.3f);
  Part(look, rt::Mesh::Cylinder(), Paint("drumBand", 0xe0b040), {0, h * 0.12f, 0},
       {r * 2.02f, h * 0.09f, r * 2.02f}, {}, 0.3f);
  for (float y : {-h * 0.3f, h * 0.36f})
    Part(look, rt::Mesh::Cylinder(), Shade(color, 0.7f), {0, y, 0}, {r * 2.06f, 0.025f, r * 2.06f},
         {}, 0.3f);
  const rt::Color cap = Shade(color, 0.6f);
  Part(look, rt::Mesh::Cylinder(), cap, {r * 0.45f, h / 2 + 0.02f, 0}, {0.12f, 0.02f, 0.12f});
  Part(look, rt::Mesh::Cylinder(), cap, {-r * 0.5f, h / 2 + 0.015f, r * 0.1f},
       {0.07f, 0.015f, 0.07f});
}

rt::GameObject* BuildDrum(rt::Transform* p) {
  rt::GameObject* go = decor::Loose("FuelDrum", p, 4);
  ShapeDrum(go, Paint("drum", 0x5d6b3f));
  return go;
}

void ApplyDrum(rt::GameObject* go, const data::AssetReader& o) {
  ShapeDrum(go, o.ColorValue("color", Paint("drum", 0x5d6b3f)));
  decor::SetMass(go, o, 4);
}

// Pivot at the middle of its floor; the ridge runs along z, the entrance faces -z. The canvas is
// a square prism turned on its edge and squashed to the tent's height; its lower half is under
// the floor.
void ShapeTent(rt::GameObject* go, const rt::Vector3& size, const rt::Color& canvas) {
  const float w = size.x, h = size.y, d = size.z;
  Box(go, {0, h * 0.35f, 0}, {w * 0.8f, h * 0.7f, d});
  rt::Transform* look = FreshLook(go);
  rt::GameObject* ridge = rt::GameObject::Create("Ridge", look);
  ridge->transform()->SetLocalScale({1, 2 * h / w, 1});
  const float side = w / std::sqrt(2.0f);
  Part(ridge->transform(), rt::Mesh::Box(), canvas, {}, {side, side, d}, {0, 0, 45}, 0.1f);
  Part(ridge->transform(), rt::Mesh::Box(), Shade(canvas, 0.3f), {0, 0, -d / 2 - 0.01f},
       {side * 0.4f, side * 0.4f, 0.02f}, {0, 0, 45});
  // A darker seam along the ridge, and the poles at its ends.
  Part(look, rt::Mesh::Box(), Shade(canvas, 0.75f), {0, h, 0}, {0.08f, 0.06f, d + 0.04f});
  const rt::Color pole = Paint("wood", 0x6b4a2f);
  for (float s : {-1.0f, 1.0f})
    Part(look, rt::Mesh::Cylinder(), pole, {0, (h + 0.25f) / 2, s * (d / 2 + 0.05f)},
         {0.07f, (h + 0.25f) / 2, 0.07f});
}

rt::GameObject* BuildTent(rt::Transform* p) {
  rt::GameObject* go = Solid("Tent", p, physic::Layers::Solid);
  ShapeTent(go, {3, 1.8f, 4}, Paint("canvas", 0xe8dcc0));
  return go;
}

void ApplyTent(rt::GameObject* go, const data::AssetReader& o) {
  ShapeTent(go, PositiveSize(o, "size", {3, 1.8f, 4}),
            o.ColorValue("color", Paint("canvas", 0xe8dcc0)));
}

// Pivot at the middle of the top face. The ripples come from a fixed sequence, so every
// floor of one size looks the same in every run.
void ShapeSandFloor(rt::GameObject* go, const rt::Vector3& size, const rt::Color& sand) {
  Box(go, {0, -size.y / 2, 0}, size);
  rt::Transform* look = FreshLook(go);
  Part(look, rt::Mesh::Box(), sand, {0, -size.y / 2, 0}, size, {}, 0.02f);
  std::uint32_t state = 0x9e3779b9u;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  const int ripples = std::clamp(static_cast<int>(size.x * size.z / 600), 4, 28);
  for (int i = 0; i < ripples; ++i) {
    const float x = (next() - 0.5f) * size.x * 0.9f, z = (next() - 0.5f) * size.z * 0.9f;
    const float len = 4 + next() * 8, yaw = (next() - 0.5f) * 24;
    Part(look, rt::Mesh::Box(), Shade(sand, 0.9f + next() * 0.05f), {x, 0.005f, z},
         {len, 0.02f, 0.22f + next() * 0.2f}, {0, yaw, 0}, 0.02f);
  }
}

rt::GameObject* BuildSandFloor(rt::Transform* p) {
  rt::GameObject* go = Solid("SandFloor", p, physic::Layers::Solid);
  ShapeSandFloor(go, {90, 1, 100}, Paint("sand", 0xe2c58f));
  return go;
}

void ApplySandFloor(rt::GameObject* go, const data::AssetReader& o) {
  ShapeSandFloor(go, PositiveSize(o, "size", {90, 1, 100}),
                 o.ColorValue("color", Paint("sand", 0xe2c58f)));
}

}  // namespace

void RegisterDesertPrefabs() {
  LevelPrefabs::Register("AdobeHouse", {BuildAdobe, ApplyAdobe, {}, nullptr});
  LevelPrefabs::Register("Dune", {BuildDune, ApplyDune, {}, nullptr});
  LevelPrefabs::Register("Palm", {BuildPalm, ApplyPalm, {}, nullptr});
  LevelPrefabs::Register("Mesa", {BuildMesa, ApplyMesa, {}, nullptr});
  LevelPrefabs::Register("Rock", {BuildRock, ApplyRock, {}, nullptr});
  LevelPrefabs::Register("Watchtower", {BuildWatchtower, ApplyWatchtower, {}, nullptr});
  LevelPrefabs::Register("Sandbags", {BuildSandbags, ApplySandbags, {}, nullptr});
  LevelPrefabs::Register("FuelDrum", {BuildDrum, ApplyDrum, {}, nullptr});
  LevelPrefabs::Register("Tent", {BuildTent, ApplyTent, {}, nullptr});
  LevelPrefabs::Register("SandFloor", {BuildSandFloor, ApplySandFloor, {}, nullptr});
}

}  // namespace ragshot::content
