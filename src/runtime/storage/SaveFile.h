#pragma once

#include <string>
#include <type_traits>

namespace ragshot::rt {

// The key-value save library: one JSON object per file, addressed by the file's full path.
// Values of int, bool, float and std::string are kept under text keys. A save replaces the
// file on disk at once (written beside it, then renamed over it) and keeps the file's other
// keys (inside a Batch, at the batch's end). A file that is empty, truncated or not a JSON object
// counts as absent: loads give their defaults, it is reported once in the log, and the next save
// replaces it whole. A value of another type than the one asked for counts as absent for that key.
//
// Parsed files are cached by path; a cached file is re-read only when it changed on disk.
class SaveFile {
 public:
  template <class T>
  static constexpr bool kSupported = std::is_same_v<T, int> || std::is_same_v<T, bool> ||
                                     std::is_same_v<T, float> || std::is_same_v<T, std::string>;

  // True when the file exists, is readable and holds `key` (of any type).
  static bool KeyExists(const std::string& key, const std::string& path);

  template <class T>
  static T Load(const std::string& key, const std::string& path, const T& defaultValue);

  // False (and one error line in the log) when the file could not be written; the file on
  // disk is then left as it was.
  template <class T>
  static bool Save(const std::string& key, const T& value, const std::string& path);
  static bool Save(const std::string& key, const char* value, const std::string& path) {
    return Save<std::string>(key, std::string(value), path);
  }

  // Forgets every parsed file (the next access reads from disk again). Pending writes are
  // written first.
  static void ClearCache();

  // While one is alive (the runtime holds one around each frame), saves update the cached
  // file only and the file is replaced once when the last one ends: a frame that changes
  // five keys of a file pays for one durable replace, not five.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };
  // Writes every file changed inside a batch now; false when one could not be written.
  static bool Flush();
};

extern template int SaveFile::Load<int>(const std::string&, const std::string&, const int&);
extern template bool SaveFile::Load<bool>(const std::string&, const std::string&, const bool&);
extern template float SaveFile::Load<float>(const std::string&, const std::string&, const float&);
extern template std::string SaveFile::Load<std::string>(const std::string&, const std::string&,
                                                        const std::string&);
extern template bool SaveFile::Save<int>(const std::string&, const int&, const std::string&);
extern template bool SaveFile::Save<bool>(const std::string&, const bool&, const std::string&);
extern template bool SaveFile::Save<float>(const std::string&, const float&, const std::string&);
extern template bool SaveFile::Save<std::string>(const std::string&, const std::string&,
                                                 const std::string&);

}  // namespace ragshot::rt
