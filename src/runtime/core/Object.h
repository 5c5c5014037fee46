#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/Exceptions.h"

namespace ragshot::rt {

// Shared with every handle to an object; flips to false when the object is destroyed.
struct LifeToken {
  bool alive = true;
};

// Base of everything that lives in a scene. Handles (Ref<T>) read as absent once the object
// has been destroyed, even while its memory is still around.
class Object {
 public:
  Object() : token_(std::make_shared<LifeToken>()) {}
  Object(const Object&) : token_(std::make_shared<LifeToken>()) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { MarkDestroyed(); }

  bool IsAlive() const { return token_->alive; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
  // Objects destroyed so far: a list of handles needs sweeping only once this moved.
  static uint64_t destroyedCount() { return destroyed_.load(std::memory_order_relaxed); }

 protected:
  void MarkDestroyed() {
    if (!token_->alive) return;
    token_->alive = false;
    destroyed_.fetch_add(1, std::memory_order_relaxed);
  }

 private:
  std::shared_ptr<LifeToken> token_;
  static inline std::atomic<uint64_t> destroyed_{0};
};

// A non-owning handle that compares equal to null once its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), token_(p ? p->lifeToken() : nullptr) {}
  template <class U>
  Ref(const Ref<U>& o) : ptr_(o.get()), token_(ptr_ ? o.token() : nullptr) {}

  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* p = get();
    if (!p)
      throw MissingReferenceException("The object of type has been destroyed or was never set.");
    return p;
  }
  T& operator*() const { return *operator->(); }
  const std::shared_ptr<LifeToken>& token() const { return token_; }
  void reset() {
    ptr_ = nullptr;
    token_.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

// True when `p` is present and, if it is an engine object, not destroyed.
template <class T>
bool IsLive(const T* p) {
  if (!p) return false;
  if constexpr (std::is_polymorphic_v<T>) {
    if (auto* o = dynamic_cast<const Object*>(p)) return o->IsAlive();
  }
  return true;
}

}  // namespace ragshot::rt
