/*
 * Builds the save directory's path on each call and remembers the last one ensured, so the
 * directory is ensured again only when the path changes or the last attempt returned false.
 */
#include "game/data/FilesManager.h"

#include "runtime/core/Application.h"

namespace ragshot::data {

bool FilesManager::m_HasDirectory = false;
std::string FilesManager::m_Directory;

std::string FilesManager::pathDirectory() {
  std::string dir = rt::Application::persistentDataPath() + "/data/";
  if (!m_HasDirectory || dir != m_Directory) {
    m_HasDirectory = rt::Application::EnsureDirectory(dir);
    m_Directory = dir;
  }
  return dir;
}

}  // namespace ragshot::data
