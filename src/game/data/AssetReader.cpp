/*
 * Checks and converts the fields of one JSON object, turning every refusal into a single exception
 * message built by Fail. The typed getters go through Require, which refuses a missing field, then
 * test the JSON type before converting. Overloads with a fallback use it only when the field is
 * absent. Child and Children make readers for nested objects that carry a longer object path, so
 * an error deep in a file still tells where it is.
 */
#include "game/data/AssetReader.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "runtime/core/Exceptions.h"

namespace ragshot::data {

// Keeps a pointer to `json`, not a copy, so the parsed document must outlive this reader and every
// child made from it. Anything but an object is refused here, which lets the other methods look up
// fields without checking again.
AssetReader::AssetReader(const rt::Json& json, std::string file, std::string object)
    : json_(&json), file_(std::move(file)), object_(std::move(object)) {
  if (!json.isObject())
    Fail("", "expected an object, found " + std::string(rt::Json::TypeName(json.type())));
}

// Joins only the parts that are known: file "a.json", object "b" and field "c" give "a.json:
// object 'b': field 'c': " and then the problem. An empty object path or field name is left out.
void AssetReader::Fail(const std::string& field, const std::string& problem) const {
  std::string where = file_;
  if (!object_.empty()) where += ": object '" + object_ + "'";
  if (!field.empty()) where += ": field '" + field + "'";
  throw rt::DataFileException(where + ": " + problem);
}

const rt::Json& AssetReader::Require(const std::string& field) const {
  const rt::Json* j = json_->find(field);
  if (!j) Fail(field, "is missing");
  return *j;
}

const rt::Json& AssetReader::Raw(const std::string& field) const { return Require(field); }

// Accepts any number with a whole value, so 3.0 reads as 3 while 3.5 is refused. `field` serves
// only the message, which lets IntArray pass an indexed name.
int AssetReader::ToInt(const rt::Json& j, const std::string& field) const {
  if (!j.isNumber())
    Fail(field, "expected an integer, found " + std::string(rt::Json::TypeName(j.type())));
  double d = j.asDouble();
  // NaN fails the first test because it never equals itself, and infinities fail the range tests.
  // The range must be checked before the cast, since converting an out-of-range double to int is
  // undefined.
  if (d != std::floor(d) || d < std::numeric_limits<int>::min() ||
      d > std::numeric_limits<int>::max())
    Fail(field, "expected an integer, found " + j.Dump());
  return static_cast<int>(d);
}

int AssetReader::Int(const std::string& field) const { return ToInt(Require(field), field); }

int AssetReader::Int(const std::string& field, int fallback) const {
  // A field that is present but of the wrong kind still raises; the fallback does not hide it.
  return Has(field) ? Int(field) : fallback;
}

float AssetReader::Float(const std::string& field) const {
  const rt::Json& j = Require(field);
  if (!j.isNumber())
    Fail(field, "expected a number, found " + std::string(rt::Json::TypeName(j.type())));
  float f = static_cast<float>(j.asDouble());
  // Tested after narrowing: 1e39 is a fine double but becomes infinity as a float, so it is
  // refused.
  if (!std::isfinite(f)) Fail(field, "expected a number within the float range, found " + j.Dump());
  return f;
}

float AssetReader::Float(const std::string& field, float fallback) const {
  return Has(field) ? Float(field) : fallback;
}

double AssetReader::Double(const std::string& field) const {
  const rt::Json& j = Require(field);
  if (!j.isNumber())
    Fail(field, "expected a number, found " + std::string(rt::Json::TypeName(j.type())));
  return j.asDouble();
}

double AssetReader::Double(const std::string& field, double fallback) const {
  return Has(field) ? Double(field) : fallback;
}

bool AssetReader::Bool(const std::string& field) const {
  const rt::Json& j = Require(field);
  if (!j.isBool())
    Fail(field, "expected true or false, found " + std::string(rt::Json::TypeName(j.type())));
  return j.asBool();
}

bool AssetReader::Bool(const std::string& field, bool fallback) const {
  return Has(field) ? Bool(field) : fallback;
}

std::string AssetReader::String(const std::string& field) const {
  const rt::Json& j = Require(field);
  if (!j.isString())
    Fail(field, "expected a text, found " + std::string(rt::Json::TypeName(j.type())));
  return j.asString();
}

std::string AssetReader::String(const std::string& field, const std::string& fallback) const {
  return Has(field) ? String(field) : fallback;
}

bool AssetReader::IsValidName(const std::string& name) {
  // Refusing a leading '.' rules out "." and ".." as well as hidden files; a '.' further in is
  // allowed, as in "a.b".
  if (name.empty() || name[0] == '.') return false;
  // Unsigned, because isalnum is undefined for the negative values a plain char may hold.
  for (unsigned char ch : name)
    if (!std::isalnum(ch) && ch != ' ' && ch != '_' && ch != '-' && ch != '.') return false;
  return true;
}

std::string AssetReader::Name(const std::string& field) const {
  std::string name = String(field);
  if (!IsValidName(name))
    Fail(field, "'" + name +
                    "' is not an asset name (letters, digits, spaces, '_', '-' and '.' only, "
                    "not starting with '.')");
  return name;
}

std::vector<int> AssetReader::IntArray(const std::string& field) const {
  const rt::Json& j = Require(field);
  if (!j.isArray())
    Fail(field, "expected an array, found " + std::string(rt::Json::TypeName(j.type())));
  std::vector<int> out;
  // The index goes into the field name, so a bad third element is reported as "field[2]".
  for (size_t i = 0; i < j.size(); ++i)
    out.push_back(ToInt(j.asArray()[i], field + "[" + std::to_string(i) + "]"));
  return out;
}

std::vector<int> AssetReader::IntArray(const std::string& field, std::vector<int> fallback) const {
  return Has(field) ? IntArray(field) : fallback;
}

std::vector<float> AssetReader::FloatArray(const std::string& field) const {
  const rt::Json& j = Require(field);
  if (!j.isArray())
    Fail(field, "expected an array, found " + std::string(rt::Json::TypeName(j.type())));
  std::vector<float> out;
  for (size_t i = 0; i < j.size(); ++i) {
    const rt::Json& e = j.asArray()[i];
    // The 0 is only a filler that avoids calling asDouble() on a non-number; the next test refuses
    // that element before it can be stored.
    float f = e.isNumber() ? static_cast<float>(e.asDouble()) : 0.0f;
    if (!e.isNumber() || !std::isfinite(f))
      Fail(field + "[" + std::to_string(i) + "]", "expected a number, found " + e.Dump());
    out.push_back(f);
  }
  return out;
}

std::vector<std::string> AssetReader::StringArray(const std::string& field) const {
  const rt::Json& j = Require(field);
  if (!j.isArray())
    Fail(field, "expected an array, found " + std::string(rt::Json::TypeName(j.type())));
  std::vector<std::string> out;
  for (size_t i = 0; i < j.size(); ++i) {
    const rt::Json& e = j.asArray()[i];
    if (!e.isString())
      Fail(field + "[" + std::to_string(i) + "]", "expected a text, found " + e.Dump());
    out.push_back(e.asString());
  }
  return out;
}

std::vector<std::string> AssetReader::StringArray(const std::string& field,
                                                  std::vector<std::string> fallback) const {
  return Has(field) ? StringArray(field) : fallback;
}

rt::Vector3 AssetReader::Vec3(const std::string& field) const {
  std::vector<float> v = FloatArray(field);
  // FloatArray has already checked each element, so only the length is left to test.
  if (v.size() != 3) Fail(field, "expected [x, y, z], found " + Raw(field).Dump());
  return {v[0], v[1], v[2]};
}

rt::Vector3 AssetReader::Vec3(const std::string& field, const rt::Vector3& fallback) const {
  return Has(field) ? Vec3(field) : fallback;
}

rt::Color AssetReader::ColorValue(const std::string& field, const rt::Color& fallback) const {
  if (!Has(field)) return fallback;
  const rt::Json& j = Raw(field);
  if (j.isString()) {
    const std::string& t = j.asString();
    // The length and digit tests come before stoul, so it cannot throw: at most eight hex digits
    // remain, which fit in 32 bits.
    if ((t.size() == 7 || t.size() == 9) && t[0] == '#' &&
        t.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      unsigned long v = std::stoul(t.substr(1), nullptr, 16);
      if (t.size() == 7) return rt::Color::Hex(static_cast<unsigned>(v));
      // With eight digits the lowest byte is alpha: "#ff000080" gives colour 0xff0000 and alpha
      // 0x80 / 255, about 0.5.
      return rt::Color::Hex(static_cast<unsigned>(v >> 8), static_cast<float>(v & 0xff) / 255.0f);
    }
    Fail(field, "expected a colour \"#rrggbb\", found \"" + t + "\"");
  }
  // Not a text, so it must be an array; FloatArray refuses any other kind. Three components mean
  // an opaque colour, with alpha 1.
  std::vector<float> v = FloatArray(field);
  if (v.size() != 3 && v.size() != 4)
    Fail(field, "expected [r, g, b] or [r, g, b, a], found " + j.Dump());
  return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

AssetReader AssetReader::Child(const std::string& field) const {
  const rt::Json& j = Require(field);
  if (!j.isObject())
    Fail(field, "expected an object, found " + std::string(rt::Json::TypeName(j.type())));
  // Paths grow with dots: child "b" of object "a" is reported as "a.b", and a child of the root by
  // its field name alone.
  return AssetReader(j, file_, object_.empty() ? field : object_ + "." + field);
}

// Builds every reader before returning, so one bad element refuses the whole array. The readers
// keep the array's order, and an empty array gives an empty list.
std::vector<AssetReader> AssetReader::Children(const std::string& field) const {
  const rt::Json& j = Require(field);
  if (!j.isArray())
    Fail(field, "expected an array, found " + std::string(rt::Json::TypeName(j.type())));
  std::vector<AssetReader> out;
  for (size_t i = 0; i < j.size(); ++i) {
    const rt::Json& e = j.asArray()[i];
    std::string name =
        (object_.empty() ? field : object_ + "." + field) + "[" + std::to_string(i) + "]";
    if (!e.isObject()) {
      // This reader exists only to report the element's path. It is given the parent's JSON, which
      // is known to be an object, because the constructor refuses anything else.
      AssetReader(json(), file_, name)
          .Fail("", "expected an object, found " + std::string(rt::Json::TypeName(e.type())));
    }
    out.emplace_back(e, file_, name);
  }
  return out;
}

}  // namespace ragshot::data
