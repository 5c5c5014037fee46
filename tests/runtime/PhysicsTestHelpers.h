/*
 * Builds small physics scenes for tests and records the contacts reported in them. MakeBox
 * assembles a box with or without a rigidbody, MakeGround lays a floor by the same route, and a
 * ContactLog added to an object turns its callbacks into counts a test can compare.
 */
#pragma once

#include <string>
#include <vector>

#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/Collision.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/physics/SphereCollider.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::test {

inline rt::GameObject* MakeBox(const std::string& name, const rt::Vector3& pos,
                               const rt::Vector3& size, bool body, int layer = 0) {
  auto* go = rt::GameObject::Create(name);
  go->SetLayer(layer);
  go->transform()->SetPosition(pos);
  go->AddComponent<rt::BoxCollider>()->SetSize(size);
  if (body) go->AddComponent<rt::Rigidbody>();
  return go;
}

inline rt::GameObject* MakeGround(int layer = 0) {
  // A centre at y = -0.5 and a height of 1 put the top face at y = 0, so heights in a test are
  // heights above the floor.
  return MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40}, false, layer);
}

// Counts the physics messages its object receives.
struct ContactLog : rt::Component {
  int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
  int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
  std::vector<rt::Collision> enters;
  std::vector<std::string> others;
  void OnTriggerEnter(rt::Collider* other) override {
    ++triggerEnter;
    // The name is stored, not the pointer, so the entry stays readable after the other object is
    // destroyed.
    others.push_back(other->gameObject()->name());
  }
  void OnTriggerStay(rt::Collider*) override { ++triggerStay; }
  void OnTriggerExit(rt::Collider*) override { ++triggerExit; }
  void OnCollisionEnter(const rt::Collision& c) override {
    ++collisionEnter;
    enters.push_back(c);
  }
  void OnCollisionStay(const rt::Collision&) override { ++collisionStay; }
  void OnCollisionExit(const rt::Collision&) override { ++collisionExit; }
};

}  // namespace ragshot::test
