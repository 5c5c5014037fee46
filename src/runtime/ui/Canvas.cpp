/*
 * Sizes a UI canvas to the screen and decides when its layout must run again. A root canvas
 * derives its pixel scale from the screen and reference sizes, then writes the matching anchors,
 * size, position and scale to its RectTransform; a nested one just reports its existing geometry.
 * Each layout check refreshes that geometry first, then compares the dirty flag, epoch and watch.
 * Enabling marks the layout dirty and registers the canvas with the UI system.
 */
#include "runtime/ui/Canvas.h"

#include <cmath>

#include "runtime/core/Mathf.h"
#include "runtime/input/Input.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/UiSystem.h"

namespace ragshot::rt {

namespace {
uint64_t g_serial = 0;
}

void Canvas::SetMatchWidthOrHeight(float m) { match_ = Mathf::Clamp01(m); }

Vector2 Canvas::screenSize() const {
  return {static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())};
}

float Canvas::scaleFactor() const {
  if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScale_;
  Vector2 s = screenSize();
  if (s.x <= 0 || s.y <= 0 || referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1;
  // Blend in log space so that halving one side and doubling the other cancel out.
  float lw = std::log2(s.x / referenceResolution_.x);
  float lh = std::log2(s.y / referenceResolution_.y);
  // With a 1080x1920 reference, a 540x3840 screen gives lw = -1 and lh = 1; a match of 0.5 yields
  // 2^0 = 1.
  return std::exp2(lw + (lh - lw) * match_);
}

Canvas* Canvas::parentCanvas() const {
  // Starting at the parent object keeps a canvas from finding itself.
  GameObject* p = detail::ParentObject(gameObject());
  return p ? p->GetComponentInParent<Canvas>() : nullptr;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* p = c->parentCanvas()) c = p;
  return const_cast<Canvas*>(c);
}

RectGeom Canvas::RootGeom() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) rt = gameObject()->AddComponent<RectTransform>();
  if (!isRootCanvas()) return rt->geometry();
  float sf = scaleFactor();
  Vector2 s = screenSize();
  Vector2 size = s / sf;
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(size);
  Transform* t = transform();
  Vector3 pos(s.x * 0.5f, s.y * 0.5f, 0);
  if (!(t->localPosition() == pos)) t->SetLocalPosition(pos);
  Vector3 scale(sf, sf, sf);
  if (!(t->localScale() == scale)) t->SetLocalScale(scale);
  RectGeom g;
  g.origin = {s.x * 0.5f, s.y * 0.5f};
  g.ax = {sf, 0};
  g.ay = {0, sf};
  // Centred on the pivot: a 2160-pixel width at scale 2 gives x = -540, which maps to 1080 - 2 *
  // 540 = 0, the screen edge.
  g.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  return g;
}

bool Canvas::RebuildLayoutIfStale(uint64_t epoch) {
  RootGeom();  // follows the screen: a new size marks the canvas
  LayoutState& s = layout_.s;
  if (!s.dirty && s.epoch == epoch && !s.watch.Changed()) return false;
  // Cleared before the pass, so a mark made during it survives and triggers another pass on the
  // next call.
  s.dirty = false;
  s.epoch = epoch;
  s.watch.Clear();
  ++s.passes;
  // What the pass changes marks the canvas again, so it runs until nothing moves any more.
  LayoutRebuilder::ForceRebuildLayoutImmediate(GetComponent<RectTransform>(), &s.watch);
  return true;
}

void Canvas::Awake() {
  serial_ = ++g_serial;
  UiSystem::Ensure();
}

void Canvas::OnEnable() {
  MarkLayoutDirty();
  if (UiSystem* s = UiSystem::Ensure()) s->AddCanvas(this);
}

void Canvas::OnDisable() {
  if (UiSystem* s = UiSystem::Find()) s->RemoveCanvas(this);
}

}  // namespace ragshot::rt
