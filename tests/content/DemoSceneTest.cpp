/*
 * Renders the demo scene into an offscreen window and judges it by the colours of single pixels.
 * SetUp builds the world, window, render system and scene in that order; Shoot steps and copies
 * the frame into px, which At and LabelWidth then read. Expected places come from the scene
 * itself, by projecting the torso and asking the button for its corners. The test compares the
 * button before and after a simulated tap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/demo/DemoScene.h"
#include "runtime/app/Runtime.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/render/RenderSettings.h"
#include "runtime/render/RenderSystem.h"
#include "runtime/render/Window.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Transform.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using rt::Color;
using rt::Vector2;
using rt::Vector3;

// The demo scene drawn offscreen, as --demo --screenshot draws it. Set RAGSHOT_SHOTS_DIR to
// keep the pictures.
class DemoSceneShots : public ::testing::Test {
 protected:
  // Held by pointer so that SetUp can set the environment first and TearDown can destroy the world
  // before the settings are reset.
  std::unique_ptr<test::TestWorld> w;
  // Borrowed: the runtime owns the system.
  rt::RenderSystem* rs = nullptr;
  // The last frame read by Shoot, four bytes per pixel with the top row first. At is valid only
  // after a Shoot.
  std::vector<uint8_t> px;
  int width = 0, height = 0;

  void SetUp() override {
    // SDL reads this when its video starts, so it has to be set before the window is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    w = std::make_unique<test::TestWorld>();
    rt::WindowOptions o;
    o.offscreen = true;
    auto win = rt::Window::Create(o);
    // A skip leaves rs null, but the test body does not run then. TearDown still does.
    if (!win) GTEST_SKIP() << "no GL context can be created here";
    rt::Input::SetScreenSize(o.width, o.height);
    rs = w->runtime->AddSystem(std::make_unique<rt::RenderSystem>(std::move(win)),
                               rt::SystemOrder::kRender);
    content::DemoScene::Register(*w->runtime);
    w->runtime->LoadSceneNow(content::DemoScene::kName);
  }
  // The scene sets the sky, fog and shadows globally; later tests start from the defaults.
  void TearDown() override {
    // The world goes first, so nothing it does while shutting down can alter the settings after
    // their reset.
    w.reset();
    rt::RenderSettings::Reset();
  }

  void Shoot(const std::string& name) {
    w->Step(2);
    ASSERT_TRUE(rs->ReadPixels(px, width, height));
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);
    if (const char* dir = std::getenv("RAGSHOT_SHOTS_DIR")) {
      // The request is served while a frame is drawn, hence the extra step.
      rs->RequestScreenshot(std::string(dir) + "/demo-" + name + ".png");
      w->Step();
    }
  }
  // Pixel at a screen point (bottom-left origin), as RGB.
  Color At(Vector2 p) const {
    int x = std::clamp(static_cast<int>(p.x), 0, width - 1);
    // Flips the row: at a height of 960, y = 0 reads row 959 and y = 956 reads row 3. Clamping
    // keeps y = 960, which would give row -1, inside the picture.
    int y = std::clamp(height - 1 - static_cast<int>(p.y), 0, height - 1);
    const uint8_t* c = &px[(static_cast<size_t>(y) * width + x) * 4];
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f};
  }
  // A channel passes from byte value 217 upwards, which leaves room for slightly darkened edges.
  static bool IsWhite(const Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }
  // How wide the white label runs across the middle band of a rectangle, in pixels.
  int LabelWidth(Vector2 min, Vector2 max) const {
    // The bounds start crossed, so a rectangle without white gives 0. White at x = 100 and x = 180
    // gives 81, gaps between letters included.
    int x0 = width, x1 = -1;
    // Only the middle 40 percent of the height is scanned, and two pixels are left out at each
    // side to avoid the edges.
    for (int y = int(min.y + (max.y - min.y) * 0.3f); y < int(min.y + (max.y - min.y) * 0.7f); ++y)
      for (int x = int(min.x) + 2; x < int(max.x) - 2; ++x)
        if (IsWhite(At({float(x), float(y)}))) x0 = std::min(x0, x), x1 = std::max(x1, x);
    return x1 < x0 ? 0 : x1 - x0 + 1;
  }
};

TEST_F(DemoSceneShots, SkyFigureAndButtonDrawWhereTheSceneSaysAndTheButtonAnswersATap) {
  w->Step(10);
  Shoot("start");

  // Top right, clear of the developer console: the upper sky, between horizon and zenith.
  Color top = At({width - 20.0f, height - 4.0f});
  Color zenith = rt::RenderSettings::skyColor(), horizon = rt::RenderSettings::skyHorizonColor();
  EXPECT_GT(top.b, top.r + 0.2f) << "the sky is blue up there";
  // The 0.03 margin is about 8 steps of a byte.
  EXPECT_GE(top.r, zenith.r - 0.03f);
  EXPECT_LE(top.r, horizon.r + 0.03f);
  EXPECT_GE(top.g, zenith.g - 0.03f);
  EXPECT_LE(top.g, horizon.g + 0.03f);

  // The hero's orange where the main camera projects its torso.
  rt::Camera* cam = rt::Camera::main();
  ASSERT_NE(cam, nullptr);
  rt::GameObject* figure = rt::GameObject::Find("Figure");
  ASSERT_NE(figure, nullptr);
  rt::Transform* torso = figure->transform()->Find("Torso");
  ASSERT_NE(torso, nullptr);
  // x and y come out in pixels, and z is the depth, which must be positive for the point to be in
  // view.
  Vector3 s = cam->WorldToScreenPoint(torso->position());
  ASSERT_GT(s.z, 0) << "in front of the camera";
  Color body = At({s.x, s.y});
  EXPECT_GT(body.r, 0.5f) << body.r << " " << body.g << " " << body.b;
  EXPECT_GT(body.r, body.g + 0.2f);
  EXPECT_GT(body.g, body.b);

  // The button's orange face beside its white label, inside its rectangle on screen.
  auto* button = rt::FindObjectOfType<rt::Button>();
  ASSERT_NE(button, nullptr);
  auto corners = button->GetComponent<rt::RectTransform>()->GetWorldCorners();
  // Corners 0 and 2 are opposite, bottom left and top right, and are used directly as screen
  // pixels.
  Vector2 min(corners[0].x, corners[0].y), max(corners[2].x, corners[2].y);
  ASSERT_GT(max.x - min.x, 40);
  ASSERT_GT(max.y - min.y, 20);
  ASSERT_GE(min.x, 0);
  ASSERT_LE(max.x, width);
  ASSERT_GE(min.y, 0);
  ASSERT_LE(max.y, height);
  // Seven percent in from the left edge is 14 pixels on a button 200 wide, which misses the
  // centred label.
  const Vector2 face(min.x + (max.x - min.x) * 0.07f, (min.y + max.y) * 0.5f);
  Color before = At(face);
  EXPECT_GT(before.r, 0.8f) << before.r << " " << before.g << " " << before.b;
  EXPECT_GT(before.r, before.b + 0.4f) << "orange";
  // Measured before the tap, since the next Shoot overwrites px.
  const int labelBefore = LabelWidth(min, max);
  EXPECT_GT(labelBefore, 20) << "\"Tap me\" shows on the face";

  auto* label = button->GetComponentInChildren<rt::Text>();
  ASSERT_NE(label, nullptr);
  w->input->Tap((min + max) * 0.5f);
  w->Step(3);
  // The text is checked before new pixels are read, so a tap that did not register is told apart
  // from a drawing fault.
  ASSERT_EQ(label->text(), "Tapped 1 time");
  Shoot("tapped");
  Color after = At(face);
  EXPECT_GT(after.b, 0.8f) << after.r << " " << after.g << " " << after.b;
  EXPECT_GT(after.b, after.r + 0.4f) << "blue after one tap";
  // The new label has 13 characters against 6, so half as wide again is a modest demand: 40 pixels
  // before means more than 60 after.
  EXPECT_GT(LabelWidth(min, max), labelBefore * 3 / 2) << "the longer label shows";
}

}  // namespace
}  // namespace ragshot
