#include "game/character/Character.h"

#include <cmath>

#include "game/character/CharacterAudio.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/time/Time.h"

namespace ragshot::character {

namespace {

float Grayscale(float r, float g, float b) { return 0.299f * r + 0.587f * g + 0.114f * b; }

}  // namespace

rt::Rigidbody* Character::_rigidbody() const {
  return _rigidbodies.empty() ? nullptr : _rigidbodies.front().get();
}

void Character::MakeRagdoll(const rt::Vector3& velocity, float velocityCoef) {
  if (isRB) return;
  const rt::Vector3 push = velocity * velocityCoef * rt::Time::timeScale();
  for (const rt::Ref<rt::Rigidbody>& ref : _rigidbodies) {
    rt::Rigidbody* rb = ref.get();
    if (!rb) continue;
    rb->SetUseGravity(true);
    rb->SetIsKinematic(false);
    rb->SetInterpolation(rt::RigidbodyInterpolation::Interpolate);
    // What a body carried while it followed its animated transform is not part of the push:
    // the push already holds the figure's own speed.
    rb->SetVelocity(rt::Vector3::zero());
    rb->SetAngularVelocity(rt::Vector3::zero());
    rb->AddForce(push, rt::ForceMode::VelocityChange);
  }
  isRB = true;
  if (CharacterAudio* audio = _audio.get()) audio->PlayDeathSound();
  StartRoutine(MakeGray());
}

rt::Routine Character::MakeGray() {
  co_await rt::WaitForSeconds(2);
  if (!_isMakableGray) co_await rt::NextFrame();
  while (true) {
    co_await rt::WaitForEndOfFrame();
    rt::MeshRenderer* main = _meshRenderer.get();
    if (!main) co_return;
    const float t = _gradientSpeed * rt::Time::deltaTime();
    main->material()->SetColor(rt::Color::Lerp(main->material()->color(), _grayColor, t));
    for (const rt::Ref<rt::MeshRenderer>& ref : _otherMeshRenderers)
      if (rt::MeshRenderer* r = ref.get())
        r->material()->SetColor(rt::Color::Lerp(r->material()->color(), _grayColor, t));
    // Channel differences of opposite sign would cancel out in a signed grayscale and stop a
    // colour of the gray's brightness at once, so the distance is taken per channel.
    const rt::Color c = main->material()->color();
    const float left = Grayscale(std::fabs(c.r - _grayColor.r), std::fabs(c.g - _grayColor.g),
                                 std::fabs(c.b - _grayColor.b));
    if (left <= 0.001f) {
      isGray_ = true;
      co_return;
    }
  }
}

}  // namespace ragshot::character
