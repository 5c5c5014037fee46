/*
 * Draws a sprite or flat colour as one quad, as up to nine quads that keep the borders
 * unstretched, or as a partial bar or radial fan. Populate binds the texture first and then picks
 * the path from the type, the sprite's borders and the aspect setting. The same sprite and type
 * also determine the preferred size, so their setters measure before and after the change and mark
 * the layout only if the result moved.
 */
#include "runtime/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/core/Mathf.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/UiSystem.h"

namespace ragshot::rt {

namespace {
constexpr float kPi = 3.14159265358979f;
}

void Image::Resized(Vector2 before) {
  if (!(Vector2(preferredWidth(), preferredHeight()) == before)) UiSystem::MarkLayoutDirty(this);
}

void Image::SetSprite(SpritePtr s) {
  // Must be read before the member changes, since both getters compute from the current sprite and
  // type.
  Vector2 before(preferredWidth(), preferredHeight());
  sprite_ = std::move(s);
  Resized(before);
}

void Image::SetType(Type t) {
  Vector2 before(preferredWidth(), preferredHeight());
  type_ = t;
  Resized(before);
}

void Image::SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

void Image::SetNativeSize() {
  if (!sprite_ || !sprite_->hasNativeSize()) return;
  if (RectTransform* rt = rectTransform()) {
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite_->rect().width);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite_->rect().height);
  }
}

float Image::preferredWidth() {
  if (!sprite_ || !sprite_->hasNativeSize()) return 0;
  // A sliced image can stretch its middle to any size, so it asks only for room for its two
  // borders: borders of 12 and 8 give 20, however wide the sprite is.
  if (type_ == Type::Sliced) return sprite_->borderLeft() + sprite_->borderRight();
  return sprite_->rect().width;
}

float Image::preferredHeight() {
  if (!sprite_ || !sprite_->hasNativeSize()) return 0;
  if (type_ == Type::Sliced) return sprite_->borderBottom() + sprite_->borderTop();
  return sprite_->rect().height;
}

Rect Image::DrawRect(const Rect& r) const {
  if (!preserveAspect_ || !sprite_ || !sprite_->hasNativeSize() || sprite_->rect().height <= 0 ||
      r.height <= 0)
    return r;
  // Fits the sprite's shape inside the rectangle and centres it on the axis with room to spare. A
  // 2:1 sprite in a 100 x 100 rectangle becomes 100 x 50, moved up by 25. The height checks above
  // keep both divisions away from zero.
  float spriteAspect = sprite_->rect().width / sprite_->rect().height;
  float rectAspect = r.width / r.height;
  Rect out = r;
  if (spriteAspect > rectAspect) {
    out.height = r.width / spriteAspect;
    out.y = r.y + (r.height - out.height) * 0.5f;
  } else {
    out.width = r.height * spriteAspect;
    out.x = r.x + (r.width - out.width) * 0.5f;
  }
  return out;
}

void Image::Populate(UiMesh& mesh, const RectGeom& g, const Color& c) {
  mesh.Use(sprite_ ? sprite_->texture() : nullptr);
  // A sliced image whose sprite has no border falls through to the plain quad, where
  // preserveAspect applies; the nine-part path uses the full rectangle and ignores it.
  if (type_ == Type::Sliced && sprite_ && sprite_->hasBorder()) {
    PopulateSliced(mesh, g, g.rect, c);
    return;
  }
  Rect r = DrawRect(g.rect);
  if (type_ == Type::Filled) {
    PopulateFilled(mesh, g, r, c);
    return;
  }
  Vector2 uv0 = sprite_ ? sprite_->uvMin() : Vector2(0, 0);
  Vector2 uv1 = sprite_ ? sprite_->uvMax() : Vector2(1, 1);
  mesh.Quad(g, RectMin(r), RectMax(r), uv0, uv1, c);
}

