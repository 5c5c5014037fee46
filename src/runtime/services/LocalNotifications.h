#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace ragshot::rt::services {

// Local stand-in for the phone's local-notification plugin: channels and scheduled
// notifications. The schedule is kept in <data dir>/notifications.json (written whole to a
// temporary file and renamed over the old one); a notification whose fire time has passed
// counts as delivered.
class LocalNotifications {
 public:
  using Clock = std::chrono::system_clock;

  enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };
  enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

  struct Channel {
    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
  };
  struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    Clock::time_point fireTime;
  };
  struct Scheduled {
    int id = 0;
    std::string channelId;
    Notification notification;
  };

  static void RegisterNotificationChannel(const Channel& channel);
  static std::vector<Channel> channels();
  // Schedules on a registered channel and returns the new id; an unknown channel raises
  // rt::InvalidOperationException.
  static int SendNotification(const Notification& notification, const std::string& channelId);
  // Replaces a scheduled notification's content; an unknown id raises
  // rt::ArgumentException.
  static void UpdateScheduledNotification(int id, const Notification& notification,
                                          const std::string& channelId);
  static void CancelNotification(int id);
  static void CancelAllScheduledNotifications();
  static void CancelAllDisplayedNotifications();
  static void CancelAllNotifications();
  static NotificationStatus CheckScheduledNotificationStatus(int id);
  static std::vector<Scheduled> scheduled();

  static std::string filePath();
  // Forgets the in-memory state; the next call reads the file again (tests).
  static void ResetForTests();
};

}  // namespace ragshot::rt::services
