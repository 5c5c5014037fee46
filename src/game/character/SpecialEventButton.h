#pragma once

#include "runtime/scene/Component.h"

namespace ragshot {

// A level button that something sets off by touching it.
class SpecialEventButton : public rt::Component {
 public:
  virtual void MakeAction() {}
};

}  // namespace ragshot
