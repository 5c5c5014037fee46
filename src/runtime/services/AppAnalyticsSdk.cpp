/*
 * Records named events with typed parameters as JSON and answers a dependency check with true from
 * a worker thread. Check threads collect in a mutex-guarded list until WaitForChecks or the static
 * destructor joins them. LogEvent does not wait for a check.
 */
#include "runtime/services/AppAnalyticsSdk.h"

#include <mutex>
#include <thread>

namespace ragshot::rt::services {

namespace {
std::mutex g_mutex;
// Joined at exit so a check still running never outlives the process's statics.
struct Checks {
  std::vector<std::thread> threads;
  ~Checks() {
    for (auto& t : threads)
      if (t.joinable()) t.join();
  }
};
Checks g_checks;
}  // namespace

EventRecorder& AppAnalyticsSdk::recorder() {
  static EventRecorder r("app_analytics");
  return r;
}

void AppAnalyticsSdk::CheckDependenciesAsync(std::function<void(bool)> done) {
  std::lock_guard lock(g_mutex);
  // An empty `done` is accepted.
  g_checks.threads.emplace_back([done = std::move(done)] {
    if (done) done(true);
  });
}

void AppAnalyticsSdk::WaitForChecks() {
  std::vector<std::thread> checks;
  {
    std::lock_guard lock(g_mutex);
    // Joining happens outside the lock, so a callback that starts another check can take the
    // mutex. That newer thread stays in the list for a later wait.
    checks.swap(g_checks.threads);
  }
  for (auto& t : checks)
    if (t.joinable()) t.join();
}

void AppAnalyticsSdk::LogEvent(const std::string& name, const Parameters& parameters) {
  Json params = Json::MakeObject();
  for (const auto& [k, v] : parameters) {
    if (auto* s = std::get_if<std::string>(&v))
      params.set(k, *s);
    else if (auto* d = std::get_if<double>(&v))
      params.set(k, *d);
    else
      params.set(k, std::get<int64_t>(v));
  }
  Json e = Json::MakeObject();
  e.set("event", name);
  e.set("parameters", std::move(params));
  recorder().Record(std::move(e));
}

}  // namespace ragshot::rt::services
