#pragma once

#include <optional>
#include <vector>

#include "game/path/PointInfo.h"
#include "runtime/core/Event.h"
#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class Transform;
}

namespace ragshot::path {

// A point array handed over at run time; empty optional = no array at all.
using PointInfos = std::optional<std::vector<PointInfo>>;

// Moves a target through world points every physics step by step-and-count: a fixed heading
// per leg, the distance left counted down, and a turn timed to end on arrival.
class TransformOnPattern : public rt::Component {
 public:
  bool isMoving() const { return moveOnStart; }
  void SetIsMoving(bool moving) { moveOnStart = moving; }
  float movingSpeed() const { return _movingSpeed; }
  void SetMovingSpeed(float speed) { _movingSpeed = speed; }
  const std::vector<PointInfo>& points() const;
  rt::Event<>& onPathEnd() { return _onPathEnd; }

  virtual void Initialize(const PointInfos& pointInfo);
  virtual void OnMove(const PointInfos& pointInfo);
  virtual void AllowMove() {}
  virtual void EndPath();
  void FixedUpdate() override;
  virtual void DefineRotateSpeed();
  virtual void StopMove() { moveOnStart = false; }

  int indexNextPoint() const { return _indexNextPoint; }
  const rt::Vector3& nextPosition() const { return _nextPosition; }
  float distanceToNext() const { return _distanceToNext; }
  const rt::Vector3& directionMove() const { return _directionMove; }
  float rotateSpeed() const { return _rotateSpeed; }

  bool moveOnStart = false;
  float _movingSpeed = 10;
  bool _isLooping = false;
  bool _initializeByFirstPoint = true;
  rt::Ref<rt::Transform> _target;

 protected:
  TransformOnPattern() = default;

  void WakeUp();
  void UpdateDistance();
  void GoNext();

  PointInfos points_;
  rt::Vector3 _nextPosition;
  rt::Quaternion _nextRotation;
  int _indexNextPoint = 0;
  rt::Vector3 _rangePosition;
  float _rotateSpeed = 0;
  float _distanceToNext = 0;
  rt::Vector3 _directionMove;
  rt::Event<> _onPathEnd;

 private:
  bool ready_ = false;  // WakeUp set a heading for the current points
};

// Degrees per second that turn `angle` over `distance` at `speed`; at once when there is no
// distance left to spread the turn over.
float TurnSpeed(float angle, float speed, float distance);

}  // namespace ragshot::path
