#pragma once

#include <memory>
#include <string>

#include "game/core/CoreInterfaces.h"
#include "game/path/TransformType.h"
#include "runtime/core/Vector3.h"
#include "runtime/scene/Component.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot::rt {
class GameObject;
}

namespace ragshot::path {

class TracerInfo;

// The parent of a path's markers, where designers add, clear and save them.
class TraceManager : public rt::Clonable<TraceManager>, public core::IAsset {
 public:
  // _pathFolder followed by _folderName.
  std::string pathFile() const { return _pathFolder + _folderName; }
  // The last child object, null when there is none.
  rt::GameObject* lastChild() const;

  // A new marker "Point" at the end, on the previous last marker's pose (the first at the
  // origin), carrying a copy of instantiateObject when one is set.
  rt::GameObject* AddTracePoint();
  // Destroys every marker below at once.
  void DeleteAllPoints();
  // Shows or hides the decoration (first child) of every marker.
  void AllInstantiatesActive(bool activate);
  void Generate() {}

  // Saves the markers as <folder>/<tracerName>.json (the assets' paths folder by default) in
  // transformType, facing along the path when autoDefineRotation. Null and one error line when
  // the name is unusable or the file could not be written.
  std::shared_ptr<TracerInfo> SaveTracer(const std::string& folder = "") const;

  bool activeInstantiates = false;
  rt::Vector3 localScaleInstantiateObject = rt::Vector3::one();
  rt::Prefab instantiateObject;
  bool autoDefineRotation = false;
  bool replacePath = false;
  TransformType transformType = TransformType::Global;
  std::string tracerName = "Name";
  std::string _folderName = "Paths";
  std::string _pathFolder = "/Resources/";
};

}  // namespace ragshot::path
