/*
 * Loads a file holding one JSON object, and replaces such a file by writing a temporary beside it,
 * flushing that and renaming it over the target. Both public replace methods run ReplaceFile and
 * differ only in whether the directory is flushed afterwards. Reads and writes normally take the
 * stamp from the open descriptor, so it belongs to the file handled even if the path is renamed
 * over meanwhile. What outlives a call is kept in function-local statics: the crash setting and
 * its count, the temporary-name counter and the set of directories already swept.
 */
#include "runtime/storage/JsonFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "runtime/core/Application.h"

namespace ragshot::rt {

namespace {

JsonFile::Stamp ToStamp(const struct stat& st) {
  JsonFile::Stamp s;
  s.device = static_cast<uint64_t>(st.st_dev);
  s.inode = static_cast<uint64_t>(st.st_ino);
  s.size = static_cast<int64_t>(st.st_size);
  s.mtimeSec = static_cast<int64_t>(st.st_mtim.tv_sec);
  s.mtimeNsec = static_cast<int64_t>(st.st_mtim.tv_nsec);
  return s;
}

std::string ErrnoText() { return std::strerror(errno); }

// The crash-safety run kills the game at one point of one write: RAGSHOT_CRASH_AT=<point>:<n>
// stops the process (SIGKILL) the n-th time a write passes <point>. Unset in normal play.
void CrashPoint(const char* point) {
  // Read once per process; changing the variable later has no effect.
  static const std::string crashAt = [] {
    const char* env = std::getenv("RAGSHOT_CRASH_AT");
    return std::string(env ? env : "");
  }();
  if (crashAt.empty()) return;
  static std::atomic<int> passes{0};
  auto colon = crashAt.find(':');
  if (crashAt.compare(0, colon, point) != 0) return;
  // "synced:2" kills on the second pass of "synced"; a bare "synced" has no colon, is compared
  // whole and kills on the first. Passes of other points returned above, so they are not counted.
  int nth = colon == std::string::npos ? 1 : std::atoi(crashAt.c_str() + colon + 1);
  if (++passes >= nth) ::kill(::getpid(), SIGKILL);
}

// "<file>.<pid>-<n>.tmp": unique per process and write.
std::string TempNameFor(const std::string& path) {
  static std::atomic<uint64_t> counter{0};
  return path + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
}

// Temporary files left by killed processes, removed once per directory and process. A live
// writer's files are left alone.
void RemoveStaleTemps(const std::string& dir) {
  static std::mutex mutex;
  static std::set<std::string> done;
  {
    std::lock_guard lock(mutex);
    // The directory is marked before it is scanned, so one that cannot be opened is not tried
    // again. The lock covers only the set, not the scan.
    if (!done.insert(dir).second) return;
  }
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return;
  while (const dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".tmp") != 0) continue;
    std::string stem = name.substr(0, name.size() - 4);
    // Parsed from the right because the file's own name may hold dots and dashes:
    // "save.json.4312-7.tmp" has the stem "save.json.4312-7", whose last dash and the dot before
    // it enclose "4312".
    auto dash = stem.find_last_of('-');
    auto dot = stem.find_last_of('.', dash);
    if (dash == std::string::npos || dot == std::string::npos || dot + 1 >= dash) continue;
    std::string pidText = stem.substr(dot + 1, dash - dot - 1);
    // Nine digits at most keep the number within a 32-bit pid and stop stol from throwing.
    if (pidText.find_first_not_of("0123456789") != std::string::npos || pidText.size() > 9)
      continue;
    pid_t pid = static_cast<pid_t>(std::stol(pidText));
    // Signal 0 delivers nothing and only tests whether the process exists. Only ESRCH proves it
    // gone; a refusal for lack of permission means it is alive, so its file stays.
    if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    ::unlinkat(::dirfd(d), name.c_str(), 0);
  }
  ::closedir(d);
}

}  // namespace

bool JsonFile::StampOf(const std::string& path, Stamp& stamp) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  stamp = ToStamp(st);
  return true;
}

