/*
 * Keeps channels and timed notifications in one in-memory state that mirrors a JSON file in the
 * data directory. Public calls reach that state through S(), which loads the file on first use and
 * again when the path changes. Calls that change something edit the vectors and then write the
 * whole state back with Save(). Nothing here fires a notification: whether one is delivered is
 * worked out by comparing its fire time with the calendar clock whenever someone asks.
 */
#include "runtime/services/LocalNotifications.h"

#include <algorithm>
#include <ctime>
#include <limits>

#include "runtime/core/Application.h"
#include "runtime/core/Exceptions.h"
#include "runtime/core/Json.h"
#include "runtime/core/Log.h"
#include "runtime/storage/JsonFile.h"
#include "runtime/time/Calendar.h"

namespace ragshot::rt::services {

namespace {

using LN = LocalNotifications;

struct State {
  // Path the state was read for; empty means nothing is loaded yet, so the next S() reads the
  // file.
  std::string loadedFrom;
  std::vector<LN::Channel> channels;
  std::vector<LN::Scheduled> scheduled;
  int nextId = 1;
};

State g;

// Drops the fraction of a second, so a fire time at 10.9 s is stored as 10 and comes back slightly
// earlier after a reload.
int64_t ToSeconds(LN::Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

std::string LocalText(LN::Clock::time_point t) {
  std::time_t tt = LN::Clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  return buf;
}

// Computed on each call and not stored, so an entry moves from scheduled to delivered as the clock
// passes its fire time, with no write to the file. A fire time equal to now already counts.
bool Delivered(const LN::Scheduled& s) { return s.notification.fireTime <= Calendar::Now(); }

// Writes g as it stands and does not load first, so callers must go through S() beforehand or they
// would replace the file with an empty state. A failed write is only logged; the change stays in
// memory.
void Save() {
  Json channels = Json::MakeArray();
  for (const auto& c : g.channels) {
    Json o = Json::MakeObject();
    o.set("id", c.id);
    o.set("name", c.name);
    o.set("description", c.description);
    o.set("importance", static_cast<int>(c.importance));
    channels.push_back(std::move(o));
  }
  Json list = Json::MakeArray();
  for (const auto& s : g.scheduled) {
    Json o = Json::MakeObject();
    o.set("id", s.id);
    o.set("channelId", s.channelId);
    o.set("title", s.notification.title);
    o.set("text", s.notification.text);
    o.set("smallIcon", s.notification.smallIcon);
    o.set("largeIcon", s.notification.largeIcon);
    o.set("fireTime", ToSeconds(s.notification.fireTime));
    // For people reading the file; loading uses only the seconds in fireTime.
    o.set("fireTimeLocal", LocalText(s.notification.fireTime));
    list.push_back(std::move(o));
  }
  Json root = Json::MakeObject();
  root.set("nextId", g.nextId);
  root.set("channels", std::move(channels));
  root.set("notifications", std::move(list));
  std::string error;
  if (!JsonFile::Replace(LN::filePath(), root, nullptr, &error))
    Log::Error("LocalNotifications: cannot write " + LN::filePath() + ": " + error);
}

std::string Str(const Json& o, const char* key) {
  const Json* v = o.find(key);
  return v && v->isString() ? v->asString() : std::string();
}

// A number of the file clamped to lo..hi (the fallback when absent or not a number).
int64_t Int(const Json& o, const char* key, int64_t fallback, int64_t lo, int64_t hi) {
  const Json* v = o.find(key);
  return v && v->isNumber() ? std::clamp(v->asInt(), lo, hi) : fallback;
}

constexpr int64_t kIntMax = std::numeric_limits<int>::max();
// Fire times are kept in nanoseconds: about the year 2200 is as far as one may go.
constexpr int64_t kLatestFireTime = 7'258'118'400;

// Reads the schedule of the current data directory once.
State& S() {
  std::string path = LN::filePath();
  if (g.loadedFrom == path) return g;
  g = State{};
  // Set before reading, so a missing or damaged file is tried once and not on every call. The
  // state then stays empty, and the next Save() writes to the same path.
  g.loadedFrom = path;
  JsonFile::ReadResult r = JsonFile::Read(path);
  if (r.status == JsonFile::Status::Damaged) {
    Log::Error("LocalNotifications: " + path + " is damaged (" + r.error + "); starting empty");
    return g;
  }
  if (r.status != JsonFile::Status::Ok) return g;
  g.nextId = static_cast<int>(Int(r.object, "nextId", 1, 1, kIntMax));
  if (const Json* cs = r.object.find("channels"); cs && cs->isArray())
    for (const Json& c : cs->asArray()) {
      if (!c.isObject()) continue;
      g.channels.push_back({Str(c, "id"), Str(c, "name"), Str(c, "description"),
                            static_cast<LN::Importance>(Int(c, "importance", 3, 0, 4))});
    }
  if (const Json* ns = r.object.find("notifications"); ns && ns->isArray())
    for (const Json& n : ns->asArray()) {
      if (!n.isObject()) continue;
      LN::Scheduled s;
      // The cap is one below the largest int so that s.id + 1 below cannot overflow.
      s.id = static_cast<int>(Int(n, "id", 0, 0, kIntMax - 1));
      s.channelId = Str(n, "channelId");
      s.notification.title = Str(n, "title");
      s.notification.text = Str(n, "text");
      s.notification.smallIcon = Str(n, "smallIcon");
      s.notification.largeIcon = Str(n, "largeIcon");
      s.notification.fireTime =
          LN::Clock::time_point(std::chrono::seconds(Int(n, "fireTime", 0, 0, kLatestFireTime)));
      // Keeps new ids above every loaded one even if the stored counter lags: with nextId 3 and an
      // entry with id 7, the next id becomes 8.
      g.nextId = std::max(g.nextId, s.id + 1);
      g.scheduled.push_back(std::move(s));
    }
  return g;
}

bool HasChannel(const std::string& id) {
  const auto& cs = S().channels;
  return std::any_of(cs.begin(), cs.end(), [&](const LN::Channel& c) { return c.id == id; });
}

}  // namespace

std::string LN::filePath() { return Application::persistentDataPath() + "/notifications.json"; }

void LN::RegisterNotificationChannel(const Channel& channel) {
  if (channel.id.empty()) throw ArgumentException("The channel id is empty.");
  State& s = S();
  auto it = std::find_if(s.channels.begin(), s.channels.end(),
                         [&](const Channel& c) { return c.id == channel.id; });
  // Registering a known id overwrites that channel in place, so ids stay unique here and
  // notifications that refer to it keep their channel.
  if (it != s.channels.end())
    *it = channel;
  else
    s.channels.push_back(channel);
  Save();
}

std::vector<LN::Channel> LN::channels() { return S().channels; }

int LN::SendNotification(const Notification& notification, const std::string& channelId) {
  if (!HasChannel(channelId))
    throw InvalidOperationException("Notification channel '" + channelId + "' is not registered.");
  State& s = S();
  // A fire time already in the past is accepted, and the entry then counts as delivered at once.
  int id = s.nextId++;
  s.scheduled.push_back({id, channelId, notification});
  Save();
  return id;
}

void LN::UpdateScheduledNotification(int id, const Notification& notification,
                                     const std::string& channelId) {
  if (!HasChannel(channelId))
    throw InvalidOperationException("Notification channel '" + channelId + "' is not registered.");
  State& s = S();
  // A delivered entry does not match, so updating it raises the same exception as an unknown id.
  auto it = std::find_if(s.scheduled.begin(), s.scheduled.end(),
                         [&](const Scheduled& n) { return n.id == id && !Delivered(n); });
  if (it == s.scheduled.end())
    throw ArgumentException("No scheduled notification has the id " + std::to_string(id) + ".");
  it->channelId = channelId;
  it->notification = notification;
  Save();
}

void LN::CancelNotification(int id) {
  State& s = S();
  // Removes the entry whether it is still scheduled or already delivered. The erased count is the
  // condition, so an unknown id causes no write.
  if (std::erase_if(s.scheduled, [&](const Scheduled& n) { return n.id == id; })) Save();
}

void LN::CancelAllScheduledNotifications() {
  State& s = S();
  if (std::erase_if(s.scheduled, [](const Scheduled& n) { return !Delivered(n); })) Save();
}

void LN::CancelAllDisplayedNotifications() {
  State& s = S();
  if (std::erase_if(s.scheduled, [](const Scheduled& n) { return Delivered(n); })) Save();
}

void LN::CancelAllNotifications() {
  // Scheduled entries go first on purpose. Each pass reads the clock anew, and in the opposite
  // order an entry falling due between the passes would be missed by both.
  CancelAllScheduledNotifications();
  CancelAllDisplayedNotifications();
}

LN::NotificationStatus LN::CheckScheduledNotificationStatus(int id) {
  for (const auto& n : S().scheduled)
    if (n.id == id)
      return Delivered(n) ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
  // Cancelled ids end up here too, since cancelling leaves no trace of the entry.
  return NotificationStatus::Unknown;
}

std::vector<LN::Scheduled> LN::scheduled() { return S().scheduled; }

// Leaves the file alone; the emptied loadedFrom is what makes the next call read it again.
void LN::ResetForTests() { g = State{}; }

}  // namespace ragshot::rt::services
