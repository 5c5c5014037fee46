#include <cmath>

#include "UiFixture.h"

namespace ragshot::test {
namespace {

using rt::Vector2;

struct AnchorCase {
  int screenW, screenH;
  Vector2 anchorMin, anchorMax, pivot, pos, size;
  // Expected screen corners (pixels): bottom-left and top-right.
  Vector2 min, max;
};

class UiRectTransformTest : public UiFixture {};

TEST_F(UiRectTransformTest, AnchorsPlaceRectanglesOnScreenAtBothResolutions) {
  const AnchorCase cases[] = {
      // Top-right corner, 20 / 40 units in from the edges.
      {540, 960, {1, 1}, {1, 1}, {1, 1}, {-20, -40}, {200, 100}, {430, 890}, {530, 940}},
      {1080, 1920, {1, 1}, {1, 1}, {1, 1}, {-20, -40}, {200, 100}, {860, 1780}, {1060, 1880}},
      // Centred with an offset.
      {540,
       960,
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, -200},
       {300, 80},
       {245, 360},
       {395, 400}},
      // Stretched across the bottom, 50 units in from each side, 120 high.
      {540, 960, {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-100, 120}, {25, 15}, {515, 75}},
      {1080, 1920, {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-100, 120}, {50, 30}, {1030, 150}},
      // Filling the screen.
      {1080, 1920, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH));
    rt::Input::SetScreenSize(c.screenW, c.screenH);
    auto* r = Rect("r", c.anchorMin, c.anchorMax, c.pos, c.size);
    r->SetPivot(c.pivot);
    auto corners = r->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, c.min.x, 1e-3f);
    EXPECT_NEAR(corners[0].y, c.min.y, 1e-3f);
    EXPECT_NEAR(corners[2].x, c.max.x, 1e-3f);
    EXPECT_NEAR(corners[2].y, c.max.y, 1e-3f);
    rt::DestroyImmediate(r->gameObject());
  }
}

TEST_F(UiRectTransformTest, ScalerBlendsWidthAndHeightMatch) {
  rt::Input::SetScreenSize(540, 1200);  // taller than 9:16
  canvas->SetMatchWidthOrHeight(0);
  EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-5f);
  canvas->SetMatchWidthOrHeight(1);
  EXPECT_NEAR(canvas->scaleFactor(), 0.625f, 1e-5f);
  canvas->SetMatchWidthOrHeight(0.5f);
  EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(0.5f * 0.625f), 1e-5f);
  // The canvas keeps covering the screen: 1200 px at 0.5 per unit is 2400 units high.
  canvas->SetMatchWidthOrHeight(0);
  auto* r = Rect("full", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  EXPECT_NEAR(r->rect().width, 1080, 1e-3f);
  EXPECT_NEAR(r->rect().height, 2400, 1e-3f);
}

TEST_F(UiRectTransformTest, NestedRectanglesScaleAndFollowTheirTransform) {
  auto* panel = Rect("panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto* child = Rect("child", {0, 0}, {0, 0}, {50, 50}, {100, 100}, panel->transform());
  auto c = child->GetWorldCorners();
  EXPECT_NEAR(c[0].x, 270 - 100 + 0, 1e-3f);  // panel's left edge is at -200 units
  EXPECT_NEAR(c[2].x, 270 - 100 + 50, 1e-3f);

  // The Transform reads in screen pixels and moving it moves the rectangle.
  rt::Vector3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 270 - 100 + 25, 1e-3f);
  EXPECT_NEAR(p.y, 480 - 100 + 25, 1e-3f);
  child->transform()->SetLocalPosition({150, 50, 0});
  EXPECT_NEAR(child->anchoredPosition().x, 350, 1e-3f);  // 200 (half the panel) + 150
  EXPECT_NEAR(child->GetWorldCorners()[0].x, 270 + 75 - 25, 1e-3f);

  // Scale on the parent scales the child about the parent's pivot.
  panel->transform()->SetLocalScale({2, 2, 1});
  auto s = child->GetWorldCorners();
  EXPECT_NEAR(s[2].x - s[0].x, 100, 1e-3f);  // 100 units * 0.5 px * 2
}

TEST_F(UiRectTransformTest, SetSizeWithCurrentAnchorsKeepsAnchors) {
  auto* r = Rect("bar", {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 50});
  r->SetSizeWithCurrentAnchors(rt::RectTransform::Axis::Horizontal, 300);
  EXPECT_NEAR(r->sizeDelta().x, 300 - 1080, 1e-3f);
  EXPECT_NEAR(r->rect().width, 300, 1e-3f);
  EXPECT_EQ(r->anchorMin(), Vector2(0, 0.5f));
  r->SetSizeWithCurrentAnchors(rt::RectTransform::Axis::Vertical, 70);
  EXPECT_NEAR(r->rect().height, 70, 1e-3f);
}

}  // namespace
}  // namespace ragshot::test
