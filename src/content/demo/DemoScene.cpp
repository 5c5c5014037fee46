/*
 * Builds the demo scene in code: sky, fog and frame settings first, then the camera, the sun, the
 * ground, a figure on a turntable, a second figure that fades, and some props. Part makes one
 * coloured mesh object, and Figure joins six of them under a root. The controller is created near
 * the end because it is handed the sun, the turntable and the renderers made before it. Register
 * ties Build to the scene's name and builds nothing itself.
 */
#include "content/demo/DemoScene.h"

#include "content/demo/DemoController.h"
#include "content/demo/DemoSound.h"
#include "content/demo/DemoUi.h"
#include "runtime/app/Runtime.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Light.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/RenderSettings.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Transform.h"
#include "runtime/time/Time.h"

namespace ragshot::content {

namespace {
using rt::Color;
using rt::GameObject;
using rt::Mesh;
using rt::MeshRenderer;
using rt::Quaternion;
using rt::Vector3;

// Position, scale and rotation are local, so they count from the parent when there is one. The
// props pass a null parent and give their places in the scene directly.
GameObject* Part(const char* name, rt::Transform* parent, rt::MeshPtr mesh, const Color& color,
                 const Vector3& pos, const Vector3& scale = Vector3::one(),
                 const Vector3& euler = Vector3::zero()) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(pos);
  go->transform()->SetLocalScale(scale);
  go->transform()->SetLocalRotation(Quaternion::Euler(euler));
  auto* r = go->AddComponent<MeshRenderer>(std::move(mesh), color);
  r->material()->SetSmoothness(0.25f);
  return go;
}

// A standing figure of capsules and spheres, 1.8 high, feet at its origin.
GameObject* Figure(const char* name, const Vector3& at, float yaw, const Color& body,
                   std::vector<MeshRenderer*>* parts = nullptr) {
  GameObject* root = GameObject::Create(name);
  root->transform()->SetPosition(at);
  root->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
  rt::Transform* t = root->transform();
  const Color skin = Color::Hex(0xf2c9a0), legs = Color::Hex(0x34495e);
  // Heights count from the root at the feet. A leg 0.82 long and centred at 0.41 reaches from 0 to
  // 0.82, and a torso 0.7 long centred at 1.15 spans 0.8 to 1.5.
  std::vector<GameObject*> made = {
      Part("Torso", t, Mesh::Capsule(0.2f, 0.7f), body, {0, 1.15f, 0}),
      Part("Head", t, Mesh::Sphere(), skin, {0, 1.68f, 0}, Vector3::one() * 0.3f),
      Part("ArmL", t, Mesh::Capsule(0.07f, 0.62f), body, {-0.3f, 1.2f, 0}, Vector3::one(),
           {0, 0, -12}),
      Part("ArmR", t, Mesh::Capsule(0.07f, 0.62f), body, {0.3f, 1.2f, 0}, Vector3::one(),
           {0, 0, 12}),
      Part("LegL", t, Mesh::Capsule(0.09f, 0.82f), legs, {-0.11f, 0.41f, 0}),
      Part("LegR", t, Mesh::Capsule(0.09f, 0.82f), legs, {0.11f, 0.41f, 0}),
  };
  // Collects the parts in the body colour, the torso and both arms. The head and legs are left out
  // by name, so renaming a part can change what the caller gets.
  if (parts)
    for (GameObject* g : made)
      if (g->name() != "Head" && g->name().rfind("Leg", 0) != 0)
        parts->push_back(g->GetComponent<MeshRenderer>());
  return root;
}
}  // namespace

void DemoScene::Register(rt::Runtime& runtime) { runtime.RegisterScene(kName, &DemoScene::Build); }

