#pragma once

#include "runtime/core/Quaternion.h"
#include "runtime/core/Vector3.h"

namespace ragshot::path {

// One point of a path: where to be and which way to face.
struct PointInfo {
  rt::Vector3 position;
  rt::Quaternion rotation;

  PointInfo() = default;
  explicit PointInfo(const rt::Vector3& p) : position(p), rotation(rt::Quaternion::identity()) {}
  PointInfo(const rt::Vector3& p, const rt::Quaternion& q) : position(p), rotation(q) {}
};

}  // namespace ragshot::path
