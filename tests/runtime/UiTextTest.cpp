/*
 * Checks text measuring, wrapping, best fit and mesh output, first with the default font and then
 * with a face that can't be loaded. Each test puts a Text in a box of known size, changes its
 * settings and compares the measurements with values worked out from the font's own advance and
 * line height.
 */
#include <filesystem>

#include "UiFixture.h"
#include "runtime/ui/Text.h"

namespace ragshot::test {
namespace {

// Used just for the existence check; the font under test comes from Font::Default().
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class UiTextTest : public UiFixture {
 protected:
  rt::Text* MakeText(const std::string& s, int size, rt::Vector2 box) {
    auto* r = Rect("text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, box);
    auto* t = r->gameObject()->AddComponent<rt::Text>();
    t->SetText(s);
    t->SetFontSize(size);
    return t;
  }
  // Populates a fresh draw list, so the count covers this text alone; a quad is two triangles,
  // hence six indices.
  size_t Quads(rt::Text* t) {
    rt::DrawList2D list;
    rt::UiMesh mesh(list);
    t->Populate(mesh, t->rectTransform()->geometry(), rt::Color::white());
    return list.indices.size() / 6;
  }
};

TEST_F(UiTextTest, MeasuresWrapsAndFitsWithDejaVu) {
  if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "DejaVu fonts not installed";
  ASSERT_TRUE(rt::Font::Default()->valid());
  rt::Text* t = MakeText("Hello", 40, {1000, 200});
  float one = t->preferredWidth();
  // DejaVu Sans is about 0.6 em per letter on average.
  EXPECT_GT(one, 40 * 5 * 0.45f);
  EXPECT_LT(one, 40 * 5 * 0.8f);
  t->SetText("Hello Hello");
  float two = t->preferredWidth();
  EXPECT_NEAR(two, 2 * one + rt::Font::Default()->Advance(' ', 40), 1.0f);
  EXPECT_NEAR(t->preferredHeight(), rt::Font::Default()->lineHeight(40), 1e-3f);
  EXPECT_EQ(Quads(t), 10u);  // the space has no quad

  // Too narrow for both words: two lines, broken at the space.
  t->rectTransform()->SetSizeDelta({one + 5, 200});
  // Layout is handed its width, but preferredHeight takes no argument, so the rect was narrowed to
  // the same value first.
  auto lines = t->Layout(40, one + 5);
  ASSERT_EQ(lines.size(), 2u);
  // The first line is exactly as wide as "Hello", so the space at the break adds no width.
  EXPECT_NEAR(lines[0].width, one, 1e-3f);
  EXPECT_GT(t->preferredHeight(), 1.9f * rt::Font::Default()->lineHeight(40));
  // Overflow keeps one line.
  t->SetHorizontalOverflow(rt::Text::HorizontalWrap::Overflow);
  EXPECT_NEAR(t->preferredHeight(), rt::Font::Default()->lineHeight(40), 1e-3f);

  // Best fit picks the largest size that fits the box.
  t->SetHorizontalOverflow(rt::Text::HorizontalWrap::Wrap);
  t->SetText("A rather long label that cannot fit at forty");
  t->SetResizeTextForBestFit(true);
  t->SetResizeTextMinSize(8);
  t->SetResizeTextMaxSize(40);
  int fit = t->FitSize({300, 60});
  EXPECT_LT(fit, 40);
  EXPECT_GE(fit, 8);
  auto fitted = t->Layout(static_cast<float>(fit), 300);
  EXPECT_LE(t->BlockHeight(fitted.size(), static_cast<float>(fit)), 60.0f);
  // One size larger must overflow the 60-unit height, which proves the fit is the largest and not
  // merely one that fits.
  auto bigger = t->Layout(static_cast<float>(fit + 1), 300);
  EXPECT_GT(t->BlockHeight(bigger.size(), static_cast<float>(fit + 1)), 60.0f);

  // Glyphs go into the one-channel atlas.
  EXPECT_EQ(rt::Font::Default()->atlas()->format(), rt::Texture::Format::A8);
}

TEST_F(UiTextTest, MissingFontLogsOnceMeasuresAndDrawsNothing) {
  rt::FontPtr f = rt::Font::Load("NoSuchFace.ttf");
  rt::FontPtr again = rt::Font::Load("NoSuchFace.ttf");
  EXPECT_EQ(f, again);
  EXPECT_FALSE(f->valid());
  EXPECT_EQ(w.CountLogged("Font not found: NoSuchFace.ttf"), 1);
  rt::Text* t = MakeText("abc", 20, {500, 100});
  t->SetFont(f);
  // An invalid font still measures, at 0.6 em per character: 3 * 0.6 * 20 = 36.
  EXPECT_NEAR(t->preferredWidth(), 3 * 0.6f * 20, 1e-3f);
  EXPECT_GT(t->preferredHeight(), 0);
  EXPECT_EQ(Quads(t), 0u);
  w.Step(2);  // drawing-free frames with the text alive are fine
}

}  // namespace
}  // namespace ragshot::test
