/*
 * Turns images into draw lists and judges the result by triangle areas, vertex positions, draw
 * commands and pixel bytes rather than by a rendered picture. Tests of a single image go through
 * Draw, which fills a fresh list from that image alone; the overlay test builds a hierarchy, steps
 * the world and asks UiSystem for the list of all canvases. Expected sizes are in pixels, half the
 * canvas units passed to Box, because the fixture's screen is 540 wide against a reference of
 * 1080.
 */
#include <cmath>
#include <filesystem>

#include "UiFixture.h"
#include "runtime/render/Png.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Mask.h"
#include "runtime/ui/UiSystem.h"

namespace ragshot::test {
namespace {

using rt::Vector2;

// Half the cross product of two edges; fabs makes the winding irrelevant. `i` is the position of
// the triangle's first index, and two more must follow it.
float TriangleArea(const rt::DrawList2D& l, size_t i) {
  Vector2 a = l.vertices[l.indices[i]].pos, b = l.vertices[l.indices[i + 1]].pos,
          c = l.vertices[l.indices[i + 2]].pos;
  return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

// Overlapping triangles count twice, so the sum equals the visible area only when the mesh has no
// overlaps. Writing the bound as `i + 2 < size` keeps an empty list from wrapping around, as `size
// - 2` would.
float CoveredArea(const rt::DrawList2D& l) {
  float sum = 0;
  for (size_t i = 0; i + 2 < l.indices.size(); i += 3) sum += TriangleArea(l, i);
  return sum;
}

class UiGraphicsTest : public UiFixture {
 protected:
  // Populates straight from the image's own geometry with a white tint, so canvas order, group
  // alpha and mask clips play no part. The list starts empty on each call, which keeps areas of
  // earlier draws out of the sum.
  rt::DrawList2D Draw(rt::Image* img) {
    rt::DrawList2D list;
    rt::UiMesh mesh(list);
    img->Populate(mesh, img->rectTransform()->geometry(), rt::Color::white());
    return list;
  }
};

struct FillCase {
  rt::Image::FillMethod method;
  // An int, because its meaning depends on the method: the radial constants go with Radial360, the
  // edge constants with Horizontal and Vertical.
  int origin;
  float amount;
  float share;  // of the rectangle's area
};

TEST_F(UiGraphicsTest, FilledImagesCoverTheirShare) {
  // 200x200 units = 100x100 px at this screen.
  rt::Image* img = Box("fill", {0, 0}, {200, 200});
  img->SetType(rt::Image::Type::Filled);
  using M = rt::Image::FillMethod;
  // Radial amounts are multiples of an eighth because only there do angle and area agree on a
  // square for certain: an eighth is 45 degrees, a triangle of 50 * 50 / 2 = 1250 px, which is
  // 0.125 of 10000. At 22.5 degrees the area would be about 518, not 625.
  const FillCase cases[] = {
      {M::Radial360, rt::Image::kRadialTop, 0.125f, 0.125f},
      {M::Radial360, rt::Image::kRadialTop, 0.25f, 0.25f},
      {M::Radial360, rt::Image::kRadialBottom, 0.5f, 0.5f},
      {M::Radial360, rt::Image::kRadialLeft, 0.75f, 0.75f},
      {M::Radial360, rt::Image::kRadialRight, 1.0f, 1.0f},
      {M::Radial360, rt::Image::kRadialTop, 0.0f, 0.0f},
      {M::Horizontal, rt::Image::kLeft, 0.3f, 0.3f},
      {M::Vertical, rt::Image::kTop, 0.6f, 0.6f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + " " + std::to_string(c.amount));
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillAmount(c.amount);
    EXPECT_NEAR(CoveredArea(Draw(img)), 100 * 100 * c.share, 0.5f);
  }

  // A quarter from the top, clockwise, is the top-right quarter.
  img->SetFillMethod(M::Radial360);
  img->SetFillOrigin(rt::Image::kRadialTop);
  img->SetFillAmount(0.25f);
  // The box is centred on (270, 480) and y grows upwards, so the top-right quarter has no vertex
  // left of or below that point.
  for (auto& v : Draw(img).vertices) {
    EXPECT_GE(v.pos.x, 270 - 1e-3f);
    EXPECT_GE(v.pos.y, 480 - 1e-3f);
  }
  // Anticlockwise from the top, the same quarter lies left of the centre.
  img->SetFillClockwise(false);
  for (auto& v : Draw(img).vertices) EXPECT_LE(v.pos.x, 270 + 1e-3f);

  // From the right edge, the strip sits against the right edge.
  img->SetFillMethod(M::Horizontal);
  img->SetFillOrigin(rt::Image::kRight);
  img->SetFillAmount(0.3f);
  rt::DrawList2D l = Draw(img);
  float minX = 1e9f;
  for (auto& v : l.vertices) minX = std::min(minX, v.pos.x);
  // The right edge is at 270 + 50 = 320, and 0.3 of 100 px gives a strip 30 px wide, so it starts
  // at 290.
  EXPECT_NEAR(minX, 320 - 30, 1e-3f);
}

TEST_F(UiGraphicsTest, SlicedImagesKeepTheirCorners) {
  rt::Image* img = Box("panel", {0, 0}, {400, 200});  // 200x100 px
  img->SetSprite(rt::Sprite::RoundedRect(64, 64, 16));
  img->SetType(rt::Image::Type::Sliced);
  rt::DrawList2D l = Draw(img);
  // Three columns by three rows of quads, each two triangles with six indices.
  EXPECT_EQ(l.indices.size(), 9u * 6u);
  // The bottom-left corner quad is 16 units = 8 px wide.
  EXPECT_NEAR(l.vertices[1].pos.x - l.vertices[0].pos.x, 8, 1e-3f);
  // The nine pieces must add up to the whole 200x100 px panel; a gap would lower the sum and an
  // overlap would raise it.
  EXPECT_NEAR(CoveredArea(l), 200 * 100, 0.5f);
}

TEST_F(UiGraphicsTest, OverlayDrawsCanvasesInOrderWithGroupAlphaAndClips) {
  rt::Image* a = Box("a", {0, 0}, {100, 100});
  a->SetColor(rt::Color(1, 0, 0, 1));
  // The colour's alpha is 1, so the 0.5 found in the vertices below can only come from the group.
  a->gameObject()->AddComponent<rt::CanvasGroup>()->SetAlpha(0.5f);

  rt::GameObject* top = rt::GameObject::Create("Top");
  top->AddComponent<rt::Canvas>()->SetSortingOrder(2);
  rt::Image* view = Box("view", {0, 0}, {200, 200}, top->transform());
  view->gameObject()->AddComponent<rt::Mask>()->SetShowMaskGraphic(false);
  rt::Image* b = Box("b", {0, 0}, {50, 50}, view->transform());
  b->SetSprite(rt::Sprite::Circle(32));

  rt::DrawList2D list;
  w.Step();
  rt::UiSystem::Find()->BuildOverlay(list, 540, 960);
  // The hidden mask graphic draws nothing: a (solid) then b (circle texture, clipped).
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].texture, nullptr);
  // Nothing masks `a`, and its clip width reads -1 instead of a size.
  EXPECT_EQ(list.commands[0].clip[2], -1);
  EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.5f);
  EXPECT_EQ(list.commands[1].texture, b->sprite()->texture());
  // The view is 200 units = 100 px wide around x = 270, so its clip starts at 220 and is 100 wide.
  EXPECT_EQ(list.commands[1].clip[0], 220);
  EXPECT_EQ(list.commands[1].clip[2], 100);

