#pragma once

#include <string>
#include <vector>

#include "runtime/core/Vector3.h"

namespace ragshot::rt {
class Json;
}
namespace ragshot::data {
class AssetReader;
}

namespace ragshot {

// A bomb passenger's rest pose: local position and local Euler angles of every body, by body
// index, recorded from a posed figure (never typed by hand).
class DefaultPosition {
 public:
  struct DefPos {
    std::vector<rt::Vector3> defaultPositions;
    std::vector<rt::Vector3> defaultRotations;
  };

  void SetValues(std::vector<rt::Vector3> positions, std::vector<rt::Vector3> rotations);

  // The asset file's form: {"defaultPositions": [[x, y, z], ...], "defaultRotations": [...]}.
  static DefaultPosition Read(const data::AssetReader& r);
  std::string ToJson() const;

  DefPos defPos;
};

}  // namespace ragshot
