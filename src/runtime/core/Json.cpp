#include "runtime/core/Json.h"

namespace ragshot::rt {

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
