#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/CoreInterfaces.h"
#include "game/path/PointInfo.h"
#include "game/path/TransformType.h"
#include "runtime/core/Json.h"

namespace ragshot::rt {
class Transform;
}
namespace ragshot::data {
class AssetReader;
}

namespace ragshot::path {

class TracePoint;

// A traced path: points in travel order, all in one space, and the path's length. Movers and
// walking enemies read it; the authoring side (markers in a scene) writes it.
class TracerInfo : public core::IAsset {
 public:
  TracerInfo() = default;
  TracerInfo(TransformType transformType, std::vector<PointInfo> points, float totalDistance)
      : _transformType(transformType), _totalDistance(totalDistance), _points(std::move(points)) {}

  TransformType transformType() const { return _transformType; }
  float totalDistance() const { return _totalDistance; }
  const std::vector<PointInfo>& points() const { return _points; }
  void SetPoints(std::vector<PointInfo> points) { _points = std::move(points); }

  // Replaces the points by the markers (in the chosen space) and recomputes the length. With
  // autoRotation every point faces along the path instead of keeping its marker's rotation.
  void SavePath(const std::vector<TracePoint*>& tracePoints, TransformType transformType,
                bool autoRotation);
  // The markers as points, without touching any asset.
  static std::vector<PointInfo> TracePointToPointInfos(const std::vector<TracePoint*>& tracePoints,
                                                       TransformType transformType);
  // Stores both as given; the length is left as it was.
  void ReplacePoints(std::vector<PointInfo> points, TransformType transformType);
  // Faces along `ahead` - `behind` (both read in the chosen space), world up.
  static rt::Quaternion DefineRotation(const rt::Transform* ahead, const rt::Transform* behind,
                                       TransformType transformType);
  // One new marker per point under `parent`, named after the parent's child count.
  void LoadPath(rt::Transform* parent) const;

  // Sum of the straight distances between consecutive points.
  static float PathLength(const std::vector<PointInfo>& points);

  // ---- files: {"_transformType": "Global" | "Local" | 1 | 0, "_totalDistance": n (optional,
  // computed when absent), "_points": [{"position": [x, y, z], "rotation": [x, y, z, w] or Euler
  // [x, y, z] in degrees (optional, identity)}]}
  static std::shared_ptr<TracerInfo> Read(const data::AssetReader& r);
  rt::Json ToJson() const;
  // Refuses a missing or bad file with rt::DataFileException naming `displayName` and the field.
  static std::shared_ptr<TracerInfo> LoadFromFile(const std::string& path,
                                                  const std::string& displayName);
  // Crash-safe write; false with the reason in `error` when the file could not be written.
  bool SaveToFile(const std::string& path, std::string* error = nullptr) const;

 private:
  TransformType _transformType = TransformType::Global;
  float _totalDistance = 0;
  std::vector<PointInfo> _points;
};

}  // namespace ragshot::path