void DemoScene::Build(rt::Scene&) {
  using RS = rt::RenderSettings;
  RS::SetSkyColor(Color::Hex(0x3f86d9));
  RS::SetSkyHorizonColor(Color::Hex(0xd4e8f5));
  RS::SetSkyGroundColor(Color::Hex(0xc9c2b4));
  RS::SetAmbientSkyColor(Color::Hex(0x9fbbe0));
  RS::SetAmbientEquatorColor(Color::Hex(0xa8aeb4));
  RS::SetAmbientGroundColor(Color::Hex(0x6e6457));
  RS::SetAmbientIntensity(0.8f);
  RS::SetFog(true);
  RS::SetFogColor(Color::Hex(0xd4e8f5));
  RS::SetFogDistances(22, 80);
  // Matches the start of the fog at 22, so shadows end where the fog begins.
  RS::SetShadowDistance(22);
  rt::Time::SetVSyncCount(0);
  rt::Time::SetTargetFrameRate(60);
  rt::Time::SetScreenNeverSleeps(true);

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 3.6f, -8.5f});
  cam->transform()->LookAt(Vector3(0, 1.5f, 1.0f));
  auto* camera = cam->AddComponent<rt::Camera>();
  camera->SetFieldOfView(50);

  GameObject* sunGo = GameObject::Create("Sun");
  // The same pitch of 42 and yaw of 30 are the controller's starting values; keep them equal, or
  // the sun will jump at the controller's first update.
  sunGo->transform()->SetRotation(Quaternion::Euler(42, 30, 0));
  auto* sun = sunGo->AddComponent<rt::Light>();
  sun->SetIntensity(1.3f);
  sun->SetColor(Color::Hex(0xfff1dc));
  sun->SetShadows(rt::LightShadows::Soft);
  sun->SetShadowStrength(0.85f);

  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetLocalScale({6, 1, 6});
  auto* gr = ground->AddComponent<MeshRenderer>(Mesh::Plane(), Color::Hex(0x9cc46b));
  gr->material()->SetSmoothness(0.05f);

  GameObject* table = GameObject::Create("Turntable");
  // The disc is centred at 0.05 and reaches 0.05 up and down, so it lies on the ground with its
  // top at 0.1, the height at which the figure below is placed.
  Part("Base", table->transform(), Mesh::Cylinder(), Color::Hex(0xe8e2d6), {0, 0.05f, 0},
       {3.2f, 0.05f, 3.2f});
  GameObject* hero = Figure("Figure", {0, 0.1f, 0}, 200, Color::Hex(0xff8a2a));
  // As a child of the table, the figure turns with it when the controller rotates the table.
  hero->transform()->SetParent(table->transform(), true);

  std::vector<MeshRenderer*> fading;
  // The body colour equals the controller's default fadeFrom, so the fade starts from the colour
  // the figure is built with. Change both together. The figure on the turntable passes no list and
  // so does not fade.
  Figure("Enemy", {2.6f, 0, 2.4f}, 150, Color::Hex(0xd94a3a), &fading);

  struct Crate {
    Vector3 pos, size;
    float yaw;
    unsigned color;
  };
  // A crate's centre sits half its height above what carries it. The first is 1 high at 0.5 and
  // stands on the ground; the second is 0.8 high at 1.4, so its underside rests at 1.0 on top of
  // the first.
  const Crate crates[] = {
      {{-2.6f, 0.5f, 1.6f}, {1, 1, 1}, 20, 0xc8934f},
      {{-2.3f, 1.4f, 1.7f}, {0.8f, 0.8f, 0.8f}, 35, 0xd9a55e},
      {{-3.6f, 0.4f, 0.4f}, {0.8f, 0.8f, 0.8f}, -10, 0xb98346},
      {{1.8f, 0.35f, -1.6f}, {0.7f, 0.7f, 0.7f}, 45, 0x5fa8d3},
      {{3.8f, 0.75f, 5.5f}, {1.5f, 1.5f, 1.5f}, 10, 0xc8934f},
      {{-1.2f, 0.3f, 4.6f}, {2.4f, 0.6f, 0.6f}, 0, 0x8e6b4a},
  };
  for (const Crate& c : crates) {
    GameObject* g =
        Part("Crate", nullptr, Mesh::Box(), Color::Hex(c.color), c.pos, c.size, {0, c.yaw, 0});
    // Replaces the smoothness of 0.25 that Part has just set.
    g->GetComponent<MeshRenderer>()->material()->SetSmoothness(0.1f);
  }
  Part("Ball", nullptr, Mesh::Sphere(), Color::Hex(0xf4d35e), {1.4f, 0.35f, 1.2f},
       Vector3::one() * 0.7f);
  Part("Barrel", nullptr, Mesh::Cylinder(), Color::Hex(0x4f9d69), {-1.7f, 0.5f, -1.2f},
       {0.7f, 0.5f, 0.7f});

  GameObject* director = GameObject::Create("Demo");
  auto* ctl = director->AddComponent<DemoController>();
  // These are set after the component is added, which works because Awake uses none of them. The
  // list holds plain pointers to renderers that belong to the figure's parts, so those parts must
  // stay alive while the controller updates.
  ctl->fading = fading;
  ctl->sun = sun;
  ctl->turntable = table->transform();
  DemoSound::Attach(director, ctl);
  demo::BuildDemoUi();
}

}  // namespace ragshot::content
