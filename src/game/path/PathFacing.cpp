/*
 * Derives level facings from the positions of a path and writes a path out as JSON text. Record
 * overwrites rotations in place, and FileText keeps only their yaw.
 */
#include "game/path/PathFacing.h"

#include <cmath>
#include <cstdio>

#include "game/path/TracerInfo.h"

namespace ragshot::path {

namespace {
// A leg's level direction; false when it has no level length.
bool LevelDirection(const rt::Vector3& from, const rt::Vector3& to, rt::Vector3& out) {
  rt::Vector3 d(to.x - from.x, 0, to.z - from.z);
  // Level legs shorter than 0.0001 count as none. The output is left untouched then, which is how
  // callers keep the earlier facing.
  if (d.sqrMagnitude() < 1e-8f) return false;
  out = d.normalized();
  return true;
}

std::string Number(float v) {
  // Rounded to what a designer would type; -0 reads as 0.
  float r = std::round(v * 1000.0f) / 1000.0f;
  // A value such as -0.0002 rounds to -0, which equals 0 but would print as "-0".
  if (r == 0) r = 0;
  char text[32];
  // %g keeps six significant digits, so 1234.567 is written as 1234.57.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(r));
  return text;
}

std::string Triple(float x, float y, float z) {
  return "[" + Number(x) + ", " + Number(y) + ", " + Number(z) + "]";
}
}  // namespace

void PathFacing::Record(std::vector<PointInfo>& points) {
  if (points.empty()) return;
  // Stays in use when no leg has level length.
  rt::Vector3 facing = rt::Vector3::forward();
  // The first point faces where its first level leg goes.
  for (size_t i = 1; i < points.size(); ++i)
    if (LevelDirection(points[i - 1].position, points[i].position, facing)) break;
  points[0].rotation = rt::Quaternion::LookRotation(facing);
  for (size_t i = 1; i < points.size(); ++i) {
    // The result is ignored on purpose: for (0,0,0), (0,5,0), (3,5,0) the vertical leg changes
    // nothing, and all three points face +X.
    LevelDirection(points[i - 1].position, points[i].position, facing);
    points[i].rotation = rt::Quaternion::LookRotation(facing);
  }
}

std::string PathFacing::FileText(const TracerInfo& info) {
  std::string text = "{\n  \"_transformType\": \"";
  text += info.transformType() == TransformType::Global ? "Global" : "Local";
  text += "\",\n  \"_points\": [\n";
  const auto& points = info.points();
  for (size_t i = 0; i < points.size(); ++i) {
    const rt::Vector3& p = points[i].position;
    float yaw = points[i].rotation.eulerAngles().y;
    text += "    {\"position\": " + Triple(p.x, p.y, p.z) + ", \"rotation\": " + Triple(0, yaw, 0) +
            "}";
    // JSON allows no comma after the last element.
    text += i + 1 < points.size() ? ",\n" : "\n";
  }
  text += "  ]\n}\n";
  return text;
}

}  // namespace ragshot::path
