#pragma once

#include <string>
#include <typeinfo>

namespace ragshot::data {

// Save paths named after a type: <data dir>/data/<type's full name><id>.json.
class ObjectSaver {
 public:
  // <data dir>/data/, created when missing.
  static std::string GetSavingPathDirectory();

  template <class T>
  static std::string GetSavingPathFile(const std::string& savingId) {
    return GetSavingPathDirectory() + TypeFullName(typeid(T)) + savingId + ".json";
  }
  template <class T>
  static std::string GetSavingPathFile(int savingId) {
    return GetSavingPathFile<T>(std::to_string(savingId));
  }

  // The type's qualified name with dots between the parts ("ragshot.data.FilesManager").
  static std::string TypeFullName(const std::type_info& type);
};

}  // namespace ragshot::data
