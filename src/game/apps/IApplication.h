#pragma once

namespace ragshot::apps {

// Marker for the outside-service integrations started by the app.
class IApplication {
 public:
  virtual ~IApplication() = default;
};

}  // namespace ragshot::apps
