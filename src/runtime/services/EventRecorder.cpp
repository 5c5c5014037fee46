#include "runtime/services/EventRecorder.h"

#include <fstream>

#include "runtime/core/Application.h"
#include "runtime/core/Log.h"

namespace ragshot::rt::services {

std::string EventRecorder::filePath() const {
  return Application::persistentDataPath() + "/" + folder_ + "/" + name_ + ".jsonl";
}

void EventRecorder::Record(Json event) {
  std::string line = event.Dump();
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(event));
  std::string dir = Application::persistentDataPath() + "/" + folder_;
  if (!Application::EnsureDirectory(dir)) return;
  std::ofstream out(filePath(), std::ios::app);
  if (!out) {
    Log::Warning("EventRecorder: cannot append to " + filePath());
    return;
  }
  out << line << '\n';
}

std::vector<Json> EventRecorder::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

void EventRecorder::Clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

}  // namespace ragshot::rt::services
