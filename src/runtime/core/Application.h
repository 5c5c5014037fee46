#pragma once

#include <string>

namespace ragshot::rt {

// Process-wide paths and platform queries.
class Application {
 public:
  // The persistent-data directory: --data-dir, else $XDG_DATA_HOME/ragshot, else
  // ~/.local/share/ragshot.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(const std::string& path);
  static std::string DefaultDataPath();
  // Folder of shipped assets (levels, data, sounds).
  static const std::string& assetsPath();
  static void SetAssetsPath(const std::string& path);
  // Opens a link with the desktop's opener; the URL is passed as one argument, never to a shell.
  static bool OpenURL(const std::string& url);
  static bool isHeadless();
  static void SetHeadless(bool headless);
  static bool internetReachable();
  // Creates a directory and its parents; false (and why, in `error`) on failure. Never throws.
  static bool EnsureDirectory(const std::string& path, std::string* error = nullptr);
};

}  // namespace ragshot::rt
