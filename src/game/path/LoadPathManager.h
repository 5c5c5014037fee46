#pragma once

#include <memory>
#include <string>

#include "runtime/scene/Component.h"

namespace ragshot::path {

class TracerInfo;

// Rebuilds a path asset's markers under this object, for designers to edit.
class LoadPathManager : public rt::Clonable<LoadPathManager> {
 public:
  void LoadPath();
  // Reads <folder>/<name>.json (the assets' paths folder by default) into tracerInfo, then
  // LoadPath. A bad file is refused with one error line naming it and nothing is built.
  bool LoadPathFile(const std::string& name, const std::string& folder = "");

  std::shared_ptr<TracerInfo> tracerInfo;
};

}  // namespace ragshot::path
