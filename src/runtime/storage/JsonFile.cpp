#include "runtime/storage/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

std::string ParentOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  if (slash == 0) return "/";
  return path.substr(0, slash);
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
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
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
  r.stamp = ToStamp(st);
  std::string text;
  if (S_ISREG(st.st_mode)) {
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
    }
  }
  ::close(fd);
  if (!S_ISREG(st.st_mode)) {
    r.status = Status::Damaged;
    r.error = "not a regular file";
    return r;
  }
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

bool JsonFile::Replace(const std::string& path, const Json& object, Stamp* stamp,
                       std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  std::string text = object.Dump(2);
  text.push_back('\n');
  std::string tmp = path + ".tmp";
  constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
  int fd = ::open(tmp.c_str(), kFlags, 0644);
  if (fd < 0 && errno == ENOENT) {
    // The directory is made only when missing, keeping the common write to four calls.
    std::string dir = ParentOf(path);
    if (dir.empty() || !Application::EnsureDirectory(dir))
      return fail("cannot create directory " + dir);
    fd = ::open(tmp.c_str(), kFlags, 0644);
  }
  if (fd < 0) return fail(ErrnoText());
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string why = ErrnoText();
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail(why);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  struct stat st;
  bool haveStat = ::fstat(fd, &st) == 0;
  if (::close(fd) != 0) {
    std::string why = ErrnoText();
    ::unlink(tmp.c_str());
    return fail(why);
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    std::string why = ErrnoText();
    ::unlink(tmp.c_str());
    return fail(why);
  }
  if (stamp) {
    if (haveStat)
      *stamp = ToStamp(st);
    else
      StampOf(path, *stamp);
  }
  return true;
}

}  // namespace ragshot::rt
