#pragma once

#include <vector>

#include "runtime/scene/Component.h"

namespace ragshot::main::ui {

class Panel;

// Keeps the level's touch input off while a level-start offer is open, so a drag meant for the
// offer never aims or fires behind it; gives it back when the last offer closes.
class OfferInputBlocker : public rt::Component {
 public:
  void Update() override;
  void OnDestroy() override;
  bool blocking() const { return blocking_; }

  std::vector<Panel*> _offers;

 private:
  bool AnyOpen() const;
  void Release();
  bool blocking_ = false;
};

}  // namespace ragshot::main::ui