  // The lower canvas on top once its order is higher.
  canvas->SetSortingOrder(3);
  // Emptied first, so that the last command can only come from the second build.
  list.Clear();
  rt::UiSystem::Find()->BuildOverlay(list, 540, 960);
  // `a` is the one visible box without a texture, so a null texture at the end means its canvas
  // was drawn last.
  EXPECT_EQ(list.commands.back().texture, nullptr);
}

TEST_F(UiGraphicsTest, SpritesFromFilesAndShapes) {
  std::string path = w.dataDir + "/icon.png";
  // Four bytes for each of 3 x 2 pixels, all opaque white until the next line changes one byte.
  std::vector<uint8_t> rgba(4 * 3 * 2, 255);
  rgba[0] = 10;  // top-left pixel's red
  ASSERT_TRUE(rt::Png::Write(path, 3, 2, rgba));
  rt::SpritePtr s = rt::Sprite::Load(path);
  ASSERT_TRUE(s->texture());
  EXPECT_EQ(s->texture()->width(), 3);
  EXPECT_EQ(s->texture()->pixels()[0], 10);
  EXPECT_TRUE(s->hasNativeSize());

  // A failed load logs once and still returns a sprite that can be asked for its size.
  rt::SpritePtr missing = rt::Sprite::Load(w.dataDir + "/nope.png");
  EXPECT_EQ(w.CountLogged("nope.png"), 1);
  EXPECT_FALSE(missing->hasNativeSize());

  // Shapes are anti-aliased: a circle is opaque in the middle, clear in the corner, and has
  // partly covered pixels along its edge.
  rt::SpritePtr c = rt::Sprite::Circle(32);
  const auto& px = c->texture()->pixels();
  // Row 16, column 16 of a 32-wide picture is pixel 528; its alpha is byte 528 * 4 + 3 = 2115.
  EXPECT_EQ(px[(16 * 32 + 16) * 4 + 3], 255);
  EXPECT_EQ(px[3], 0);
  int partial = 0;
  // Starts at 3 and steps by 4 to visit alpha bytes only.
  for (size_t i = 3; i < px.size(); i += 4) partial += px[i] > 0 && px[i] < 255 ? 1 : 0;
  EXPECT_GT(partial, 20);
  EXPECT_EQ(rt::Sprite::Circle(32), c);  // shared
  // Stored pictures and render targets alike have their top row first.
  EXPECT_EQ(c->uvMin(), Vector2(0, 1));
  auto target = std::make_shared<rt::Texture>(64, 32);
  target->gpuOnly = true;
  // y grows upwards but the first row is the top one, so the bottom-left corner takes v = 1 and
  // the top-right v = 0.
  EXPECT_EQ(rt::Sprite::FromTexture(target)->uvMin(), Vector2(0, 1));
  EXPECT_EQ(rt::Sprite::FromTexture(target)->uvMax(), Vector2(1, 0));
  // The braced list compiles only while these four functions share one signature.
  for (auto make : {&rt::Sprite::Coin, &rt::Sprite::Key, &rt::Sprite::Lock, &rt::Sprite::Arrow})
    EXPECT_EQ(make(48)->texture()->width(), 48);
}

}  // namespace
}  // namespace ragshot::test
