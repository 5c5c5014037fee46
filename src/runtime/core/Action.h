#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "runtime/core/Object.h"

namespace ragshot::rt {

// A callback without arguments that can be compared with another bound to the same object and
// method (so a caller can take back exactly the callback it handed over). One bound to an
// engine object does nothing once that object is destroyed.
class Action {
 public:
  Action() = default;
  Action(std::nullptr_t) {}
  // An anonymous callback: equal only to copies of itself.
  static Action From(std::function<void()> fn) {
    Action a;
    a.fn_ = std::make_shared<std::function<void()>>(std::move(fn));
    return a;
  }
  template <class C>
  static Action Bind(C* target, void (C::*method)()) {
    Action a;
    a.target_ = target;
    static_assert(sizeof(method) <= sizeof(a.method_));
    std::memcpy(a.method_.data(), &method, sizeof(method));
    a.fn_ = std::make_shared<std::function<void()>>([target, method] { (target->*method)(); });
    if constexpr (std::is_base_of_v<Object, C>) a.token_ = target->lifeToken();
    return a;
  }

  explicit operator bool() const { return fn_ != nullptr; }
  void operator()() const {
    if (!fn_) return;
    if (token_ && !token_->alive) return;
    (*fn_)();
  }
  bool operator==(const Action& o) const {
    if (!fn_ || !o.fn_) return !fn_ && !o.fn_;
    if (target_ || o.target_) return target_ == o.target_ && method_ == o.method_;
    return fn_ == o.fn_;
  }

 private:
  std::shared_ptr<std::function<void()>> fn_;
  const void* target_ = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> method_{};
  std::shared_ptr<LifeToken> token_;
};

}  // namespace ragshot::rt
