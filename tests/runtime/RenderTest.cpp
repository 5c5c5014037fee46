#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "runtime/render/Camera.h"
#include "runtime/render/DrawList2D.h"
#include "runtime/render/Light.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/RenderSettings.h"
#include "runtime/render/RenderSystem.h"
#include "runtime/render/Window.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Transform.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using rt::Color;
using rt::GameObject;
using rt::Mesh;
using rt::MeshRenderer;
using rt::Vector3;

TEST(RenderMesh, BuiltInShapesFaceOutwardAndHaveTheirUsualSizes) {
  struct Case {
    const char* name;
    rt::MeshPtr mesh;
    Vector3 size;
  };
  const Case cases[] = {
      {"box", Mesh::Box(), {1, 1, 1}},
      {"sphere", Mesh::Sphere(), {1, 1, 1}},
      {"capsule", Mesh::Capsule(), {1, 2, 1}},
      {"cylinder", Mesh::Cylinder(), {1, 2, 1}},
      {"limb", Mesh::Capsule(0.1f, 0.8f), {0.2f, 0.8f, 0.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& v = c.mesh->vertices();
    const auto& ix = c.mesh->indices();
    // The loop below reads three indices at a time, so a count that is no multiple of three would
    // run past the end.
    ASSERT_EQ(ix.size() % 3, 0u);
    Vector3 size = c.mesh->bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-3f);
    EXPECT_NEAR(size.y, c.size.y, 1e-3f);
    EXPECT_NEAR(size.z, c.size.z, 1e-3f);
    // Closed convex shapes around the origin: every face's winding normal points away from it,
    // which is what back-face culling keeps.
    int inward = 0;
    for (size_t t = 0; t < ix.size(); t += 3) {
      Vector3 a = v[ix[t]].position, b = v[ix[t + 1]].position, d = v[ix[t + 2]].position;
      Vector3 n = Vector3::Cross(b - a, d - a);
      if (n.sqrMagnitude() < 1e-12f) continue;  // pole slivers
      // The triangle's centroid serves as the outward direction, since the shape surrounds the
      // origin. A dot product of zero, a face seen edge-on from the origin, counts as wrong too.
      if (Vector3::Dot(n, (a + b + d) / 3.0f) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0);
  }
  // Compares the mesh pointers, not the geometry: two calls with equal arguments must return the
  // same mesh.
  EXPECT_EQ(Mesh::Capsule(0.1f, 0.8f), Mesh::Capsule(0.1f, 0.8f)) << "shared, so they batch";
}

TEST(RenderMesh, RoundShapesHaveCoarserStandInsForSmallSizesOnScreen) {
  const rt::MeshPtr shapes[] = {Mesh::Sphere(), Mesh::Cylinder(), Mesh::Capsule(0.07f, 0.42f)};
  for (const auto& m : shapes) {
    ASSERT_FALSE(m->lods().empty());
    EXPECT_EQ(m->ForScreenRadius(1000), m.get()) << "large on screen: full detail";
    // Shrinking on screen never adds triangles, and ends on the coarsest stand-in.
    size_t last = m->indices().size();
    for (float px : {200.0f, 60.0f, 30.0f, 15.0f, 8.0f, 4.0f, 1.0f}) {
      const Mesh* lod = m->ForScreenRadius(px);
      ASSERT_NE(lod, nullptr);
      EXPECT_LE(lod->indices().size(), last) << px << " px";
      last = lod->indices().size();
      Vector3 a = lod->bounds().size(), b = m->bounds().size();
      EXPECT_NEAR(a.y, b.y, 1e-3f) << "a stand-in keeps the shape's height";
      EXPECT_LE(a.x, b.x + 1e-3f);
    }
    EXPECT_EQ(m->ForScreenRadius(0.5f), m->lods().back().mesh.get());
    // Here last holds the count from the 1 px step, so the coarsest mesh must have less than half
    // of the full mesh's triangles.
    EXPECT_LT(last, m->indices().size() / 2);
  }
  // Pole rows of a grid would make triangles of no area: none are kept.
  for (const auto& m : {Mesh::Sphere(), Mesh::Capsule(), Mesh::Capsule()->lods().back().mesh}) {
    const auto& v = m->vertices();
    const auto& ix = m->indices();
    for (size_t t = 0; t < ix.size(); t += 3) {
      Vector3 n = Vector3::Cross(v[ix[t + 1]].position - v[ix[t]].position,
                                 v[ix[t + 2]].position - v[ix[t]].position);
      // The cross product's length is twice the triangle's area, so a value above zero rules out
      // repeated or collinear corners.
      ASSERT_GT(n.sqrMagnitude(), 0.0f) << "triangle " << t / 3;
    }
  }
}

TEST(RenderMesh, RendererMaterialIsItsOwnAndBoundsFollowTheTransform) {
  test::TestWorld w;
  auto shared = std::make_shared<rt::Material>(Color::red());
  auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>(Mesh::Box());
  auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>(Mesh::Box());
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  // material() must hand the renderer a material of its own before the colour changes. If it
  // returned the shared one, b and the shared material would turn gray as well.
  a->material()->SetColor(Color::gray());
  EXPECT_EQ(shared->color(), Color::red()) << "changing one renderer leaves the shared one";
  EXPECT_EQ(b->sharedMaterial()->color(), Color::red());
  a->transform()->SetPosition({1, 2, 3});
  a->transform()->SetLocalScale({2, 4, 1});
  a->transform()->SetRotation(rt::Quaternion::Euler(0, 90, 0));
  // The unit box scaled by (2, 4, 1) measures 2 along x and 1 along z. The quarter turn about y
  // swaps these two, so the world bounds are 1 x 4 x 2 around the object's position.
  rt::Bounds bb = a->bounds();
  EXPECT_NEAR(bb.center.y, 2, 1e-4f);
  EXPECT_NEAR(bb.size().x, 1, 1e-4f);
  EXPECT_NEAR(bb.size().y, 4, 1e-4f);
  EXPECT_NEAR(bb.size().z, 2, 1e-4f);
}

// Without a device, each call must still return something usable: no frames counted, a failed
// pixel read, a texture of the requested width that is not marked as GPU-only, and a log line in
// place of a screenshot.
TEST(RenderHeadless, DrawsNothingButStillRuns) {
  test::TestWorld w;
  auto* rs = rt::RenderSystem::Ensure();
  GameObject::Create("Cam")->AddComponent<rt::Camera>();
  GameObject::Create("Box")->AddComponent<MeshRenderer>(Mesh::Box());
  w.Step(3);
  EXPECT_FALSE(rs->hasDevice());
  EXPECT_EQ(rs->framesDrawn(), 0);
  std::vector<uint8_t> px;
  int pw = 0, ph = 0;
  EXPECT_FALSE(rs->ReadPixels(px, pw, ph));
  auto icon = rs->RenderToTexture(GameObject::Find("Box"), 64, 32);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width(), 64);
  EXPECT_FALSE(icon->gpuOnly);
  rs->RequestScreenshot(w.dataDir + "/x.png");
  EXPECT_TRUE(w.Logged("nothing is drawn headless"));
}

// A lit scene drawn offscreen through the real GL driver.
class RenderOffscreen : public ::testing::Test {
 protected:
  std::unique_ptr<test::TestWorld> w;
  // Owned by the runtime inside w, like the scene objects below, so these pointers are valid only
  // as long as w lives.
  rt::RenderSystem* rs = nullptr;
  rt::Camera* cam = nullptr;
  rt::Light* sun = nullptr;
  GameObject* torso = nullptr;
  GameObject* block = nullptr;
  std::vector<uint8_t> px;
  int width = 0, height = 0;
  // A member, so that a derived fixture can set options in its constructor, which runs before
  // SetUp creates the window.
  rt::WindowOptions o;

  void SetUp() override {
    // Has to be set before the window is created, which is when the video driver gets chosen.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    w = std::make_unique<test::TestWorld>();
    o.offscreen = true;
    auto win = rt::Window::Create(o);
    // The skip returns from SetUp, and GoogleTest then leaves out the test body, so no test meets
    // the null pointers left behind.
    if (!win) GTEST_SKIP() << "no GL context can be created here";
    rs = w->runtime->AddSystem(std::make_unique<rt::RenderSystem>(std::move(win)),
                               rt::SystemOrder::kRender);
    rt::RenderSettings::SetSkyColor(Color::Hex(0x2f6fd0));
    rt::RenderSettings::SetSkyHorizonColor(Color::Hex(0xd0e4f0));

    GameObject* c = GameObject::Create("Main Camera");
    c->SetTag("MainCamera");
    c->transform()->SetPosition({0, 2, -8});
    cam = c->AddComponent<rt::Camera>();  // looks level along +z

    GameObject* s = GameObject::Create("Sun");
    s->transform()->SetRotation(rt::Quaternion::Euler(55, 25, 0));
    sun = s->AddComponent<rt::Light>();
    sun->SetShadows(rt::LightShadows::Soft);

    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetLocalScale({4, 1, 4});
    ground->AddComponent<MeshRenderer>(Mesh::Plane(), Color::Hex(0xa0c070));

    GameObject* figure = GameObject::Create("Figure");
    figure->transform()->SetPosition({-1.5f, 0, 0});
    // With its parent at x = -1.5 the torso's centre is at (-1.5, 1.1, 0). The capsule is 0.9 high
    // and so spans y = 0.65 to 1.55, just below the head, which starts at 1.575.
    torso = GameObject::Create("Torso", figure->transform());
    torso->transform()->SetLocalPosition({0, 1.1f, 0});
    torso->AddComponent<MeshRenderer>(Mesh::Capsule(0.25f, 0.9f), Color::Hex(0xff7a20));
    GameObject* head = GameObject::Create("Head", figure->transform());
    head->transform()->SetLocalPosition({0, 1.75f, 0});
    head->transform()->SetLocalScale(Vector3::one() * 0.35f);
    head->AddComponent<MeshRenderer>(Mesh::Sphere(), Color::Hex(0xf0c8a0));

    block = GameObject::Create("Block");
    // The unit box spans y = 0.7 to 1.7, so it hovers and its shadow lies apart from it on the
    // ground.
    block->transform()->SetPosition({2, 1.2f, 3});
    block->AddComponent<MeshRenderer>(Mesh::Box(), Color::Hex(0x8080c0));
  }

  void Draw() {
    w->Step(2);
    ASSERT_TRUE(rs->ReadPixels(px, width, height));
    // The tests use fixed screen points such as (270, 959), the middle of the top row, which hold
    // only at this frame size.
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);
  }
  // Pixel at a screen point (bottom-left origin), as RGB.
  Color At(Vector3 screen) const {
    int x = std::clamp(int(screen.x), 0, width - 1);
    // The buffer's first row is the top of the picture while screen y counts up from the bottom.
    // In a frame 960 high, y = 959 reads row 0 and y = 0 reads row 959. Clamping keeps points
    // projected off the screen inside the buffer.
    int y = std::clamp(height - 1 - int(screen.y), 0, height - 1);
    // Four bytes per pixel, of which the fourth is not used.
    const uint8_t* p = &px[(size_t(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  }
  // The weights add up to 1, so brightness stays in the 0 to 1 range of the channels.
  static float Luma(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
  // Where the sun's ray through `p` meets the ground.
  Vector3 ShadowOf(const Vector3& p) const {
    Vector3 d = sun->transform()->forward();
    // Moves along the ray until y is 0, which needs a light that is not level, as d.y must not be
    // zero. For p = (2, 1.2, 3) and d = (0, -1, 1) the factor is 1.2 and the result (2, 0, 4.2).
    return p + d * (-p.y / d.y);
  }
};

TEST_F(RenderOffscreen, SkyFigureAndShadowAreWhereTheCameraMathsPutsThem) {
  Draw();
  // Straight up the top of the view shows the sky's zenith colour.
  Color top = At({270, 959, 0});
  Color sky = rt::RenderSettings::skyColor();
  EXPECT_NEAR(top.r, sky.r, 0.03f);
  EXPECT_NEAR(top.g, sky.g, 0.03f);
  EXPECT_NEAR(top.b, sky.b, 0.03f);

  // The torso's orange where its centre projects.
  Color body = At(cam->WorldToScreenPoint(torso->transform()->position()));
  EXPECT_GT(body.r, 0.6f);
  EXPECT_GT(body.r, body.g + 0.2f);
  EXPECT_GT(body.g, body.b);

  // Ground in the block's shadow is darker than open ground beside it.
  Vector3 shade = ShadowOf(block->transform()->position());
  // Three units to the left and a little nearer the camera, clear of the block's shadow but on the
  // same ground material, so that brightness differs through lighting alone.
  Vector3 open = shade + Vector3(-3.0f, 0, -1.5f);
  float dark = Luma(At(cam->WorldToScreenPoint(shade)));
  float lit = Luma(At(cam->WorldToScreenPoint(open)));
  EXPECT_LT(dark, lit * 0.8f) << "shadow " << dark << " vs lit " << lit;

  // Without shadows the same spot is lit like the rest.
  sun->SetShadows(rt::LightShadows::None);
  // px still holds the shadowed frame until this call replaces it. The value in lit is kept from
  // that frame as the reference.
  Draw();
  EXPECT_NEAR(Luma(At(cam->WorldToScreenPoint(shade))), lit, 0.06f);
}

TEST_F(RenderOffscreen, ShadowFollowsACasterThatMovesAfterStillFrames) {
  Draw();
  Draw();  // nothing moved: the shadow map is kept from the frame before
  Vector3 before = ShadowOf(block->transform()->position());
  Vector3 beside = before + Vector3(-3.0f, 0, -1.5f);
  // Measured before the move, because the shifted shadow will end up only half a unit in x from
  // this spot.
  float lit = Luma(At(cam->WorldToScreenPoint(beside)));
  ASSERT_LT(Luma(At(cam->WorldToScreenPoint(before))), lit * 0.8f);

  // Height and depth stay the same, so on flat ground the shadow shifts by exactly these 2.5
  // units, far enough to uncover its old place.
  block->transform()->SetPosition(block->transform()->position() + Vector3(-2.5f, 0, 0));
  Draw();
  Vector3 after = ShadowOf(block->transform()->position());
  EXPECT_LT(Luma(At(cam->WorldToScreenPoint(after))), lit * 0.8f) << "the shadow went along";
  EXPECT_NEAR(Luma(At(cam->WorldToScreenPoint(before))), lit, 0.06f) << "and left no trace";
}

// A caster that never stands still is drawn over the kept map each frame, into one of two live
// maps in turn: the one drawn into was last drawn two frames before, so what it held then
// must go too.
TEST_F(RenderOffscreen, ShadowOfACasterMovingEveryFrameLeavesNoTrail) {
  const Vector3 start = block->transform()->position();
  const Vector3 steps[] = {{0, 0, 0}, {-1.6f, 0, 0}, {-3.2f, 0, 0}, {-4.8f, 0, 0}};
  std::vector<Vector3> shades;
  for (const Vector3& s : steps) {
    block->transform()->SetPosition(start + s);
    shades.push_back(ShadowOf(block->transform()->position()));
    w->Step(1);
  }
  ASSERT_TRUE(rs->ReadPixels(px, width, height));
  float lit = Luma(At(cam->WorldToScreenPoint(shades[0] + Vector3(1.5f, 0, -1.5f))));
  EXPECT_LT(Luma(At(cam->WorldToScreenPoint(shades.back()))), lit * 0.8f) << "casts where it is";
  for (size_t i = 0; i + 1 < shades.size(); ++i)
    EXPECT_NEAR(Luma(At(cam->WorldToScreenPoint(shades[i]))), lit, 0.06f)
        << "no shadow left where it was " << shades.size() - 1 - i << " frames ago";
}

// Casters that stand still for a while are kept in a map of their own; one that then moves, or
// goes, must take its shadow along, while a figure moving beside it keeps casting.
TEST_F(RenderOffscreen, ShadowOfALongStillCasterFollowsItAndGoesWithIt) {
  auto sway = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      // Turning about y changes the torso's transform each frame but not its position, so it
      // counts as moving while its shadow can be looked up at the same point.
      torso->transform()->Rotate({0, 7, 0});
      w->Step(1);
    }
    Draw();
  };
  // Together with the two steps in Draw, the block has now stood still for 62 frames while the
  // torso kept turning.
  sway(60);
  Vector3 first = ShadowOf(block->transform()->position());
  float lit = Luma(At(cam->WorldToScreenPoint(first + Vector3(-3.0f, 0, -1.5f))));
  ASSERT_LT(Luma(At(cam->WorldToScreenPoint(first))), lit * 0.8f);
  Vector3 figure = ShadowOf(torso->transform()->position());
  EXPECT_LT(Luma(At(cam->WorldToScreenPoint(figure))), lit * 0.8f) << "the moving figure casts";

  block->transform()->SetPosition(block->transform()->position() + Vector3(-2.5f, 0, 0));
  // Only three frames pass in all, so the old shadow has to go soon after the move, not after
  // another long still phase.
  sway(1);
  Vector3 moved = ShadowOf(block->transform()->position());
  EXPECT_LT(Luma(At(cam->WorldToScreenPoint(moved))), lit * 0.8f) << "the shadow went along";
  EXPECT_NEAR(Luma(At(cam->WorldToScreenPoint(first))), lit, 0.06f) << "and left no trace";

  // Lets the block settle a second time at its new place, so the removal below also starts from a
  // long-still caster.
  sway(60);
  EXPECT_LT(Luma(At(cam->WorldToScreenPoint(moved))), lit * 0.8f) << "kept once still again";
  block->SetActive(false);
  sway(1);
  // The point was worked out while the block was active, and the ground there must be back to full
  // brightness.
  EXPECT_NEAR(Luma(At(cam->WorldToScreenPoint(moved))), lit, 0.06f) << "gone with its caster";
  EXPECT_LT(Luma(At(cam->WorldToScreenPoint(ShadowOf(torso->transform()->position())))),
            lit * 0.8f);
}

// A camera moving across the sun's rays shifts the kept shadow map by whole texels and draws
// only the strips coming into view; the posts along the way come into the map through those
// strips. The picture at the end must be the one a map drawn afresh gives.
TEST_F(RenderOffscreen, ShadowMapShiftedWithTheCameraMatchesOneDrawnAfresh) {
  // The camera looks the way the shadows fall, 9 m short of a row of posts, and slides along.
  const Vector3 d = sun->transform()->forward();
  const Vector3 away = Vector3(d.x, 0, d.z).normalized();
  const Vector3 across = Vector3::Cross(Vector3::up(), away).normalized();
  Vector3 up = Vector3::Cross(d, across).normalized();
  if (up.y < 0) up = -up;
  cam->transform()->SetPosition(Vector3(0, 3, 0) - away * 9);
  cam->transform()->SetRotation(rt::Quaternion::LookRotation(away, Vector3::up()) *
                                rt::Quaternion::Euler(15, 0, 0));
  GameObject::Find("Ground")->transform()->SetLocalScale({16, 1, 16});
  for (int k = -4; k <= 24; ++k) {
    GameObject* post = GameObject::Create("Post");
    post->transform()->SetPosition(across * (2.5f * k) + Vector3(0, 1, 0));
    post->transform()->SetLocalScale({0.5f, 2, 0.5f});
    post->AddComponent<MeshRenderer>(Mesh::Box(), Color::Hex(0xc0a080));
  }
  Draw();
  Draw();
  for (int i = 0; i < 24; ++i) {
    for (GameObject* g : {cam->gameObject(), block})
      g->transform()->SetPosition(g->transform()->position() + across * 2 + up * 0.2f);
    w->Step(1);  // the block moves along every frame: drawn over the kept map
  }
  Draw();
  const std::vector<uint8_t> shifted = px;
  const Vector3 post =
      across * (2.5f * std::round(Vector3::Dot(cam->transform()->position(), across) / 2.5f));
  float dark = Luma(At(cam->WorldToScreenPoint(post + away * 1.0f)));
  float lit = Luma(At(cam->WorldToScreenPoint(post + away * 1.0f + across * 1.25f)));
  ASSERT_LT(dark, lit * 0.8f) << "the post's shadow is in view";

  // A sun turned a little for one frame and back: the same view from a map drawn whole.
  const rt::Quaternion r = sun->transform()->rotation();
  sun->transform()->SetRotation(r * rt::Quaternion::Euler(0.5f, 0, 0));
  w->Step(1);
  sun->transform()->SetRotation(r);
  Draw();
  int differ = 0;
  for (size_t i = 0; i < px.size(); ++i)
    if (std::abs(int(px[i]) - int(shifted[i])) > 8) ++differ;
  EXPECT_LT(differ, 200) << "channels differing by more than 8 of 255";
}

// Multisampling and the wider soft shadows, off for software GL unless asked for, as here.
class RenderOffscreenSmooth : public RenderOffscreen {
 protected:
  // Runs before the base SetUp, which sets only the offscreen flag and so passes these values on
  // to the window.
  RenderOffscreenSmooth() {
    o.antialiasing = 4;
    o.wideSoftShadows = 1;
  }
};

TEST_F(RenderOffscreenSmooth, SceneIsResolvedToTheScreenWithItsShadowAndSmoothEdges) {
  Draw();
  Color top = At({270, 959, 0});
  EXPECT_NEAR(top.b, rt::RenderSettings::skyColor().b, 0.03f);
  Vector3 centre = cam->WorldToScreenPoint(torso->transform()->position());
  Color body = At(centre);
  EXPECT_GT(body.r, body.g + 0.2f);
  Vector3 shade = ShadowOf(block->transform()->position());
  float lit = Luma(At(cam->WorldToScreenPoint(shade + Vector3(-3.0f, 0, -1.5f))));
  EXPECT_LT(Luma(At(cam->WorldToScreenPoint(shade))), lit * 0.8f);

  // Where the block's front face meets its darker side, the first pixel off the front's blue
  // is a blend of the two: without multisampling it is the side's own colour.
  Vector3 inner = cam->WorldToScreenPoint(block->transform()->position());
  float front = At(inner).b;
  // Counts pixels to the left until blue differs from the front by 0.02 or more, giving up after
  // 80.
  int k = 0;
  while (k < 80 && std::fabs(At(inner + Vector3(-float(k), 0, 0)).b - front) < 0.02f) ++k;
  float edge = At(inner + Vector3(-float(k), 0, 0)).b;
  // Two pixels beyond the edge, past the blended one, to get the side's plain colour.
  float side = At(inner + Vector3(-float(k + 2), 0, 0)).b;
  ASSERT_LT(side, front - 0.05f) << "the side face is darker";
  // The margin of 0.01 keeps rounding from passing as a blend. With front 0.70 and side 0.50, the
  // edge has to lie between 0.51 and 0.69.
  bool blended = edge > side + 0.01f && edge < front - 0.01f;
  EXPECT_TRUE(blended) << "the edge is anti-aliased";
}

TEST_F(RenderOffscreen, MaterialColourChangesShowOnTheNextFrame) {
  Draw();
  // The torso does not move, so the point projected here still hits it after the recolouring.
  Vector3 s = cam->WorldToScreenPoint(torso->transform()->position());
  torso->GetComponent<MeshRenderer>()->material()->SetColor(Color::gray());
  Draw();
  Color c = At(s);
  EXPECT_NEAR(c.r, c.g, 0.03f) << "gray has no hue";
  EXPECT_NEAR(c.g, c.b, 0.05f);
}

// Squares of one colour each from textures of their own; enough of them that the overlay's
// atlas fills up and starts over, and some it never takes (coordinates past the image's edge,
// an alpha-only image, a plain fill).
class SquaresOverlay : public rt::IOverlayProvider {
 public:
  struct Square {
    rt::TexturePtr texture;
    Color colour;  // what its centre shows over black
    rt::Vector2 at;
  };
  std::vector<Square> squares;
  SquaresOverlay() { rt::OverlayRegistry::Add(this); }
  ~SquaresOverlay() override { rt::OverlayRegistry::Remove(this); }
  void BuildOverlay(rt::DrawList2D& list, int, int) override {
    list.AddQuad({0, 0}, {540, 960}, {0, 0}, {1, 1}, Color::black());
    for (const Square& s : squares) {
      list.SetTexture(s.texture);
      bool past = s.texture && s.texture->name == "past";
      rt::Vector2 uv0 = past ? rt::Vector2(-1, 0) : rt::Vector2(0, 0);
      list.AddQuad(s.at, s.at + rt::Vector2(40, 40), uv0, {1, 1}, Color::white());
    }
  }
};

TEST_F(RenderOffscreen, OverlayTexturesShowAsThemselvesInOneAtlasOrOnTheirOwn) {
  SquaresOverlay overlay;
  auto solid = [](int side, const Color& c) {
    auto t = std::make_shared<rt::Texture>(side, side);
    const float rgba[4] = {c.r, c.g, c.b, c.a};
    for (size_t i = 0; i < t->pixels().size(); ++i)
      t->pixels()[i] = static_cast<uint8_t>(rgba[i % 4] * 255 + 0.5f);
    return t;
  };
  for (int i = 0; i < 30; ++i) {
    Color c(0.2f + 0.8f * (i % 5) / 4, 0.2f + 0.8f * (i / 5 % 3) / 2, i % 2 ? 0.9f : 0.1f);
    overlay.squares.push_back({solid(600, c), c, {10.0f + 50 * (i % 10), 100.0f + 60 * (i / 10)}});
  }
  // Left half red, right half blue, stretched past its left edge: the left half of the square
  // repeats the edge, so red reaches three quarters across.
  auto past = solid(8, Color::red());
  past->name = "past";
  for (int y = 0; y < 8; ++y)
    for (int x = 4; x < 8; ++x) {
      uint8_t* p = &past->pixels()[(y * 8 + x) * 4];
      p[0] = 0;
      p[2] = 255;
    }
  overlay.squares.push_back({past, Color::red(), {10, 400}});
  overlay.squares.push_back({past, Color::blue(), {10, 400}});
  auto alpha = std::make_shared<rt::Texture>(4, 4, rt::Texture::Format::A8);
  std::fill(alpha->pixels().begin(), alpha->pixels().end(), uint8_t(128));
  overlay.squares.push_back({alpha, Color(0.5f, 0.5f, 0.5f), {60, 400}});
  overlay.squares.push_back({nullptr, Color::white(), {110, 400}});

  Draw();  // two frames: the second sends nothing new to the GPU
  for (size_t i = 0; i < overlay.squares.size(); ++i) {
    const auto& s = overlay.squares[i];
    float x = s.at.x + 20;
    if (s.texture == past) x = s.colour == Color::red() ? s.at.x + 24 : s.at.x + 36;
    Color got = At({x, s.at.y + 20, 0});
    EXPECT_NEAR(got.r, s.colour.r, 0.02f) << "square " << i;
    EXPECT_NEAR(got.g, s.colour.g, 0.02f) << "square " << i;
    EXPECT_NEAR(got.b, s.colour.b, 0.02f) << "square " << i;
  }
}

// A texture changed in part (a glyph added to a font's atlas) sends that part only: the part
// shows its new pixels and the rest stays as it was, in the atlas and on a texture of its own.
TEST_F(RenderOffscreen, OverlayTexturesChangedInPartShowTheChange) {
  SquaresOverlay overlay;
  auto held = std::make_shared<rt::Texture>(64, 64, rt::Texture::Format::A8);
  std::fill(held->pixels().begin(), held->pixels().end(), uint8_t(255));
  auto own = std::make_shared<rt::Texture>(1100, 1100);  // too big for the atlas
  for (size_t i = 0; i < own->pixels().size(); ++i) own->pixels()[i] = i % 4 == 1 ? 0 : 255;
  overlay.squares.push_back({held, Color::white(), {100, 300}});
  overlay.squares.push_back({own, Color(1, 0, 1), {200, 300}});
  Draw();
  // The right half of each: the held one goes black, the own one green.
  for (int y = 0; y < 64; ++y) std::fill_n(&held->pixels()[y * 64 + 32], 32, uint8_t(0));
  held->MarkChanged(32, 0, 32, 64);
  for (int y = 0; y < 1100; ++y)
    for (int x = 550; x < 1100; ++x) {
      uint8_t* p = &own->pixels()[(static_cast<size_t>(y) * 1100 + x) * 4];
      p[0] = p[2] = 0;
      p[1] = 255;
    }
  own->MarkChanged(550, 0, 550, 1100);
  Draw();
  struct Case {
    float x;
    Color want;
  } cases[] = {
      {110, Color::white()}, {130, Color::black()}, {210, Color(1, 0, 1)}, {230, Color::green()}};
  for (const Case& c : cases) {
    Color got = At({c.x, 320, 0});
    EXPECT_NEAR(got.r, c.want.r, 0.02f) << "at x " << c.x;
    EXPECT_NEAR(got.g, c.want.g, 0.02f) << "at x " << c.x;
    EXPECT_NEAR(got.b, c.want.b, 0.02f) << "at x " << c.x;
  }
}

TEST_F(RenderOffscreen, ScreenshotsAndIconsAreWritten) {
  std::string path = w->dataDir + "/shot.png";
  // Only places the request: the picture is written during the step that follows.
  rs->RequestScreenshot(path);
  w->Step();
  EXPECT_TRUE(rs->screenshotWritten());
  EXPECT_TRUE(std::filesystem::exists(path));
  // An existing file could still be empty or cut short, so a minimum size is asked for too.
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  // The torso's parent is the whole figure, so the icon covers torso and head. With a real device
  // the result lives on the GPU, unlike the headless case above.
  auto icon = rs->RenderToTexture(torso->transform()->parent()->gameObject(), 128, 128);
  EXPECT_TRUE(icon->gpuOnly);
  EXPECT_NE(icon->gpuHandle, 0u);
}

}  // namespace
}  // namespace ragshot
