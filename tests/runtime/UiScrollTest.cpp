#include "UiFixture.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Mask.h"
#include "runtime/ui/ScrollRect.h"

namespace ragshot::test {
namespace {

using rt::Vector2;

// A 400x400 view (200x200 px at the screen's centre) over ten 100-unit rows.
class UiScrollTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    rt::Image* view = Box("view", {0, 0}, {400, 400});
    view->gameObject()->AddComponent<rt::RectMask2D>();
    scroll = view->gameObject()->AddComponent<rt::ScrollRect>();
    content = Rect("content", {0, 1}, {1, 1}, {0, 0}, {0, 0}, view->transform());
    content->SetPivot({0.5f, 1});
    auto* g = content->gameObject()->AddComponent<rt::VerticalLayoutGroup>();
    g->childForceExpandHeight = false;
    auto* fit = content->gameObject()->AddComponent<rt::ContentSizeFitter>();
    fit->verticalFit = rt::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i) {
      rt::Image* row = Box("row" + std::to_string(i), {0, 0}, {400, 100}, content->transform());
      row->gameObject()->AddComponent<rt::LayoutElement>()->preferredHeight = 100;
      row->gameObject()->AddComponent<rt::Button>()->onClick.Subscribe([this, i] { clicked = i; });
    }
    scroll->SetContent(content);
    w.Step();
  }
  float Top() { return content->GetWorldCorners()[1].y; }

  rt::ScrollRect* scroll = nullptr;
  rt::RectTransform* content = nullptr;
  int clicked = -1;
};

TEST_F(UiScrollTest, DraggingScrollsTheContentAndRowsStayClickable) {
  const float viewTop = 580;  // 480 + 100 px
  EXPECT_NEAR(Top(), viewTop, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
  scroll->inertia = false;
  w.input->Drag({270, 450}, {270, 550}, 10);  // up by 100 px = 200 units = two rows
  w.StepUntil([&] { return w.input->idle(); }, 100);
  w.Step(2);
  EXPECT_EQ(clicked, -1);
  EXPECT_NEAR(Top(), viewTop + 100, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 200.0f / 600, 1e-4f);

  // The row now at the top of the view is row 2.
  w.input->Tap({270, viewTop - 10});
  w.StepUntil([&] { return w.input->idle(); }, 100);
  w.Step(2);
  EXPECT_EQ(clicked, 2);
  // Rows scrolled out of the view cannot be hit through the mask.
  EXPECT_TRUE(raycaster->Raycast({270, viewTop + 20}).empty());

  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->GetWorldCorners()[0].y, 380, 1e-3f);
}

TEST_F(UiScrollTest, OverscrollSpringsBackOrIsClamped) {
  w.input->Drag({270, 500}, {270, 400}, 5);  // down, past the top
  w.StepUntil([&] { return w.input->idle(); }, 100);
  w.Step();
  EXPECT_LT(Top(), 580 - 1);  // pulled down past the start, at half speed
  EXPECT_GT(Top(), 580 - 100 + 1);
  w.Step(60);
  EXPECT_NEAR(Top(), 580, 0.5f);

  scroll->movementType = rt::ScrollRect::MovementType::Clamped;
  w.input->Drag({270, 500}, {270, 400}, 5);
  for (int i = 0; i < 8; ++i) {
    w.Step();
    EXPECT_NEAR(Top(), 580, 1e-3f);
  }
}

}  // namespace
}  // namespace ragshot::test
