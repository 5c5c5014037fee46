/*
 * Gives the path tests a world to step and short ways to fill it with paths, route markers and
 * objects. Info builds a path in memory and Markers builds one as scene objects, while Build holds
 * back the start of new components until their fields are set. StepProbe lets a test look at the
 * scene during stepping.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/path/TracePoint.h"
#include "game/path/TracerInfo.h"
#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

namespace ragshot::test {

// Runs a callback every physics step, after the components registered before it.
struct StepProbe : rt::Component {
  // May stay empty, in which case the step does nothing.
  std::function<void()> onStep;
  void FixedUpdate() override {
    if (onStep) onStep();
  }
};

struct PathWorld {
  TestWorld w;

  // Points without a matching rotation get identity, and the length is measured from the
  // positions, so tests need not supply it.
  static std::shared_ptr<path::TracerInfo> Info(
      std::vector<rt::Vector3> positions, path::TransformType type = path::TransformType::Global,
      std::vector<rt::Quaternion> rotations = {}) {
    std::vector<path::PointInfo> points;
    for (size_t i = 0; i < positions.size(); ++i)
      points.emplace_back(positions[i],
                          i < rotations.size() ? rotations[i] : rt::Quaternion::identity());
    return std::make_shared<path::TracerInfo>(type, points, path::TracerInfo::PathLength(points));
  }

  // Markers under a new parent, at world poses.
  static rt::Transform* Markers(const std::vector<rt::Vector3>& positions,
                                const std::vector<rt::Quaternion>& rotations = {},
                                rt::Transform* parentOfRoute = nullptr) {
    rt::GameObject* route = rt::GameObject::Create("Route", parentOfRoute);
    for (size_t i = 0; i < positions.size(); ++i) {
      rt::GameObject* m = rt::GameObject::Create("Point", route->transform());
      m->AddComponent<path::TracePoint>();
      // Set after parenting and in world space, so a moved or turned parentOfRoute does not shift
      // the markers.
      m->transform()->SetPositionAndRotation(
          positions[i], i < rotations.size() ? rotations[i] : rt::Quaternion::identity());
    }
    return route->transform();
  }

  // Builds an object whose components are all set up before Awake/OnEnable run.
  template <class F>
  void Build(F&& f) {
    w.runtime->BeginBuild();
    // Runs at once, so locals that f captures by reference are filled when Build returns.
    f();
    w.runtime->EndBuild();
  }
};

inline float Angle(const rt::Quaternion& a, const rt::Quaternion& b) {
  return rt::Quaternion::Angle(a, b);
}

}  // namespace ragshot::test
