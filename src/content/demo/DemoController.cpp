/*
 * Runs the demo frame by frame. Awake binds four fields to the developer console, Update applies
 * them to the sun and the turntable and fades the materials, and the button in OnGUI flips the
 * same spin field as the console. The console is given the addresses of the fields, so OnDestroy
 * has to take the entries out again.
 */
#include "content/demo/DemoController.h"

#include <cmath>
#include <string>

#include "runtime/core/Quaternion.h"
#include "runtime/input/Input.h"
#include "runtime/render/DevConsole.h"
#include "runtime/render/GUI.h"
#include "runtime/render/Light.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/scene/Transform.h"
#include "runtime/time/Time.h"

namespace ragshot::content {

void DemoController::Awake() {
  rt::DevConsole::AddInt("Sun yaw", &sunYaw, 0, 359);
  rt::DevConsole::AddInt("Sun pitch", &sunPitch, 5, 90);
  rt::DevConsole::AddBool("Shadows", &shadows);
  rt::DevConsole::AddBool("Turntable", &spin);
  rt::DevConsole::SetVisible(true);
}

void DemoController::OnDestroy() {
  // These names must match the ones added in Awake, or an entry would outlive the field it points
  // to.
  for (const char* n : {"Sun yaw", "Sun pitch", "Shadows", "Turntable"}) rt::DevConsole::Remove(n);
  rt::DevConsole::SetVisible(false);
}

void DemoController::Update() {
  if (sun) {
    sun->transform()->SetRotation(rt::Quaternion::Euler(float(sunPitch), float(sunYaw), 0));
    sun->SetShadows(shadows ? rt::LightShadows::Soft : rt::LightShadows::None);
  }
  // Scaling by the frame time gives 30 degrees a second at any frame rate, a full turn in 12
  // seconds.
  if (spin && turntable)
    turntable->transform()->Rotate({0, 30 * rt::Time::deltaTime(), 0}, rt::Space::World);
  // Fades to gray and back every four seconds, as a downed figure does.
  float t = 0.5f - 0.5f * std::cos(float(rt::Time::time()) * rt::Mathf::PI * 0.5f);
  // At 0 seconds the cosine is 1 and t is 0; at 2 seconds it is -1 and t is 1, full gray; at 4
  // seconds t is back at 0.
  for (rt::MeshRenderer* r : fading)
    r->material()->SetColor(rt::Color::Lerp(fadeFrom, rt::Color::Hex(0x8a8a8a), t));
}

void DemoController::OnGUI() {
  const int w = rt::Input::screenWidth(), h = rt::Input::screenHeight();
  rt::GUIStyle title;
  // Whole-number arithmetic, so the multiplication must come first: a height of 1080 gives 43,
  // while 4 / 100 on its own would give 0.
  title.fontSize = h * 4 / 100;
  title.alignment = rt::TextAnchor::UpperCenter;
  title.textColor = rt::Color::white();
  rt::GUI::Label(rt::Rect(0, h * 0.86f, float(w), h * 0.06f), "ragshot", title);
  float bw = w * 0.5f, bh = h * 0.06f;
  if (rt::GUI::Button(rt::Rect((w - bw) * 0.5f, h * 0.92f, bw, bh),
                      spin ? "Stop the turntable" : "Spin the turntable"))
    spin = !spin, ++clicks;
}

}  // namespace ragshot::content
