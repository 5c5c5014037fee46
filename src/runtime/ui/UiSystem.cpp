/*
 * Keeps the list of canvases and drives their layout, input and drawing. Staleness reaches a
 * canvas in two ways: a mark set by walking up from a changed component, or a global epoch handed
 * to each root canvas at rebuild. Update lays out before events are processed, so that pointer
 * handling works on current rectangles. Drawing runs no layout pass of its own and relies on the
 * last rebuild.
 */
#include "runtime/ui/UiSystem.h"

#include <algorithm>

#include "runtime/app/Runtime.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/UiTree.h"

namespace ragshot::rt {

namespace {
uint64_t g_layoutEpoch = 0;
}

UiSystem::UiSystem() { OverlayRegistry::Add(this); }
UiSystem::~UiSystem() { OverlayRegistry::Remove(this); }

UiSystem* UiSystem::Find() {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? rt->GetSystem<UiSystem>() : nullptr;
}

UiSystem* UiSystem::Ensure() {
  Runtime* rt = Runtime::TryCurrent();
  if (!rt) return nullptr;
  if (UiSystem* s = rt->GetSystem<UiSystem>()) return s;
  return rt->AddSystem(std::make_unique<UiSystem>(), SystemOrder::kUi);
}

void UiSystem::AddCanvas(Canvas* c) {
  for (auto& r : canvases_)
    if (r.get() == c) return;
  canvases_.emplace_back(c);
}

void UiSystem::RemoveCanvas(Canvas* c) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == c; });
}

std::vector<Canvas*> UiSystem::SortedCanvases() {
  // Dead references go first because the loop below dereferences each entry.
  std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
  std::vector<Canvas*> out;
  for (auto& r : canvases_)
    if (r->isActiveAndEnabled() && r->isRootCanvas()) out.push_back(r.get());
  // Serials break ties: (order 0, serial 7), (0, 3) and (-1, 9) come out as serials 9, 3, 7.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->serial() < b->serial();
  });
  return out;
}

void UiSystem::RebuildLayouts() {
  for (Canvas* c : SortedCanvases()) c->RebuildLayoutIfStale(g_layoutEpoch);
}

void UiSystem::MarkLayoutDirty(const Component* changed) {
  // Every enabled canvas on the way up (a disabled one marks itself when enabled again).
  // Comparing with the few canvases is cheaper than asking each object for one.
  UiSystem* ui = Find();
  if (!ui || ui->canvases_.empty()) return;
  for (GameObject* go = changed->gameObject(); go; go = detail::ParentObject(go))
    for (const Ref<Canvas>& r : ui->canvases_)
      if (Canvas* c = r.get(); c && c->gameObject() == go) c->MarkLayoutDirty();
}

void UiSystem::MarkAllLayoutsDirty() { ++g_layoutEpoch; }

void UiSystem::Update(float) {
  RebuildLayouts();
  if (EventSystem* es = EventSystem::current()) es->Process();
  // Loops over a copy, so a refresh that alters the registered list cannot invalidate the
  // iteration; IsLive then skips controls destroyed meanwhile.
  for (Selectable* s : std::vector<Selectable*>(Selectable::all()))
    if (IsLive(s)) s->RefreshTransition();
}

void UiSystem::PostLateUpdate(float) { RebuildLayouts(); }

void UiSystem::DrawCanvas(Canvas* canvas, DrawList2D& list) {
  UiMesh mesh(list);
  UiTree::Walk(canvas, [&](GameObject*, RectTransform*, const UiNodeState& s) {
    // Returning false prunes the whole subtree, while a graphic whose own colour is transparent is
    // merely skipped and its children are still visited.
    if (s.alpha <= 0) return false;
    if (s.clipped && (s.clip.width <= 0 || s.clip.height <= 0)) return false;
    Graphic* g = s.graphic;
    if (g && s.drawGraphic) {
      Color c = g->color() * g->canvasTint();
      // Alphas multiply: a tinted alpha of 0.5, node alpha 0.5 and canvas alpha 0.4 give 0.1.
      c.a *= s.alpha * g->canvasAlpha();
      if (c.a > 0) {
        mesh.SetClip(s.clip, !s.clipped);
        g->Populate(mesh, s.geom, c);
      }
    }
    return true;
  });
}

void UiSystem::BuildOverlay(DrawList2D& list, int, int) {
  for (Canvas* c : SortedCanvases()) DrawCanvas(c, list);
}

}  // namespace ragshot::rt
