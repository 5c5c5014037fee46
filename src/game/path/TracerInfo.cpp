/*
 * Turns scene markers into a stored path and back, and moves that path to and from JSON. SavePath
 * takes markers in, reading positions and rotations in one space before it sums the length;
 * LoadPath goes the other way and creates markers from the points. LoadFromFile parses the text
 * and hands it to Read, which fills a new object, so loading never alters a path already in use.
 * The stored space tells how the points' numbers are to be read, so the two have to change
 * together.
 */
#include "game/path/TracerInfo.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "game/data/AssetReader.h"
#include "game/path/TracePoint.h"
#include "runtime/core/Exceptions.h"
#include "runtime/scene/GameObject.h"
#include "runtime/storage/JsonFile.h"

namespace ragshot::path {

namespace {

// Both conversions from markers to points go through here, so a marker that is not live is refused
// before its transform is read.
rt::Transform* MarkerTransform(const TracePoint* p) {
  if (!rt::IsLive(p))
    throw rt::ArgumentNullException("Value cannot be null. (Parameter 'tracePoints')");
  return p->transform();
}

rt::Vector3 PositionIn(const rt::Transform* t, TransformType type) {
  return type == TransformType::Global ? t->position() : t->localPosition();
}

rt::Quaternion RotationIn(const rt::Transform* t, TransformType type) {
  return type == TransformType::Global ? t->rotation() : t->localRotation();
}

rt::Json Vec(const rt::Vector3& v) { return rt::Json(rt::Json::Array{v.x, v.y, v.z}); }

}  // namespace

void TracerInfo::SavePath(const std::vector<TracePoint*>& tracePoints, TransformType transformType,
                          bool autoRotation) {
  std::vector<rt::Transform*> markers;
  markers.reserve(tracePoints.size());
  // Every marker is checked before a member changes, so one that is not live throws while the old
  // path is still in place.
  for (TracePoint* p : tracePoints) markers.push_back(MarkerTransform(p));
  std::vector<PointInfo> points(markers.size());
  _transformType = transformType;
  size_t n = markers.size();
  for (size_t i = 0; i < n; ++i) {
    points[i].position = PositionIn(markers[i], transformType);
    // A lone marker has no direction to face: it keeps its own rotation.
    if (!autoRotation || n < 2) {
      points[i].rotation = RotationIn(markers[i], transformType);
    } else if (i == 0) {
      points[i].rotation = DefineRotation(markers[1], markers[0], transformType);
    } else if (i == n - 1) {
      // The last point has no marker ahead of it and keeps the direction of the final leg.
      points[i].rotation = DefineRotation(markers[i], markers[i - 1], transformType);
    } else {
      // An inner point faces along the chord between its neighbours, not along either leg: for
      // markers at (0, 0, 0), (1, 0, 0) and (1, 0, 1) the middle one looks along (1, 0, 1),
      // halfway through the corner.
      points[i].rotation = DefineRotation(markers[i + 1], markers[i - 1], transformType);
    }
  }
  _points = std::move(points);
  // Summed from the stored points, so the length is in the chosen space: under a scaled parent a
  // Local path and a Global one can differ in length.
  _totalDistance = PathLength(_points);
}

std::vector<PointInfo> TracerInfo::TracePointToPointInfos(
    const std::vector<TracePoint*>& tracePoints, TransformType transformType) {
  std::vector<PointInfo> out;
  out.reserve(tracePoints.size());
  for (TracePoint* p : tracePoints) {
    rt::Transform* t = MarkerTransform(p);
    out.emplace_back(PositionIn(t, transformType), RotationIn(t, transformType));
  }
  return out;
}

void TracerInfo::ReplacePoints(std::vector<PointInfo> points, TransformType transformType) {
  _points = std::move(points);
  _transformType = transformType;
}

rt::Quaternion TracerInfo::DefineRotation(const rt::Transform* ahead, const rt::Transform* behind,
                                          TransformType transformType) {
  if (!rt::IsLive(ahead) || !rt::IsLive(behind))
    throw rt::ArgumentNullException("Value cannot be null. (Parameter 'transform')");
  // Both ends have to be read in the same space for their difference to be a direction. Swapping
  // them would face the point backwards along the path.
  return rt::Quaternion::LookRotation(
      PositionIn(ahead, transformType) - PositionIn(behind, transformType), rt::Vector3::up());
}

void TracerInfo::LoadPath(rt::Transform* parent) const {
  if (!rt::IsLive(parent))
    throw rt::ArgumentNullException("Value cannot be null. (Parameter 'parent')");
  for (const PointInfo& point : _points) {
    // The count is read again for each point, after the earlier markers were added: under a parent
    // with two children the first new ones are "Point (2)" and "Point (3)".
    std::string name = "Point (" + std::to_string(parent->childCount()) + ")";
    rt::GameObject* go = rt::GameObject::Create(name, parent);
    go->AddComponent<TracePoint>();
    // Local points are relative to `parent` and land elsewhere when it has moved; Global points
    // land in the same place under any parent.
    if (_transformType == TransformType::Global) {
      go->transform()->SetPositionAndRotation(point.position, point.rotation);
    } else {
      go->transform()->SetLocalPosition(point.position);
      go->transform()->SetLocalRotation(point.rotation);
    }
  }
}

float TracerInfo::PathLength(const std::vector<PointInfo>& points) {
  float total = 0;
  // Starting at 1 gives each step a point behind it, and a path of no or one point gets 0. The way
  // back from the last point to the first is not counted: points at x = 0, 3 and 7 give 3 + 4 = 7.
  for (size_t i = 1; i < points.size(); ++i)
    total += rt::Vector3::Distance(points[i - 1].position, points[i].position);
  return total;
}

std::shared_ptr<TracerInfo> TracerInfo::Read(const data::AssetReader& r) {
  auto info = std::make_shared<TracerInfo>();
  const rt::Json& type = r.Raw("_transformType");
  if (type.isString() && (type.asString() == "Global" || type.asString() == "Local")) {
    info->_transformType =
        type.asString() == "Global" ? TransformType::Global : TransformType::Local;
  } else if (type.isInt() && (type.asInt() == 0 || type.asInt() == 1)) {
    // The test above lets only 0 (Local) and 1 (Global) through, so the cast cannot make a value
    // the enum does not name.
    info->_transformType = static_cast<TransformType>(type.asInt());
  } else {
    r.Fail("_transformType", "expected \"Global\" or \"Local\", found " + type.Dump());
  }
  for (const data::AssetReader& p : r.Children("_points")) {
    PointInfo point(p.Vec3("position"));
    if (p.Has("rotation")) {
      std::vector<float> q = p.FloatArray("rotation");
      if (q.size() == 3) {
        point.rotation = rt::Quaternion::Euler(q[0], q[1], q[2]);
      } else if (q.size() == 4) {
        rt::Quaternion raw{q[0], q[1], q[2], q[3]};
        // The dot product with itself is the squared length, so 1e-8 refuses lengths below 0.0001,
        // too short to normalize reliably. [0, 0, 0, 2] gives 4 here and becomes [0, 0, 0, 1]
        // below.
        if (rt::Quaternion::Dot(raw, raw) < 1e-8f)
          p.Fail("rotation", "a quaternion of zero length is no rotation");
        point.rotation = raw.normalized();
      } else {
        p.Fail("rotation",
               "expected [x, y, z, w] or Euler [x, y, z], found " + p.Raw("rotation").Dump());
      }
    }
    info->_points.push_back(point);
  }
  // A length given in the file wins over the one the points would give; the two are not compared.
  if (r.Has("_totalDistance")) {
    float d = r.Float("_totalDistance");
    // Written as !(d >= 0) because NaN fails every ordered comparison and would slip past d < 0.
    // Infinity passes that half and needs the second test.
    if (!(d >= 0) || !std::isfinite(d)) r.Fail("_totalDistance", "must not be negative");
    info->_totalDistance = d;
  } else {
    info->_totalDistance = PathLength(info->_points);
  }
  return info;
}

rt::Json TracerInfo::ToJson() const {
  rt::Json j = rt::Json::MakeObject();
  j.set("_transformType", TransformTypeName(_transformType));
  j.set("_totalDistance", _totalDistance);
  rt::Json points = rt::Json::MakeArray();
  for (const PointInfo& p : _points) {
    rt::Json o = rt::Json::MakeObject();
    o.set("position", Vec(p.position));
    // Four numbers in the order x, y, z, w bring the value back through Read's quaternion branch;
    // three would be taken as Euler angles.
    o.set("rotation",
          rt::Json(rt::Json::Array{p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w}));
    points.push_back(std::move(o));
  }
  j.set("_points", std::move(points));
  return j;
}

std::shared_ptr<TracerInfo> TracerInfo::LoadFromFile(const std::string& path,
                                                     const std::string& displayName) {
  std::ifstream in(path);
  if (!in) throw rt::DataFileException(displayName + ": the file is missing");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string error;
  auto json = rt::Json::TryParse(ss.str(), &error);
  if (!json) throw rt::DataFileException(displayName + ": not valid JSON: " + error);
  return Read(data::AssetReader(*json, displayName));
}

bool TracerInfo::SaveToFile(const std::string& path, std::string* error) const {
  return rt::JsonFile::Replace(path, ToJson(), nullptr, error);
}

}  // namespace ragshot::path
