#pragma once

#include "game/core/IPanel.h"
#include "runtime/scene/Component.h"

namespace ragshot::main::ui {

// Base of most screens: showing and hiding switch its own object on and off.
class Panel : public rt::Component, public IPanel {
 public:
  virtual bool activeSelf() const;
  void Show() override;
  void Hide() override;
};

}  // namespace ragshot::main::ui
