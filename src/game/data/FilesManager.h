#pragma once

#include <string>

namespace ragshot::data {

// The directory every save file lives in.
class FilesManager {
 public:
  // <data dir>/data/, created on first use (and again if the data directory changes).
  static std::string pathDirectory();

 private:
  static bool m_HasDirectory;
  static std::string m_Directory;
};

}  // namespace ragshot::data
