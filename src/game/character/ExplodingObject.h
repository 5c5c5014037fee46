#pragma once

#include "runtime/scene/Component.h"

namespace ragshot {

// An explosive a fired human sets off by striking it.
class ExplodingObject : public rt::Component {
 public:
  virtual void Explosion() {}
};

}  // namespace ragshot
