/*
 * Keeps each event in memory and as a line of text in a file. Record dumps the event, takes the
 * lock, stores the event and passes the line to AppendLine, which either rotates a full file or
 * cuts a torn tail before it writes. ReadFile turns such a file back into events and works on a
 * path alone, without the recorder's lock.
 */
#include "runtime/services/EventRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "runtime/core/Application.h"
#include "runtime/core/Log.h"

namespace ragshot::rt::services {

namespace {

// Cuts a line that a killed writer left without its newline, so the next line starts clean.
void DropTornTail(int fd, off_t size) {
  if (size <= 0) return;
  char last = '\n';
  if (::pread(fd, &last, 1, size - 1) != 1 || last == '\n') return;
  // A newline that is found gives at least 1, so 0 means none was found yet; a file with no
  // newline at all is cut to nothing.
  off_t keep = 0;
  char buf[4096];
  for (off_t end = size; end > 0 && keep == 0;) {
    // Searches backwards in 4096-byte blocks: for 5000 bytes the first read covers 904 to 5000 and
    // the second 0 to 904.
    off_t start = end > static_cast<off_t>(sizeof buf) ? end - static_cast<off_t>(sizeof buf) : 0;
    ssize_t n = ::pread(fd, buf, static_cast<size_t>(end - start), start);
    if (n <= 0) return;
    for (ssize_t i = n - 1; i >= 0; --i)
      if (buf[i] == '\n') {
        keep = start + i + 1;
        break;
      }
    end = start;
  }
  if (::ftruncate(fd, keep) != 0) return;
}

}  // namespace

std::string EventRecorder::filePath() const {
  return Application::persistentDataPath() + "/" + folder_ + "/" + name_ + ".jsonl";
}

std::string EventRecorder::RotatedPath(const std::string& path) {
  // "a/social.jsonl" becomes "a/social.1.jsonl"; a path without the extension just gets ".1.jsonl"
  // added.
  std::string stem = path.size() > 6 && path.compare(path.size() - 6, 6, ".jsonl") == 0
                         ? path.substr(0, path.size() - 6)
                         : path;
  return stem + ".1.jsonl";
}

void EventRecorder::Record(Json event) {
  // Dumped before the event is moved from, and outside the lock to keep the locked part short.
  std::string line = event.Dump();
  line.push_back('\n');
  std::lock_guard lock(mutex_);
  // Stored before any disk work, so events() shows the event even when the directory or the append
  // fails.
  events_.push_back(std::move(event));
  std::string dir = Application::persistentDataPath() + "/" + folder_;
  if (!Application::EnsureDirectory(dir)) return;
  std::string path = filePath();
  if (!AppendLine(path, line)) Log::Warning("EventRecorder: cannot append to " + path);
}

bool EventRecorder::AppendLine(const std::string& path, const std::string& line) {
  constexpr int kFlags = O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC;  // read: the tail check
  int fd = ::open(path.c_str(), kFlags, 0644);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) == 0 && st.st_size + static_cast<off_t>(line.size()) > kMaxFileBytes) {
    // The full file moves aside (the one before is dropped) and a new one starts.
    ::close(fd);
    ::rename(path.c_str(), RotatedPath(path).c_str());
    fd = ::open(path.c_str(), kFlags, 0644);
    if (fd < 0) return false;
  } else {
    DropTornTail(fd, st.st_size);
  }
  // One write per line: a kill leaves the line whole or leaves a tail cut off next time.
  ssize_t n;
  do {
    n = ::write(fd, line.data(), line.size());
  } while (n < 0 && errno == EINTR);
  // A short write counts as failure; the partial line it leaves is what DropTornTail removes
  // later.
  bool ok = n == static_cast<ssize_t>(line.size());
  if (::close(fd) != 0) ok = false;
  return ok;
}

std::vector<Json> EventRecorder::ReadFile(const std::string& path) {
  std::vector<Json> out;
  std::ifstream in(path, std::ios::binary);
  if (!in) return out;
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) break;  // a torn last line
    // A line that does not parse is passed over and reading goes on with the next.
    if (auto j = Json::TryParse(text.substr(start, end - start)); j) out.push_back(std::move(*j));
    start = end + 1;
  }
  return out;
}

std::vector<Json> EventRecorder::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

void EventRecorder::Clear() {
  std::lock_guard lock(mutex_);
  // Empties the memory copy; lines already in the file stay.
  events_.clear();
}

}  // namespace ragshot::rt::services
