#pragma once

namespace ragshot {

// A breakable object: what a fired human or a falling figure breaks when it strikes hard enough.
class IDestroy {
 public:
  virtual ~IDestroy() = default;
  // The strike it takes to break; 1000 or more and a fired human cannot break it.
  virtual float breakThreshold() const = 0;
  // How hard the object itself is moving.
  virtual float GetMagnitude() const = 0;
  virtual void Destory() = 0;
};

}  // namespace ragshot
