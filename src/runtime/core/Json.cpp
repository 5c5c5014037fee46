/*
 * Implements teardown, number conversion and keyed access for the JSON value. Objects are vectors
 * of pairs, so each lookup is a linear scan that stops at the first match. Both set and operator[]
 * append only after find fails, so they add no duplicate keys, and both turn a null value into an
 * empty object first, which lets a default-constructed value be filled directly.
 */
#include "runtime/core/Json.h"

#include <cmath>

namespace ragshot::rt {

Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(const Json&) = default;
Json& Json::operator=(Json&&) noexcept = default;

Json::~Json() {
  // Looks at direct children only. Values with nothing but leaves inside take the early return
  // below, which is also what stops the destructors run by the loop from recursing.
  auto holdsContainers = [](const Json& j) {
    if (j.isArray()) {
      for (const Json& e : j.asArray())
        if (e.isArray() || e.isObject()) return true;
    } else if (j.isObject()) {
      for (const auto& kv : j.asObject())
        if (kv.second.isArray() || kv.second.isObject()) return true;
    }
    return false;
  };
  if (!holdsContainers(*this)) return;
  // Move every nested container onto a list and empty them one by one: each then dies with
  // only leaves inside it.
  std::vector<Json> pending;
  auto takeChildren = [&](Json& j) {
    if (j.isArray()) {
      for (Json& e : j.asArray())
        if (e.isArray() || e.isObject()) {
          pending.push_back(std::move(e));
          // A moved-from variant still holds its array or object alternative. Resetting the slot
          // to null makes the parent pass the leaf-only test when it is destroyed.
          e = Json();
        }
    } else if (j.isObject()) {
      for (auto& kv : j.asObject())
        if (kv.second.isArray() || kv.second.isObject()) {
          pending.push_back(std::move(kv.second));
          kv.second = Json();
        }
    }
  };
  takeChildren(*this);
  while (!pending.empty()) {
    // Moved into a local first, because takeChildren may grow the list and relocate its elements.
    Json j = std::move(pending.back());
    pending.pop_back();
    takeChildren(j);
  }
}

int64_t Json::asInt() const {
  if (isInt()) return std::get<int64_t>(v_);
  double d = std::get<double>(v_);
  if (std::isnan(d)) return 0;
  // 2^63 is exactly representable; anything at or past it saturates.
  if (d >= 9223372036854775808.0) return INT64_MAX;
  if (d <= -9223372036854775808.0) return INT64_MIN;
  // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
  return static_cast<int64_t>(d);
}

const char* Json::TypeName(Type t) {
  switch (t) {
    case Type::Null:
      return "null";
    case Type::Bool:
      return "boolean";
    case Type::Int:
      return "integer";
    case Type::Float:
      return "number";
    case Type::String:
      return "string";
    case Type::Array:
      return "array";
    case Type::Object:
      return "object";
  }
  return "?";
}

const Json* Json::find(const std::string& key) const {
  if (!isObject()) return nullptr;
  for (const auto& [k, v] : asObject())
    if (k == key) return &v;
  return nullptr;
}

Json* Json::find(const std::string& key) {
  return const_cast<Json*>(static_cast<const Json*>(this)->find(key));
}

void Json::set(const std::string& key, Json value) {
  if (isNull()) v_ = Object{};
  if (Json* j = find(key)) {
    *j = std::move(value);
    return;
  }
  // On a value that is neither null nor an object this throws std::bad_variant_access.
  asObject().emplace_back(key, std::move(value));
}

bool Json::erase(const std::string& key) {
  if (!isObject()) return false;
  auto& o = asObject();
  for (auto it = o.begin(); it != o.end(); ++it)
    if (it->first == key) {
      o.erase(it);
      return true;
    }
  return false;
}

// The returned reference points into the object's vector, so adding or erasing another key can
// invalidate it.
Json& Json::operator[](const std::string& key) {
  if (isNull()) v_ = Object{};
  if (Json* j = find(key)) return *j;
  asObject().emplace_back(key, Json());
  return asObject().back().second;
}

size_t Json::size() const {
  if (isArray()) return asArray().size();
  if (isObject()) return asObject().size();
  return 0;
}

}  // namespace ragshot::rt