JsonFile::ReadResult JsonFile::Read(const std::string& path) {
  ReadResult r;
  // Non-blocking, so a FIFO or device under a save's name cannot stall the open.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // Nothing at the path is not an error: the result keeps its default status, Missing.
    if (errno == ENOENT || errno == ENOTDIR) return r;
    r.status = Status::Damaged;
    r.error = ErrnoText();
    StampOf(path, r.stamp);
    return r;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    r.status = Status::Damaged;
    r.error = ErrnoText();
    ::close(fd);
    return r;
  }
  // Taken before the contents are read, so a change made during the read leaves an older stamp
  // behind and a later comparison can notice it.
  r.stamp = ToStamp(st);
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    r.status = Status::Damaged;
    r.error = "not a regular file";
    return r;
  }
  if (st.st_size > kMaxFileSize) {
    ::close(fd);
    r.status = Status::Damaged;
    r.error = "larger than " + std::to_string(kMaxFileSize) + " bytes";
    return r;
  }
  std::string text;
  {
    text.reserve(static_cast<size_t>(st.st_size));
    char buf[8192];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0) {
        if (errno == EINTR) continue;
        r.status = Status::Damaged;
        r.error = ErrnoText();
        ::close(fd);
        return r;
      }
      if (n == 0) break;
      text.append(buf, static_cast<size_t>(n));
      if (static_cast<int64_t>(text.size()) > kMaxFileSize) {  // grew while being read
        ::close(fd);
        r.status = Status::Damaged;
        r.error = "larger than " + std::to_string(kMaxFileSize) + " bytes";
        return r;
      }
    }
  }
  ::close(fd);
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    r.status = Status::Damaged;
    r.error = "empty";
    return r;
  }
  std::string parseError;
  auto parsed = Json::TryParse(text, &parseError);
  if (!parsed) {
    r.status = Status::Damaged;
    r.error = parseError;
    return r;
  }
  if (!parsed->isObject()) {
    r.status = Status::Damaged;
    r.error = "not a JSON object";
    return r;
  }
  r.status = Status::Ok;
  r.object = std::move(*parsed);
  return r;
}

namespace {

bool ReplaceFile(const std::string& path, const Json& object, JsonFile::Stamp* stamp,
                 std::string* error, bool syncDirectory) {
  // Lets each failure exit store its reason, if the caller wants one, and return false in one
  // statement.
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  std::string text = object.Dump(2);
  text.push_back('\n');
  RemoveStaleTemps(JsonFile::DirectoryOf(path));
  std::string tmp = TempNameFor(path);
  // O_EXCL makes the open fail rather than write into a file that already has this name.
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
  int fd = ::open(tmp.c_str(), kFlags, 0644);
  if (fd < 0 && errno == ENOENT) {
    // The directory is made only when missing, keeping the common write to four calls.
    std::string dir = JsonFile::DirectoryOf(path);
    if (dir.empty() || !Application::EnsureDirectory(dir))
      return fail("cannot create directory " + dir);
    fd = ::open(tmp.c_str(), kFlags, 0644);
  }
  if (fd < 0) return fail(ErrnoText());
  CrashPoint("open");
  const char* p = text.data();
  size_t left = text.size();
  bool halfPassed = false;
  while (left > 0) {
    // With 101 bytes the first chunk is 101 - 50 = 51; once 50 are left this point is passed and
    // the rest goes out in one chunk. A short write just loops with what remains.
    if (!halfPassed && left <= text.size() / 2) {
      halfPassed = true;
      CrashPoint("half");
    }
    // Half a file at a time while a kill at "half" is being tested; all of it otherwise.
    size_t chunk = left;
    if (!halfPassed && left > 1) chunk = left - text.size() / 2;
    ssize_t n = ::write(fd, p, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      // The text is fetched before close and unlink, which may overwrite errno.
      std::string why = ErrnoText();
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail(why);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  CrashPoint("written");
  // The data must reach the disk before the rename, or a power cut could leave the final name on
  // an incomplete file.
  if (::fsync(fd) != 0) {
    std::string why = ErrnoText();
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail(why);
  }
  struct stat st;
  // Size and modification time are final by now, and the rename changes neither them nor the
  // inode, so this stamp also fits the file under its final name.
  bool haveStat = ::fstat(fd, &st) == 0;
  // A close can still report a write error, so it is checked while the old file is in place.
  if (::close(fd) != 0) {
    std::string why = ErrnoText();
    ::unlink(tmp.c_str());
    return fail(why);
  }
  CrashPoint("synced");
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    std::string why = ErrnoText();
    ::unlink(tmp.c_str());
    return fail(why);
  }
  CrashPoint("renamed");
  // The result of this flush is not reported; the write counts as done once the rename succeeds.
  if (syncDirectory) JsonFile::SyncDirectory(JsonFile::DirectoryOf(path));
  CrashPoint("dirsynced");
  if (stamp) {
    if (haveStat)
      *stamp = ToStamp(st);
    else
      JsonFile::StampOf(path, *stamp);
  }
  return true;
}

}  // namespace

bool JsonFile::Replace(const std::string& path, const Json& object, Stamp* stamp,
                       std::string* error) {
  return ReplaceFile(path, object, stamp, error, true);
}

bool JsonFile::ReplaceUnsynced(const std::string& path, const Json& object, Stamp* stamp,
                               std::string* error) {
  return ReplaceFile(path, object, stamp, error, false);
}

std::string JsonFile::DirectoryOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  // For "/a.json" the general case below would give "", which stands for the working directory.
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Makes the renames durable. A directory that cannot be opened is left to the kernel.
void JsonFile::SyncDirectory(const std::string& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace ragshot::rt
