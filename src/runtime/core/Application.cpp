/*
 * Holds the data path, asset path and headless flag for the whole process in file-level variables,
 * and adds the directory and link-opening calls that go with them. Each path getter fills its
 * empty variable on first use and returns a reference to it, so a later setter call changes what
 * an earlier caller's reference reads. Setting an empty path brings the default lookup back on the
 * next read.
 */
#include "runtime/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "runtime/core/Log.h"
#include "runtime/core/SourceAssets.h"

extern char** environ;

namespace ragshot::rt {

namespace {
std::string g_dataPath;
std::string g_assetsPath;
bool g_headless = false;
}  // namespace

std::string Application::DefaultDataPath() {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/ragshot";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/ragshot";
  return "./ragshot-data";
}

const std::string& Application::persistentDataPath() {
  if (g_dataPath.empty()) g_dataPath = DefaultDataPath();
  return g_dataPath;
}

// Drops trailing slashes but keeps a lone root: "/tmp/rs//" becomes "/tmp/rs", while "/" stays
// "/".
void Application::SetPersistentDataPath(const std::string& path) {
  g_dataPath = path;
  while (g_dataPath.size() > 1 && g_dataPath.back() == '/') g_dataPath.pop_back();
}

const std::string& Application::assetsPath() {
  if (g_assetsPath.empty()) {
    if (const char* env = std::getenv("RAGSHOT_ASSETS"); env && *env) g_assetsPath = env;
#ifdef RAGSHOT_SOURCE_ASSETS
    else
      g_assetsPath = RAGSHOT_SOURCE_ASSETS;
#endif
  }
  return g_assetsPath;
}

void Application::SetAssetsPath(const std::string& path) { g_assetsPath = path; }

bool Application::EnsureDirectory(const std::string& path, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (!ec) return true;
  std::error_code statEc;
  // An error from creation still counts as success if the path turns out to be a directory.
  if (std::filesystem::is_directory(path, statEc)) return true;
  if (error) *error = ec.message();
  return false;
}

bool Application::OpenURL(const std::string& url) {
  if (g_headless) {
    Log::Info("OpenURL (headless): " + url);
    return true;
  }
  pid_t pid;
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  // Zero means only that the opener process started; its exit status is not looked at.
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Log::Warning("OpenURL: no desktop opener for " + url);
    return false;
  }
  // Reap the opener when it exits so it does not linger as a zombie.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

bool Application::isHeadless() { return g_headless; }
void Application::SetHeadless(bool headless) { g_headless = headless; }
bool Application::internetReachable() { return true; }

}  // namespace ragshot::rt
