// Parsing and writing of rt::Json on nlohmann-json (ordered, so keys keep insertion order).
#include <nlohmann/json.hpp>

#include "runtime/core/Exceptions.h"
#include "runtime/core/Json.h"

namespace ragshot::rt {

namespace {
using nj = nlohmann::ordered_json;

// Copies the tree, recursing once per level; TryParse has limited the depth by then.
Json FromNlohmann(const nj& j) {
  switch (j.type()) {
    case nj::value_t::null:
      return Json();
    case nj::value_t::boolean:
      return Json(j.get<bool>());
    case nj::value_t::number_integer:
      return Json(j.get<int64_t>());
    // The parser stores non-negative integers as unsigned, so a plain 5 arrives here too and still
    // ends up as int64_t. 9223372036854775808 is one past the limit and becomes a double.
    case nj::value_t::number_unsigned: {
      // Past the signed range a cast would wrap negative; keep the magnitude instead.
      uint64_t u = j.get<uint64_t>();
      if (u > static_cast<uint64_t>(INT64_MAX)) return Json(static_cast<double>(u));
      return Json(static_cast<int64_t>(u));
    }
    case nj::value_t::number_float:
      return Json(j.get<double>());
    case nj::value_t::string:
      return Json(j.get<std::string>());
    case nj::value_t::array: {
      Json::Array a;
      a.reserve(j.size());
      for (const auto& e : j) a.push_back(FromNlohmann(e));
      return Json(std::move(a));
    }
    case nj::value_t::object: {
      Json::Object o;
      o.reserve(j.size());
      for (auto it = j.begin(); it != j.end(); ++it) o.emplace_back(it.key(), FromNlohmann(*it));
      return Json(std::move(o));
    }
    // Binary and discarded values, which parsing text does not produce.
    default:
      return Json();
  }
}

// The deepest nesting of arrays and objects in `text`, counted outside strings; stops
// counting once past `limit`.
int NestingDepth(const std::string& text, int limit) {
  // One pass without parsing: [{"a":"]"}] gives 2, because the bracket inside the string is
  // skipped.
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 2, the third open bracket returns 3 at once, enough for the caller to
      // refuse.
      if (++depth > deepest && (deepest = depth) > limit) return deepest;
    } else if (c == ']' || c == '}') {
      // Stray closers can take this below zero; the parser then rejects such text.
      --depth;
    }
  }
  return deepest;
}

// The reverse of FromNlohmann, also recursive by level.
nj ToNlohmann(const Json& j) {
  switch (j.type()) {
    case Json::Type::Null:
      return nullptr;
    case Json::Type::Bool:
      return j.asBool();
    case Json::Type::Int:
      return j.asInt();
    case Json::Type::Float:
      return j.asDouble();
    case Json::Type::String:
      return j.asString();
    case Json::Type::Array: {
      nj a = nj::array();
      for (const auto& e : j.asArray()) a.push_back(ToNlohmann(e));
      return a;
    }
    case Json::Type::Object: {
      nj o = nj::object();
      // Assigning by key means a repeated key keeps its first position and its last value.
      for (const auto& [k, v] : j.asObject()) o[k] = ToNlohmann(v);
      return o;
    }
  }
  return nullptr;
}
}  // namespace

std::optional<Json> Json::TryParse(const std::string& text, std::string* error) {
  // Conversion and writing recurse, so nesting is bounded before anything is built.
  if (NestingDepth(text, kMaxDepth) > kMaxDepth) {
    if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return std::nullopt;
  }
  try {
    return FromNlohmann(nj::parse(text));
  } catch (const nj::exception& e) {
    // Syntax errors end up here; a caller that passes no error string just gets nullopt.
    if (error) *error = e.what();
    return std::nullopt;
  }
}

// For callers that treat bad text as exceptional: the message TryParse would report is thrown
// instead.
Json Json::Parse(const std::string& text) {
  std::string error;
  auto j = TryParse(text, &error);
  if (!j) throw DataFileException(error);
  return *j;
}

std::string Json::Dump(int indent) const {
  // Invalid UTF-8 is written as the replacement character instead of throwing, and NaN or infinity
  // comes out as null. A negative indent puts everything on one line.
  return ToNlohmann(*this).dump(indent, ' ', false, nj::error_handler_t::replace);
}

}  // namespace ragshot::rt
