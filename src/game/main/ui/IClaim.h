#pragma once

#include <string>

namespace ragshot::main::ui {

// What an offer does for the claims manager once the player takes it.
class IClaim {
 public:
  virtual ~IClaim() = default;
  virtual void OnClaim() = 0;
  // Names the claim in log lines.
  virtual std::string ToString() const = 0;
};

}  // namespace ragshot::main::ui
