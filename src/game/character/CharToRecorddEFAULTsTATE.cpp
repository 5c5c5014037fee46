/*
 * Copies the current local pose of a list of bodies into a DefaultPosition asset, creating the
 * asset if none is set.
 */
#include "game/character/CharToRecorddEFAULTsTATE.h"

#include "game/character/DefaultPosition.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/Transform.h"

namespace ragshot {

void CharToRecorddEFAULTsTATE::Record() {
  _defaultPositions.clear();
  _defaultRotations.clear();
  for (const rt::Ref<rt::Rigidbody>& ref : _rigidbodies) {
    rt::Rigidbody* rb = ref.get();
    // A missing body still gets a zero entry, so both lists keep matching _rigidbodies index by
    // index.
    _defaultPositions.push_back(rb ? rb->transform()->localPosition() : rt::Vector3::zero());
    _defaultRotations.push_back(rb ? rb->transform()->localEulerAngles() : rt::Vector3::zero());
  }
  if (!_defaultPosition) _defaultPosition = std::make_shared<DefaultPosition>();
  _defaultPosition->SetValues(_defaultPositions, _defaultRotations);
}

}  // namespace ragshot
