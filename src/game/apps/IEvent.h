/*
 * Sets the common contract for analytics sinks: six kinds of report, each returning nothing, so a
 * sender gets no delivery result. A concrete sink must override all six, with an empty body where
 * it has nothing to send.
 */
#pragma once

#include <string>

#include "game/apps/AnalyticsTypes.h"
#include "game/apps/IApplication.h"

namespace ragshot::apps {

// One analytics destination behind the fan-out.
class IEvent : public IApplication {
 public:
  virtual void CustomEvent(const std::string& eventName, float value) = 0;
  virtual void SessionEvent(const std::string& sessionName, SessionStatue statue) = 0;
  virtual void ProgressEvent(ProgressionStatus status, const std::string& progression,
                             int score) = 0;
  virtual void ErrorEvent(ErrorSeverity severity, const std::string& message) = 0;
  virtual void IAPEvent(const std::string& productIAPID, float price) = 0;
  virtual void AdEvent(AdType adType, const std::string& placementName) = 0;
};

}  // namespace ragshot::apps
