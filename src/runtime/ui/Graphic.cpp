/*
 * Turns shapes given in a graphic's local units into screen-space vertices, indices and draw
 * commands in one shared list. SetClip only stores a rectangle; the next Use compares it and the
 * texture with the last command and opens a new one if either differs. Quad and Triangle then
 * append to whichever command is last, so a caller sets the clip, calls Use, then draws.
 */
#include "runtime/ui/Graphic.h"

#include <cmath>

#include "runtime/scene/GameObject.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/UiSystem.h"

namespace ragshot::rt {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::OnEnable() { UiSystem::MarkLayoutDirty(this); }
void Graphic::OnDisable() { UiSystem::MarkLayoutDirty(this); }

void UiMesh::SetClip(const Rect& clip, bool none) {
  if (none) {
    clip_[0] = clip_[1] = 0;
    clip_[2] = clip_[3] = -1;
    return;
  }
  // Rounding goes outward so that partly covered edge pixels stay visible: x from 10.4 to 20.2
  // gives start 10 and width 11. An inverted rectangle ends up with size 0, which remains distinct
  // from the -1 that stands for no clip.
  int x0 = static_cast<int>(std::floor(clip.x)), y0 = static_cast<int>(std::floor(clip.y));
  int x1 = static_cast<int>(std::ceil(clip.xMax())), y1 = static_cast<int>(std::ceil(clip.yMax()));
  clip_[0] = x0;
  clip_[1] = y0;
  clip_[2] = std::max(0, x1 - x0);
  clip_[3] = std::max(0, y1 - y0);
}

void UiMesh::Use(const TexturePtr& texture) {
  auto& cmds = list_.commands;
  if (!cmds.empty()) {
    auto& b = cmds.back();
    bool sameClip = b.clip[0] == clip_[0] && b.clip[1] == clip_[1] && b.clip[2] == clip_[2] &&
                    b.clip[3] == clip_[3];
    // Only the last command may be continued. Joining an earlier one with the same texture would
    // change the order in which overlapping graphics are painted.
    if (b.texture == texture && sameClip) return;
  }
  DrawList2D::Command c;
  c.texture = texture;
  c.indexOffset = static_cast<uint32_t>(list_.indices.size());
  for (int i = 0; i < 4; ++i) c.clip[i] = clip_[i];
  cmds.push_back(c);
}

void UiMesh::Quad(const RectGeom& g, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1,
                  const Color& c) {
  if (list_.commands.empty()) Use(nullptr);
  uint32_t base = static_cast<uint32_t>(list_.vertices.size());
  list_.vertices.push_back({g.ToScreen(p0), uv0, c});
  list_.vertices.push_back({g.ToScreen({p1.x, p0.y}), {uv1.x, uv0.y}, c});
  list_.vertices.push_back({g.ToScreen(p1), uv1, c});
  list_.vertices.push_back({g.ToScreen({p0.x, p1.y}), {uv0.x, uv1.y}, c});
  // Both triangles share the p0 to p1 diagonal, and `base` shifts the indices past vertices
  // already in the list.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(base + i);
  list_.commands.back().indexCount += 6;
}

void UiMesh::Triangle(const RectGeom& g, Vector2 a, Vector2 b, Vector2 c, Vector2 uva, Vector2 uvb,
                      Vector2 uvc, const Color& color) {
  if (list_.commands.empty()) Use(nullptr);
  uint32_t base = static_cast<uint32_t>(list_.vertices.size());
  list_.vertices.push_back({g.ToScreen(a), uva, color});
  list_.vertices.push_back({g.ToScreen(b), uvb, color});
  list_.vertices.push_back({g.ToScreen(c), uvc, color});
  for (uint32_t i : {0u, 1u, 2u}) list_.indices.push_back(base + i);
  list_.commands.back().indexCount += 3;
}

}  // namespace ragshot::rt
