#pragma once

#include "runtime/core/Color.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class GameObject;
class MeshRenderer;
}  // namespace ragshot::rt

namespace ragshot::content {

// A burst of light that shrinks and fades over a few frames of real time, then goes (muzzle
// flashes). It stays where it was made, whatever its owner does.
class ShortFlash : public rt::Clonable<ShortFlash> {
 public:
  void Update() override;

  float _seconds = 0.15f;
  float _startScale = 0.5f;
  rt::Color _color = rt::Color::Hex(0xfff1b8);

 private:
  float age_ = 0;
};

// Makes an enemy's pistol bullet readable from the player's seat: a glowing slug, a tracer
// streak behind it, and a flash at the muzzle when it leaves. Only looks: the bullet's collider
// and flight are left as they are.
class PistolBulletLook : public rt::Clonable<PistolBulletLook> {
 public:
  void Start() override;  // the muzzle flash, where the bullet starts
};

// Dresses the bullet template `bullet` (its "Mesh" child is the slug).
void DressPistolBullet(rt::GameObject* bullet);

}  // namespace ragshot::content