void Image::PopulateSliced(UiMesh& mesh, const RectGeom& g, const Rect& r, const Color& c) {
  const Sprite& s = *sprite_;
  float bl = s.borderLeft(), br = s.borderRight(), bb = s.borderBottom(), bt = s.borderTop();
  // Borders shrink together when the rectangle is smaller than they are.
  float sx = bl + br > r.width && bl + br > 0 ? r.width / (bl + br) : 1;
  // Same rule as for the width: borders of 10 and 30 in a height of 20 scale by 0.5 to 5 and 15,
  // which meet exactly and leave no middle.
  float sy = bb + bt > r.height && bb + bt > 0 ? r.height / (bb + bt) : 1;
  float xs[4] = {r.x, r.x + bl * sx, r.xMax() - br * sx, r.xMax()};
  float ys[4] = {r.y, r.y + bb * sy, r.yMax() - bt * sy, r.yMax()};
  Vector2 uv0 = s.uvMin(), uv1 = s.uvMax();
  float du = (uv1.x - uv0.x) / std::max(s.rect().width, 1e-6f);
  float dv = (uv1.y - uv0.y) / std::max(s.rect().height, 1e-6f);
  // Texture cuts use the unscaled borders, so a squeezed border still shows its whole artwork,
  // only smaller.
  float us[4] = {uv0.x, uv0.x + bl * du, uv1.x - br * du, uv1.x};
  float vs[4] = {uv0.y, uv0.y + bb * dv, uv1.y - bt * dv, uv1.y};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Drops strips without area, such as a side with no border or a middle that shrunken borders
      // have used up.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      mesh.Quad(g, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
                c);
    }
}

void Image::PopulateFilled(UiMesh& mesh, const RectGeom& g, const Rect& r, const Color& c) {
  if (fillAmount_ <= 0 || r.width <= 0 || r.height <= 0) return;
  Vector2 uv0 = sprite_ ? sprite_->uvMin() : Vector2(0, 0);
  Vector2 uv1 = sprite_ ? sprite_->uvMax() : Vector2(1, 1);
  // Maps a point of the rectangle to its place in the sprite, so a partial fill crops the picture
  // instead of squeezing it: at fill 0.3 from the left, the quad shows the left 30% of the sprite.
  auto uvAt = [&](Vector2 p) {
    float tx = (p.x - r.x) / r.width, ty = (p.y - r.y) / r.height;
    return Vector2(uv0.x + (uv1.x - uv0.x) * tx, uv0.y + (uv1.y - uv0.y) * ty);
  };
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    Vector2 p0 = RectMin(r), p1 = RectMax(r);
    if (fillMethod_ == FillMethod::Horizontal) {
      float w = r.width * fillAmount_;
      if (fillOrigin_ == kRight)
        p0.x = p1.x - w;
      else
        p1.x = p0.x + w;
    } else {
      float h = r.height * fillAmount_;
      if (fillOrigin_ == kTop)
        p0.y = p1.y - h;
      else
        p1.y = p0.y + h;
    }
    mesh.Quad(g, p0, p1, uvAt(p0), uvAt(p1), c);
    return;
  }
  // Radial: a fan from the centre through the rectangle's edge, split at the corners so that
  // each triangle's outer side lies on one edge.
  Vector2 center = r.center();
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // Angles run counter-clockwise from the +x axis, y up, and are indexed by the radial origin:
  // bottom, right, top, left. An origin outside 0 to 3 is clamped.
  static const float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};
  float start = kStart[std::clamp(fillOrigin_, 0, 3)];
  float sweep = fillAmount_ * 2 * kPi;
  float sign = fillClockwise_ ? -1.0f : 1.0f;
  auto edgePoint = [&](float angle) {
    float cx = std::cos(angle), cy = std::sin(angle);
    float tx = std::fabs(cx) > 1e-7f ? hw / std::fabs(cx) : 1e30f;
    float ty = std::fabs(cy) > 1e-7f ? hh / std::fabs(cy) : 1e30f;
    float t = std::min(tx, ty);
    return Vector2(center.x + cx * t, center.y + cy * t);
  };
  std::vector<float> steps = {0};
  float corners[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw),
                      std::atan2(-hh, hw)};
  for (float phi : corners) {
    // Distance from the start to this corner in the fill direction. Adding 4 pi keeps the fmod
    // input positive. Clockwise from the top of a square, the top right corner lies at pi/4; with
    // a fill of 0.25 the sweep is pi/2, so the steps are 0, pi/4 and pi/2, giving two triangles.
    // Corners at either end of the sweep are left out, as they would add slivers.
    float t = std::fmod(sign * (phi - start) + 4 * kPi, 2 * kPi);
    if (t > 1e-6f && t < sweep - 1e-6f) steps.push_back(t);
  }
  steps.push_back(sweep);
  std::sort(steps.begin(), steps.end());
  Vector2 uvc = uvAt(center);
  for (size_t i = 0; i + 1 < steps.size(); ++i) {
    Vector2 a = edgePoint(start + sign * steps[i]);
    Vector2 b = edgePoint(start + sign * steps[i + 1]);
    mesh.Triangle(g, center, a, b, uvc, uvAt(a), uvAt(b), c);
  }
}

}  // namespace ragshot::rt
