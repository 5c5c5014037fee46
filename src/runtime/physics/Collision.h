#pragma once

#include <vector>

#include "runtime/core/Vector3.h"

namespace ragshot::rt {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// One point of a contact, as the receiving object sees it.
struct ContactPoint {
  Vector3 point;
  // Points from the other collider toward the receiving one (for a ball landing on the
  // ground, the ball's normal points up, the ground's down).
  Vector3 normal;
  float separation = 0;  // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What OnCollisionEnter/Stay/Exit receive. Every member describes the OTHER side: its collider,
// its rigid body (null for a static collider), and the object/transform of that body (of the
// collider when it has no body). Exit events carry no contacts.
struct Collision {
  std::vector<ContactPoint> contacts;
  // Velocity of the other body relative to the receiver (other minus this).
  Vector3 relativeVelocity;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace ragshot::rt
