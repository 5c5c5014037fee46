#pragma once

namespace ragshot::core {

// One game state; the manager calls End() on the old state and Start() on the new one.
class IGameStatue {
 public:
  virtual ~IGameStatue() = default;
  virtual void Start() = 0;
  virtual void End() = 0;
};

}  // namespace ragshot::core
