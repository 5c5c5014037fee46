#pragma once

#include <vector>

#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class Transform;
}

namespace ragshot::path {

class TraceManager;

// A marker of a traced path; markers are the children of one parent, in sibling order.
class TracePoint : public rt::Clonable<TracePoint> {
 public:
  // The TraceManager on this marker or above it; one error line and null when there is none.
  TraceManager* traceManager() const;
  // This marker is its parent's last child.
  bool CheckIfLastPoint() const;
  // The next sibling, the last wrapping to the first; null without a parent.
  rt::Transform* NextChild() const;
  // Fills nextPoint for the editor guide (a line to the next marker, a 0.1 sphere here).
  void OnDrawGizmos();

  // The markers directly under `parent`, in sibling order.
  static std::vector<TracePoint*> ChildrenOf(const rt::Transform* parent);

  void Start() override;
  void RemapReferences(const rt::CloneMap& map) override;

  bool useGizmas = true;
  rt::Ref<rt::Transform> nextPoint;
};

}  // namespace ragshot::path
