#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/core/Object.h"

namespace ragshot::rt {

// A multicast callback. Subscribers are called in subscription order; one subscribed with an
// owner is skipped once the owner is destroyed. Subscribing or unsubscribing while the event
// runs is safe: new subscribers wait for the next call.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  int Subscribe(Handler h) { return Add(std::move(h), nullptr); }
  int Subscribe(const Object* owner, Handler h) {
    return Add(std::move(h), owner ? owner->lifeToken() : nullptr);
  }
  void Unsubscribe(int id) {
    for (auto& e : entries_)
      if (e.id == id) e.removed = true;
    if (depth_ == 0) Compact();
  }
  void Clear() {
    for (auto& e : entries_) e.removed = true;
    if (depth_ == 0) Compact();
  }
  bool empty() const {
    for (auto& e : entries_)
      if (!e.removed) return false;
    return true;
  }

  void Invoke(Args... args) {
    // A throwing handler must not leave the event thinking it is still running.
    struct Depth {
      Event* ev;
      explicit Depth(Event* e) : ev(e) { ++ev->depth_; }
      ~Depth() {
        if (--ev->depth_ == 0) ev->Compact();
      }
    } depth(this);
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
      Entry& e = entries_[i];
      if (e.removed) continue;
      if (e.owned && !(e.owner && e.owner->alive)) continue;
      // Called in place: a deque keeps it where it is while handlers subscribe, and removal
      // waits until no call runs.
      e.handler(args...);
    }
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Entry {
    int id;
    Handler handler;
    std::shared_ptr<LifeToken> owner;
    bool owned;
    bool removed = false;
  };
  int Add(Handler h, std::shared_ptr<LifeToken> owner) {
    bool owned = owner != nullptr;
    entries_.push_back(Entry{nextId_, std::move(h), std::move(owner), owned});
    return nextId_++;
  }
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) {
      return e.removed || (e.owned && !(e.owner && e.owner->alive));
    });
  }
  std::deque<Entry> entries_;
  int nextId_ = 1;
  int depth_ = 0;
};

}  // namespace ragshot::rt
