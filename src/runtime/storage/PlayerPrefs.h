#pragma once

#include <string>

namespace ragshot::rt {

// The player-preferences store: text key to integer, one store per data directory, kept in
// <data dir>/prefs.json. Read on first use; changes stay in memory until Save() flushes them
// (crash-safe whole-file replace). The store follows Application::persistentDataPath(): when
// the data directory changes, calls reach that directory's own store.
class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes pending changes; false (and one error line) when the file could not be written.
  static bool Save();
  // Drops every store held in memory, unsaved changes included; the next call reads the file.
  static void Reset();
  // The file of the current data directory.
  static std::string filePath();
};

}  // namespace ragshot::rt
