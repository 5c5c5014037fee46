#pragma once

#include <vector>

#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class GameObject;
}

namespace ragshot {

class SpecialEvent;

// A level button that something sets off by touching it: once, while armed, it runs its
// events one after another, one `_delay` apart. An event already run by other means keeps its
// slot in the run.
class SpecialEventButton : public rt::Component {
 public:
  virtual void MakeAction();
  bool isArmed() const;
  int indexer() const { return _indexer; }

  std::vector<rt::Ref<SpecialEvent>> _executions;
  rt::Ref<rt::GameObject> _buttonOn;
  float _delay = 0.75f;

 private:
  rt::Routine Run();
  int _indexer = 0;
};

}  // namespace ragshot
