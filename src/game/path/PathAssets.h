#pragma once

#include <memory>
#include <string>

#include "game/path/TracerInfo.h"

namespace ragshot::path {

// Path assets by name, as level files and scenes refer to them: <assets>/paths/<name>.json,
// each read once per process when first asked for.
class PathAssets {
 public:
  // The asset `name`; a bad name, a missing or a malformed file raises rt::DataFileException
  // with one line naming the file and the field.
  static std::shared_ptr<TracerInfo> Get(const std::string& name);
  // Puts an asset in place without a file (tests, tools).
  static void Put(const std::string& name, std::shared_ptr<TracerInfo> asset);
  static void Clear();

  // <assets>/paths
  static std::string Folder();
  // <folder>/<name>.json
  static std::string PathOf(const std::string& name, const std::string& folder = "");
  // Names stay inside the folder: letters, digits, ' ', '_', '-', '.', no leading dot.
  static bool IsValidName(const std::string& name);
};

}  // namespace ragshot::path
