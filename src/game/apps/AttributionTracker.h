#pragma once

#include "runtime/scene/Component.h"

namespace ragshot::apps {

// The attribution service's object: made once consent is settled, it starts the service with
// the keys of the start-up settings and stays across scene loads.
class AttributionTracker : public rt::Component {
 public:
  void Awake() override;
};

}  // namespace ragshot::apps
