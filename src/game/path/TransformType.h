#pragma once

namespace ragshot::path {

// Space of a path's points: the mover parent's local space, or the world.
enum class TransformType { Local = 0, Global = 1 };

inline const char* TransformTypeName(TransformType t) {
  return t == TransformType::Local ? "Local" : "Global";
}

}  // namespace ragshot::path
