#pragma once

#include <array>
#include <string>
#include <vector>

#include "runtime/scene/Component.h"
#include "runtime/services/LocalNotifications.h"

namespace ragshot::notification {

struct NofiticationInfo {
  int idNotification = -1;
  rt::services::LocalNotifications::Notification androidNotification;
  rt::services::LocalNotifications::Clock::time_point dateTime;
};

// Registers the notification channel and replaces the reminders at every start: five, 12, 23,
// 47, 72 and 144 hours after it. One per process, kept across scene loads.
class NotificationsManager : public rt::Component {
 public:
  static constexpr std::array<int, 5> kHours{12, 23, 47, 72, 144};

  NotificationsManager();
  void Awake() override;
  void Initialize();
  void UpdateNotifications();

  static inline bool _isInited = false;
  std::array<NofiticationInfo, 5> notificationsInfo;
  std::string channelId = "id1";
  std::vector<std::string> titles;
  std::vector<std::string> texts;
};

}  // namespace ragshot::notification
