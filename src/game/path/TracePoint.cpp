/*
 * Sibling order under one parent is the path's order: the last marker, the next one and the list
 * of markers are read from the hierarchy on each call, so reordering the children reorders the
 * path.
 */
#include "game/path/TracePoint.h"

#include "game/path/TraceManager.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::path {

TraceManager* TracePoint::traceManager() const {
  auto* manager = GetComponentInParent<TraceManager>();
  if (!manager)
    rt::Log::Error("There is no component TraceManager in parent of this game object...");
  return manager;
}

bool TracePoint::CheckIfLastPoint() const {
  rt::Transform* parent = transform()->parent();
  return parent && parent->GetChild(parent->childCount() - 1) == transform();
}

rt::Transform* TracePoint::NextChild() const {
  rt::Transform* parent = transform()->parent();
  if (!parent) return nullptr;
  int next = transform()->GetSiblingIndex() + 1;
  // With three siblings, index 1 leads to 2, while index 2 leads to 3, which is out of range and
  // becomes 0. An only child gets itself.
  return parent->GetChild(next < parent->childCount() ? next : 0);
}

void TracePoint::OnDrawGizmos() {
  if (useGizmas) nextPoint = NextChild();
}

std::vector<TracePoint*> TracePoint::ChildrenOf(const rt::Transform* parent) {
  std::vector<TracePoint*> out;
  if (!rt::IsLive(parent)) return out;
  // Children without a TracePoint are skipped, so an index in the result can differ from the
  // sibling index NextChild works with.
  for (rt::Transform* child : parent->children())
    if (auto* p = child->gameObject()->GetComponent<TracePoint>()) out.push_back(p);
  return out;
}

void TracePoint::Start() { CheckIfLastPoint(); }

void TracePoint::RemapReferences(const rt::CloneMap& map) { rt::RemapRef(nextPoint, map); }

}  // namespace ragshot::path
