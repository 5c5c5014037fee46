#pragma once

#include "game/apps/IApplication.h"

namespace ragshot::apps {

// Activates the social service once per process.
class FacebookApp : public IApplication {
 public:
  FacebookApp();
  static inline bool s_IsInited = false;

 private:
  static void Activate();
};

}  // namespace ragshot::apps
