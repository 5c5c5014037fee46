#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "runtime/core/Color.h"
#include "runtime/core/Vector2.h"
#include "runtime/render/Texture.h"

namespace ragshot::rt {

// Screen-space triangles for the retained UI: pixels, origin bottom-left. The render driver
// draws the commands in order over the 3D scene (alpha blended, no depth).
struct DrawList2D {
  struct Vertex {
    Vector2 pos;
    Vector2 uv;
    Color color;
  };
  struct Command {
    TexturePtr texture;  // null: solid colour
    uint32_t indexOffset = 0;
    uint32_t indexCount = 0;
    // Scissor in pixels (x, y, w, h), bottom-left origin; w < 0 = none.
    int clip[4] = {0, 0, -1, -1};
  };

  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Command> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  // Starts a batch for `texture` (merged with the previous one when it is the same).
  void SetTexture(const TexturePtr& texture) {
    if (!commands.empty() && commands.back().texture == texture) return;
    Command c;
    c.texture = texture;
    c.indexOffset = static_cast<uint32_t>(indices.size());
    commands.push_back(c);
  }
  // An axis-aligned quad from (x0, y0) to (x1, y1) with uv (u0, v0)-(u1, v1).
  void AddQuad(Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, const Color& color) {
    if (commands.empty()) SetTexture(nullptr);
    uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({{p0.x, p0.y}, {uv0.x, uv0.y}, color});
    vertices.push_back({{p1.x, p0.y}, {uv1.x, uv0.y}, color});
    vertices.push_back({{p1.x, p1.y}, {uv1.x, uv1.y}, color});
    vertices.push_back({{p0.x, p1.y}, {uv0.x, uv1.y}, color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    commands.back().indexCount += 6;
  }
  void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    if (commands.empty()) SetTexture(nullptr);
    uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    for (uint32_t i : {0u, 1u, 2u}) indices.push_back(base + i);
    commands.back().indexCount += 3;
  }
};

// Something that draws into the 2D overlay each rendered frame (the UI system).
class IOverlayProvider {
 public:
  virtual ~IOverlayProvider() = default;
  virtual void BuildOverlay(DrawList2D& list, int screenWidth, int screenHeight) = 0;
};

// Providers the render driver asks for the overlay every rendered frame, in registration order.
class OverlayRegistry {
 public:
  static void Add(IOverlayProvider* p) { list().push_back(p); }
  static void Remove(IOverlayProvider* p) { std::erase(list(), p); }
  static std::vector<IOverlayProvider*>& list() {
    static std::vector<IOverlayProvider*> providers;
    return providers;
  }
};

}  // namespace ragshot::rt
