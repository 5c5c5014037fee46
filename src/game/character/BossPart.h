#pragma once

#include <string>

#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot {

class BossEnemy;

// A part of the boss; each strike by a fired human costs the boss a hit point and plays the
// reaction named after the part.
class BossPart : public rt::Component {
 public:
  virtual void OnHit();

  // Designer values.
  rt::Ref<BossEnemy> _boss;
  std::string _name;
};

}  // namespace ragshot
