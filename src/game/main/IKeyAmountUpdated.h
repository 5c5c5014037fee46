/*
 * Listener given the key count after it was clamped and stored.
 */
#pragma once

namespace ragshot::main {

class IKeyAmountUpdated {
 public:
  virtual ~IKeyAmountUpdated() = default;
  virtual void KeyAmountUpdated(int amount) = 0;
};

}  // namespace ragshot::main
