/*
 * Builds markers under this object from tracerInfo, which is either assigned beforehand or read
 * from a named file.
 */
#include "game/path/LoadPathManager.h"

#include "game/path/PathAssets.h"
#include "game/path/TracerInfo.h"
#include "runtime/core/Exceptions.h"
#include "runtime/core/Log.h"

namespace ragshot::path {

void LoadPathManager::LoadPath() {
  if (!tracerInfo)
    throw rt::ArgumentNullException("Value cannot be null. (Parameter 'tracerInfo')");
  tracerInfo->LoadPath(transform());
}

bool LoadPathManager::LoadPathFile(const std::string& name, const std::string& folder) {
  try {
    if (!PathAssets::IsValidName(name))
      throw rt::DataFileException("'" + name + "' is not a path asset name");
    std::string shown =
        folder.empty() ? "assets/paths/" + name + ".json" : PathAssets::PathOf(name, folder);
    // Assigned only once loading succeeds, so a refused file leaves the previous tracerInfo in
    // place.
    tracerInfo = TracerInfo::LoadFromFile(PathAssets::PathOf(name, folder), shown);
  } catch (const rt::DataFileException& e) {
    rt::Log::Error(e.what());
    return false;
  }
  // Outside the try block: an exception from building the markers reaches the caller instead of
  // becoming a false result.
  LoadPath();
  return true;
}

}  // namespace ragshot::path
