#include "content/prefabs/BulletLook.h"

#include <algorithm>

#include "runtime/app/Runtime.h"
#include "runtime/render/Light.h"
#include "runtime/render/Material.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"

namespace ragshot::content {

namespace {
rt::MeshRenderer* Glow(rt::GameObject* go, const std::shared_ptr<rt::Mesh>& mesh,
                       const rt::Color& color) {
  auto* r = go->AddComponent<rt::MeshRenderer>(mesh, color);
  r->material()->SetUnlit(true);
  return r;
}
}  // namespace

void ShortFlash::Update() {
  age_ += rt::Time::unscaledDeltaTime();
  const float u = std::clamp(age_ / std::max(_seconds, 1e-3f), 0.0f, 1.0f);
  transform()->SetLocalScale(rt::Vector3::one() * (_startScale * (1 - 0.6f * u)));
  if (auto* r = GetComponent<rt::MeshRenderer>()) {
    rt::Color c = _color;
    c.a = 1 - u;
    r->material()->SetColor(c);
  }
  if (u >= 1) rt::Destroy(gameObject());
}

void PistolBulletLook::Start() {
  rt::GameObject* flash = rt::GameObject::Create("MuzzleFlash");
  flash->transform()->SetPosition(transform()->position());
  auto* ps = flash->AddComponent<ShortFlash>();
  Glow(flash, rt::Mesh::Sphere(), ps->_color);
  flash->transform()->SetLocalScale(rt::Vector3::one() * ps->_startScale);
  auto* light = flash->AddComponent<rt::Light>();
  light->SetType(rt::LightType::Point);
  light->SetColor(rt::Color::Hex(0xffc46b));
  light->SetIntensity(2.5f);
  light->SetRange(3);
}

void DressPistolBullet(rt::GameObject* bullet) {
  rt::Transform* t = bullet->transform();
  if (rt::Transform* slug = t->Find("Mesh")) {
    // Bigger than the collider and bright, so it reads against any wall.
    slug->SetLocalScale({0.11f, 0.16f, 0.11f});
    if (auto* r = slug->gameObject()->GetComponent<rt::MeshRenderer>()) {
      r->material()->SetColor(rt::Color::Hex(0xfff3c4));
      r->material()->SetUnlit(true);
    }
  }
  // Seen head-on from behind the player the streak is foreshortened to nothing: a glowing
  // halo around the slug keeps the bullet readable as it comes.
  rt::GameObject* halo = rt::GameObject::Create("Halo", t);
  halo->transform()->SetLocalScale(rt::Vector3::one() * 0.42f);
  Glow(halo, rt::Mesh::Sphere(), rt::Color(1.0f, 0.55f, 0.2f, 0.42f));
  // The bullet looks back at its shooter: the streak trails along +z.
  rt::GameObject* tracer = rt::GameObject::Create("Tracer", t);
  // It covers about four units a frame: a streak that long shows where it came from.
  tracer->transform()->SetLocalPosition({0, 0, 2.0f});
  tracer->transform()->SetLocalScale({0.06f, 0.06f, 4.0f});
  Glow(tracer, rt::Mesh::Box(), rt::Color(1.0f, 0.72f, 0.3f, 0.55f));
  rt::GameObject* core = rt::GameObject::Create("TracerCore", t);
  core->transform()->SetLocalPosition({0, 0, 1.0f});
  core->transform()->SetLocalScale({0.03f, 0.03f, 2.0f});
  Glow(core, rt::Mesh::Box(), rt::Color(1.0f, 0.95f, 0.75f, 0.9f));
  bullet->AddComponent<PistolBulletLook>();
}

}  // namespace ragshot::content
