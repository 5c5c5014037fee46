#pragma once

#include <memory>
#include <type_traits>

#include "runtime/core/Object.h"

namespace ragshot::core {

// A non-owning pointer to something held through an interface. When the object behind it is a
// scene object, its life token is taken once, here, so a destroyed object reads as absent
// without touching its (possibly freed) memory.
template <class T>
class LiveHandle {
 public:
  LiveHandle() = default;
  LiveHandle(std::nullptr_t) {}
  explicit LiveHandle(T* p) : ptr_(p) {
    if constexpr (std::is_polymorphic_v<T>) {
      if (p)
        if (auto* o = dynamic_cast<const rt::Object*>(p)) token_ = o->lifeToken();
    }
  }

  // The object, or null when it is absent or its scene object was destroyed.
  T* get() const { return ptr_ && (!token_ || token_->alive) ? ptr_ : nullptr; }
  bool live() const { return get() != nullptr; }
  explicit operator bool() const { return live(); }

  // Same object as `o`: same address and, for scene objects, the same life (a new object at a
  // freed address is a different one).
  bool SameAs(const LiveHandle& o) const { return ptr_ == o.ptr_ && token_ == o.token_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<rt::LifeToken> token_;
};

}  // namespace ragshot::core
