#pragma once

#include <string>
#include <vector>

#include "runtime/core/Color.h"
#include "runtime/core/Json.h"
#include "runtime/core/Vector3.h"

namespace ragshot::data {

// Reads a designer object (an asset or a level-file object) out of JSON. Every refusal raises
// rt::DataFileException with one line naming the file, the object and the field.
class AssetReader {
 public:
  AssetReader(const rt::Json& json, std::string file, std::string object = "");

  bool Has(const std::string& field) const { return json_->contains(field); }
  int Int(const std::string& field) const;
  int Int(const std::string& field, int fallback) const;
  float Float(const std::string& field) const;
  float Float(const std::string& field, float fallback) const;
  // Money and chances: a float would turn 0.02 into 0.0199999996.
  double Double(const std::string& field) const;
  double Double(const std::string& field, double fallback) const;
  bool Bool(const std::string& field) const;
  bool Bool(const std::string& field, bool fallback) const;
  std::string String(const std::string& field) const;
  std::string String(const std::string& field, const std::string& fallback) const;
  // A text naming another asset or a folder of the assets: refused unless it stays inside
  // its folder (no '/', no leading '.').
  std::string Name(const std::string& field) const;
  static bool IsValidName(const std::string& name);
  std::vector<int> IntArray(const std::string& field) const;
  std::vector<int> IntArray(const std::string& field, std::vector<int> fallback) const;
  std::vector<float> FloatArray(const std::string& field) const;
  std::vector<std::string> StringArray(const std::string& field) const;
  std::vector<std::string> StringArray(const std::string& field,
                                       std::vector<std::string> fallback) const;
  // [x, y, z]
  rt::Vector3 Vec3(const std::string& field) const;
  rt::Vector3 Vec3(const std::string& field, const rt::Vector3& fallback) const;
  // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1
  rt::Color ColorValue(const std::string& field, const rt::Color& fallback) const;
  // A nested object (required), read with the same file and a longer object path.
  AssetReader Child(const std::string& field) const;
  // Elements of an array of objects.
  std::vector<AssetReader> Children(const std::string& field) const;
  const rt::Json& Raw(const std::string& field) const;
  const rt::Json& json() const { return *json_; }
  const std::string& file() const { return file_; }
  const std::string& object() const { return object_; }

  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;

 private:
  const rt::Json& Require(const std::string& field) const;
  int ToInt(const rt::Json& j, const std::string& field) const;
  const rt::Json* json_;
  std::string file_;
  std::string object_;
};

}  // namespace ragshot::data
