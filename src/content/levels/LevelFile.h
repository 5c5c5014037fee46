#pragma once

#include <string>
#include <vector>

#include "game/main/level/LevelType.h"
#include "runtime/core/Json.h"

namespace ragshot::rt {
class GameObject;
class Transform;
}  // namespace ragshot::rt

namespace ragshot::content {

// One level template file: assets/levels/<environment>/<nn>.json. Its settings and objects are
// checked before anything is built; a bad file is refused with one line naming the file, the
// object and the field.
class LevelFile {
 public:
  // Throws rt::DataFileException.
  static LevelFile Load(const std::string& path, const std::string& displayName);
  static LevelFile Parse(const std::string& text, const std::string& displayName);

  // Builds the level under `parent`: a root with the Level component and every object.
  rt::GameObject* Instantiate(rt::Transform* parent) const;

  const std::string& file() const { return file_; }
  const main::level::Settings& settings() const { return settings_; }
  size_t objectCount() const { return json_.find("objects") ? json_.find("objects")->size() : 0; }

 private:
  void Validate();
  std::string file_;
  rt::Json json_;
  main::level::Settings settings_;
};

// The level files of one environment folder, in index order (by file name).
std::vector<std::string> ListLevelFiles(const std::string& folder);
// Registers each level file of `folder` as the template "level:<folder>/<file stem>"; returns
// the template names in index order.
std::vector<std::string> RegisterLevelTemplates(const std::string& folder);

}  // namespace ragshot::content
