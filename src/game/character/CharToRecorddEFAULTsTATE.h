#pragma once

#include <memory>
#include <vector>

#include "runtime/core/Object.h"
#include "runtime/core/Vector3.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class Rigidbody;
}

namespace ragshot {

class DefaultPosition;

// Tool-time recorder of a passenger's rest pose: reads the local pose of its bodies as they
// stand now and writes it into a pose asset. Nothing happens at play time.
class CharToRecorddEFAULTsTATE : public rt::Component {
 public:
  // Reads every body's local position and local Euler angles, then hands them to the asset.
  void Record();

  std::shared_ptr<DefaultPosition> _defaultPosition;
  std::vector<rt::Ref<rt::Rigidbody>> _rigidbodies;
  std::vector<rt::Vector3> _defaultPositions;
  std::vector<rt::Vector3> _defaultRotations;
};

}  // namespace ragshot
