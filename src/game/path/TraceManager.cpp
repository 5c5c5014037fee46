/*
 * Edits a path as child marker objects and saves them as a named asset. Hierarchy order matters: a
 * new marker starts from the last child's pose. Decorations hang under their markers, which is
 * where the activation toggle looks for them.
 */
#include "game/path/TraceManager.h"

#include <vector>

#include "game/path/PathAssets.h"
#include "game/path/TracePoint.h"
#include "game/path/TracerInfo.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::path {

rt::GameObject* TraceManager::lastChild() const {
  int n = transform()->childCount();
  return n == 0 ? nullptr : transform()->GetChild(n - 1)->gameObject();
}

rt::GameObject* TraceManager::AddTracePoint() {
  // Fetched before the new point is created, which would otherwise be found as its own
  // predecessor.
  rt::GameObject* previous = lastChild();
  rt::GameObject* point = rt::GameObject::Create("Point", transform());
  point->AddComponent<TracePoint>();
  if (!previous) {
    point->transform()->SetLocalPosition(rt::Vector3::zero());
    point->transform()->SetLocalRotation(rt::Quaternion::identity());
  } else {
    // World pose is copied, so the new marker lies exactly on the previous one until it is moved.
    point->transform()->SetPositionAndRotation(previous->transform()->position(),
                                               previous->transform()->rotation());
  }
  if (instantiateObject) {
    rt::GameObject* decoration =
        rt::Instantiate(instantiateObject, point->transform()->position(),
                        point->transform()->rotation(), point->transform());
    if (decoration) decoration->transform()->SetLocalScale(localScaleInstantiateObject);
  }
  return point;
}

void TraceManager::DeleteAllPoints() {
  // Collected first, because destroying objects changes the hierarchy being searched. The
  // references let the loop below skip markers already gone, and a marker on this object itself is
  // left out.
  std::vector<rt::Ref<TracePoint>> points;
  for (TracePoint* p : GetComponentsInChildren<TracePoint>(true))
    if (p->gameObject() != gameObject()) points.emplace_back(p);
  rt::Log::Info(std::to_string(points.size()));
  // A marker nested in another goes down with it.
  for (auto& p : points)
    if (p) rt::DestroyImmediate(p->gameObject());
}

void TraceManager::AllInstantiatesActive(bool activate) {
  // Inactive markers are included, so hidden ones can be switched too. Only the first child of
  // each is toggled, and markers without children are passed over.
  for (TracePoint* p : GetComponentsInChildren<TracePoint>(true))
    if (p->transform()->childCount() > 0)
      p->transform()->GetChild(0)->gameObject()->SetActive(activate);
}

std::shared_ptr<TracerInfo> TraceManager::SaveTracer(const std::string& folder) const {
  // Checked before anything is built or written, as the name becomes part of the file path.
  if (!PathAssets::IsValidName(tracerName)) {
    rt::Log::Error("Cannot save the path: '" + tracerName + "' is not a path asset name");
    return nullptr;
  }
  auto info = std::make_shared<TracerInfo>();
  info->SavePath(TracePoint::ChildrenOf(transform()), transformType, autoDefineRotation);
  std::string file = PathAssets::PathOf(tracerName, folder);
  std::string error;
  // Null means failure, with the reason logged; the tracer is returned only once its file has been
  // written.
  if (!info->SaveToFile(file, &error)) {
    rt::Log::Error("Cannot save the path " + file + ": " + error);
    return nullptr;
  }
  return info;
}

}  // namespace ragshot::path
