/*
 * Lets code add and remove listeners of type T through an interface.
 */
#pragma once

namespace ragshot::events {

template <class T>
class IEvent {
 public:
  virtual ~IEvent() = default;
  virtual void Subscribe(T* handler) = 0;
  virtual void Unsubscribe(T* handler) = 0;
};

}  // namespace ragshot::events
