/*
 * Checks the manager that schedules reminder notifications when it wakes: it replaces older
 * reminders, stays single across scene loads, and schedules nothing without titles. Make builds a
 * manager inside a scene build, and the tests then read the notification service's list, its
 * channels and its file. The service and the manager's started flag are process-wide, so they are
 * reset before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AppsTestSupport.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Json.h"
#include "runtime/scene/GameObject.h"
#include "runtime/storage/JsonFile.h"
#include "runtime/time/Calendar.h"
#include "support/TestWorld.h"

namespace ragshot::notification {
namespace {

using LN = rt::services::LocalNotifications;
using std::chrono::hours;

class NotificationsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetApps(); }
  void TearDown() override { test::ResetApps(); }

  // A manager made the way a scene makes it: fields set before it wakes.
  NotificationsManager* Make(std::vector<std::string> titles, std::vector<std::string> texts) {
    world.runtime->BeginBuild();
    auto* m = rt::GameObject::Create("NotificationsManager")->AddComponent<NotificationsManager>();
    m->titles = std::move(titles);
    m->texts = std::move(texts);
    // The manager wakes here with its texts in place, so the schedule can be read as soon as Make
    // returns.
    world.runtime->EndBuild();
    return m;
  }

  test::TestWorld world;
};

TEST_F(NotificationsManagerTest, FiveRemindersReplaceWhateverWasScheduled) {
  // A previous run left reminders behind.
  LN::RegisterNotificationChannel({"id1", "Main Channel", "", LN::Importance::Default});
  // One leftover is still to come and the next is already past; neither may survive among the
  // five.
  LN::SendNotification({"old", "old", "icon_0", "", rt::Calendar::Now() + hours(3)}, "id1");
  LN::SendNotification({"old", "old", "icon_0", "", rt::Calendar::Now() - hours(3)}, "id1");

  // The manager reads the clock itself, so its moment is caught between two readings. The second
  // reminder, for one, must lie from before + 23 hours to after + 23 hours.
  const auto before = rt::Calendar::Now();
  Make({"A", "B"}, {"a", "b", "c"});
  const auto after = rt::Calendar::Now();

  auto list = LN::scheduled();
  ASSERT_EQ(list.size(), 5u);
  const int expected[] = {12, 23, 47, 72, 144};
  for (size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(i);
    const LN::Notification& n = list[i].notification;
    EXPECT_EQ(list[i].channelId, "id1");
    EXPECT_GE(n.fireTime, before + hours(expected[i]));
    EXPECT_LE(n.fireTime, after + hours(expected[i]));
    // Title, text and icon may be any of those given, so the check accepts each of them instead of
    // a fixed one.
    EXPECT_TRUE(n.title == "A" || n.title == "B") << n.title;
    EXPECT_TRUE(n.text == "a" || n.text == "b" || n.text == "c") << n.text;
    EXPECT_TRUE(n.smallIcon == "icon_0" || n.smallIcon == "icon_1") << n.smallIcon;
    EXPECT_EQ(LN::CheckScheduledNotificationStatus(list[i].id), LN::NotificationStatus::Scheduled);
  }
  auto channels = LN::channels();
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_EQ(channels[0].name, "Main Channel");
  EXPECT_EQ(channels[0].description, "Generic notifications");
  EXPECT_EQ(channels[0].importance, LN::Importance::Default);

  // The schedule is on disk, whole, and read back by a fresh plugin.
  rt::JsonFile::ReadResult file = rt::JsonFile::Read(LN::filePath());
  ASSERT_EQ(file.status, rt::JsonFile::Status::Ok);
  EXPECT_EQ(file.object.find("notifications")->asArray().size(), 5u);
  // Drops what the service holds in memory, so the list below has to come from the file.
  LN::ResetForTests();
  EXPECT_EQ(LN::scheduled().size(), 5u);
  // Times are compared in whole seconds, so fractions lost in the file do not matter.
  auto seconds = [](LN::Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
  };
  EXPECT_EQ(seconds(LN::scheduled()[4].notification.fireTime),
            seconds(list[4].notification.fireTime));
}

TEST_F(NotificationsManagerTest, OneManagerPerProcessKeptAcrossLoads) {
  NotificationsManager* first = Make({"A"}, {"a"});
  auto firstList = LN::scheduled();
  // Fields set in the scene's builder are in place before the manager wakes, as in Make.
  world.runtime->RegisterScene("Next", [](rt::Scene&) {
    auto* m = rt::GameObject::Create("NotificationsManager")->AddComponent<NotificationsManager>();
    m->titles = {"Z"};
    m->texts = {"z"};
  });
  world.runtime->LoadSceneNow("Next");
  world.Step();
  EXPECT_TRUE(rt::IsLive(first));
  EXPECT_EQ(rt::FindObjectsOfType<NotificationsManager>().size(), 1u);
  auto list = LN::scheduled();
  ASSERT_EQ(list.size(), firstList.size());
  // Unchanged ids show that the second manager, with its own texts, did not schedule anew.
  for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].id, firstList[i].id);
}

TEST_F(NotificationsManagerTest, EmptyTitlesWarnAndScheduleNothing) {
  // One text but no title: there is nothing to pick a title from, so the manager logs the error
  // and leaves the list empty.
  Make({}, {"a"});
  EXPECT_TRUE(world.Logged("Send notification error: "));
  EXPECT_TRUE(LN::scheduled().empty());
}

}  // namespace
}  // namespace ragshot::notification
