#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "game/core/IEvent.h"
#include "game/core/LiveHandle.h"
#include "runtime/core/Exceptions.h"

namespace ragshot::events {

// A typed listener list. Listeners whose scene object is gone stay until purged and are skipped.
template <class T>
class GameEvent : public IEvent<T> {
 public:
  using Action = std::function<void(T*)>;

  void Subscribe(T* eventObject) override {
    if (!eventObject)
      throw rt::ArgumentNullException("Value cannot be null. (Parameter 'eventObject')");
    m_Subscribes.emplace_back(eventObject);
  }

  // Removes the first occurrence only; subscribing twice needs two of these.
  void Unsubscribe(T* eventObject) override {
    if (!eventObject)
      throw rt::ArgumentNullException("Value cannot be null. (Parameter 'eventObject')");
    core::LiveHandle<T> key(eventObject);
    for (auto it = m_Subscribes.begin(); it != m_Subscribes.end(); ++it) {
      if (it->SameAs(key)) {
        m_Subscribes.erase(it);
        return;
      }
    }
  }

  // The length is read again at every step: a listener added meanwhile is called this time,
  // and removing one shifts the rest down, so the one right after it waits for the next call.
  virtual void Invoke(const Action& action) {
    if (!action) throw rt::ArgumentNullException("Value cannot be null. (Parameter 'action')");
    for (size_t index = 0; index < m_Subscribes.size(); ++index) {
      // A copy: the listener may subscribe others and move the list.
      T* entry = m_Subscribes[index].get();
      if (entry) action(entry);
    }
  }

  void UnsubscribeAll() { m_Subscribes.clear(); }

  void CleanSubscribes() {
    std::erase_if(m_Subscribes, [](const core::LiveHandle<T>& h) { return !h.live(); });
  }

  // Entries, live or not.
  size_t count() const { return m_Subscribes.size(); }

 protected:
  std::vector<core::LiveHandle<T>> m_Subscribes;
};

}  // namespace ragshot::events
