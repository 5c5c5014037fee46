#pragma once

#include "game/apps/IEvent.h"

namespace ragshot::apps::vorn {

// A sink with no destination; kept for the service it once fed.
class AppMetricaEvents : public IEvent {
 public:
  void CustomEvent(const std::string&, float) override {}
  void SessionEvent(const std::string&, SessionStatue) override {}
  void ProgressEvent(ProgressionStatus, const std::string&, int) override {}
  void ErrorEvent(ErrorSeverity, const std::string&) override {}
  void IAPEvent(const std::string&, float) override {}
  void AdEvent(AdType, const std::string&) override {}
};

}  // namespace ragshot::apps::vorn
