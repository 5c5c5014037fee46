/*
 * Schedules a fixed set of local reminders with random wording when the component wakes. The
 * constructor fixes each fire time, Awake lets one instance through, and Initialize clears earlier
 * notifications and registers the channel before UpdateNotifications posts to it.
 */
#include "game/notification/NotificationsManager.h"

#include <chrono>
#include <exception>

#include "runtime/app/Runtime.h"
#include "runtime/core/Exceptions.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/time/Calendar.h"

namespace ragshot::notification {

using LN = rt::services::LocalNotifications;

namespace {
const std::string& Pick(const std::vector<std::string>& list) {
  // Stops an empty list before it reaches the index, where no position would be valid.
  if (list.empty())
    throw rt::ArgumentOutOfRangeException(
        "Index was out of range. Must be non-negative and less than the size of the collection.");
  return list[static_cast<size_t>(rt::Random::Range(0, static_cast<int>(list.size())))];
}
}  // namespace

NotificationsManager::NotificationsManager() {
  const auto now = rt::Calendar::Now();
  // One clock reading serves every slot, so the gaps are exact: slots 0 and 1 lie 11 hours apart
  // (12 and 23).
  for (size_t i = 0; i < notificationsInfo.size(); ++i)
    notificationsInfo[i].dateTime = now + std::chrono::hours(kHours[i]);
}

void NotificationsManager::Awake() {
  // The flag is static, so a later instance destroys itself and returns before Initialize could
  // cancel what the first one scheduled.
  if (_isInited) {
    rt::Destroy(gameObject());
    return;
  }
  _isInited = true;
  Initialize();
  rt::DontDestroyOnLoad(gameObject());
}

void NotificationsManager::Initialize() {
  LN::CancelAllScheduledNotifications();
  LN::CancelAllDisplayedNotifications();
  LN::RegisterNotificationChannel(
      {channelId, "Main Channel", "Generic notifications", LN::Importance::Default});
  UpdateNotifications();
}

void NotificationsManager::UpdateNotifications() {
  for (NofiticationInfo& info : notificationsInfo) {
    try {
      LN::NotificationStatus status = LN::CheckScheduledNotificationStatus(info.idNotification);
      LN::Notification& n = info.androidNotification;
      n.title = Pick(titles);
      n.text = Pick(texts);
      n.fireTime = info.dateTime;
      n.smallIcon = "icon_" + std::to_string(rt::Random::Range(0, 2));
      switch (status) {
        case LN::NotificationStatus::Unknown:
          LN::SendNotification(n, channelId);
          break;
        case LN::NotificationStatus::Scheduled:
          LN::UpdateScheduledNotification(info.idNotification, n, channelId);
          break;
        case LN::NotificationStatus::Delivered:
          LN::CancelNotification(info.idNotification);
          break;
        case LN::NotificationStatus::Unavailable:
          break;
      }
    } catch (const std::exception& e) {
      // An exception ends the whole pass: entries already handled stand, later ones are not
      // reached.
      rt::Log::Warning(std::string("Send notification error: ") + e.what());
      return;
    }
  }
}

}  // namespace ragshot::notification
