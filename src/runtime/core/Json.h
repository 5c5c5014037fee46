#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ragshot::rt {

// A JSON value whose objects keep their keys in insertion order. Parsing and writing sit in
// the drivers; the game only sees this type.
class Json {
 public:
  enum class Type { Null, Bool, Int, Float, String, Array, Object };
  using Array = std::vector<Json>;
  using Object = std::vector<std::pair<std::string, Json>>;

  Json() = default;
  // Out of line: GCC 12 misreads the inlined variant moves as uninitialized reads.
  Json(const Json&);
  Json(Json&&) noexcept;
  Json& operator=(const Json&);
  Json& operator=(Json&&) noexcept;
  // Frees nested arrays and objects with a loop, not recursion, so no depth can overflow
  // the stack.
  ~Json();
  Json(std::nullptr_t) {}
  Json(bool b) : v_(b) {}
  Json(int i) : v_(static_cast<int64_t>(i)) {}
  Json(long i) : v_(static_cast<int64_t>(i)) {}
  // Every integer type converts without ambiguity (sizes, counts, ids); values past the
  // signed range keep their magnitude as a number.
  Json(long long i) : v_(static_cast<int64_t>(i)) {}
  Json(unsigned i) : v_(static_cast<int64_t>(i)) {}
  Json(unsigned long u) : Json(static_cast<unsigned long long>(u)) {}
  Json(unsigned long long u) {
    if (u > static_cast<unsigned long long>(INT64_MAX)) {
      v_ = static_cast<double>(u);
    } else {
      v_ = static_cast<int64_t>(u);
    }
  }
  Json(double d) : v_(d) {}
  Json(float f) : v_(static_cast<double>(f)) {}
  Json(const char* s) : v_(std::string(s)) {}
  Json(std::string s) : v_(std::move(s)) {}
  Json(Array a) : v_(std::move(a)) {}
  Json(Object o) : v_(std::move(o)) {}

  static Json MakeObject() { return Json(Object{}); }
  static Json MakeArray() { return Json(Array{}); }
  // Deeper nesting than any real file needs; text nested deeper is refused as damaged.
  static constexpr int kMaxDepth = 256;

  // Throws DataFileException with the parser's message on bad text.
  static Json Parse(const std::string& text);
  // Returns nullopt (and the parser's message in `error`) on bad text.
  static std::optional<Json> TryParse(const std::string& text, std::string* error = nullptr);
  std::string Dump(int indent = -1) const;

  Type type() const { return static_cast<Type>(v_.index()); }
  bool isNull() const { return type() == Type::Null; }
  bool isBool() const { return type() == Type::Bool; }
  bool isInt() const { return type() == Type::Int; }
  bool isNumber() const { return type() == Type::Int || type() == Type::Float; }
  bool isString() const { return type() == Type::String; }
  bool isArray() const { return type() == Type::Array; }
  bool isObject() const { return type() == Type::Object; }
  static const char* TypeName(Type t);

  bool asBool() const { return std::get<bool>(v_); }
  // A number past the integer range saturates at its end (NaN reads 0); callers that need
  // a narrower range check it themselves.
  int64_t asInt() const;
  double asDouble() const {
    return isInt() ? static_cast<double>(std::get<int64_t>(v_)) : std::get<double>(v_);
  }
  const std::string& asString() const { return std::get<std::string>(v_); }
  const Array& asArray() const { return std::get<Array>(v_); }
  Array& asArray() { return std::get<Array>(v_); }
  const Object& asObject() const { return std::get<Object>(v_); }
  Object& asObject() { return std::get<Object>(v_); }

  // Object access. find returns null when the key is absent or this is not an object.
  const Json* find(const std::string& key) const;
  Json* find(const std::string& key);
  bool contains(const std::string& key) const { return find(key) != nullptr; }
  // Inserts (at the end) or replaces, keeping the key's original position.
  void set(const std::string& key, Json value);
  bool erase(const std::string& key);
  Json& operator[](const std::string& key);
  void push_back(Json value) { asArray().push_back(std::move(value)); }
  size_t size() const;

  bool operator==(const Json& o) const { return v_ == o.v_; }

 private:
  std::variant<std::nullptr_t, bool, int64_t, double, std::string, Array, Object> v_;
};

}  // namespace ragshot::rt
