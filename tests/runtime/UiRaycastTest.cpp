/*
 * Casts rays at screen points and checks which elements are hit and in what order. Most tests ask
 * the fixture canvas's own ray caster through HitNames, while the last goes through the event
 * system, which merges the hits of several canvases. Queries follow directly after objects are
 * built or changed, with no world step between, so they have to reflect the current state.
 */
#include "UiFixture.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Mask.h"

namespace ragshot::test {
namespace {

using rt::Vector2;

class UiRaycastTest : public UiFixture {
 protected:
  // Keeps the ray caster's order, topmost first, so comparing the lists checks order as well as
  // membership. Elements on other canvases are not asked.
  std::vector<std::string> HitNames(Vector2 screen) {
    std::vector<std::string> out;
    for (auto& r : raycaster->Raycast(screen)) out.push_back(r.gameObject->name());
    return out;
  }
};

using Names = std::vector<std::string>;

TEST_F(UiRaycastTest, OverlappingElementsAreAllHitTopmostFirst) {
  Box("back", {0, 0}, {400, 400});
  Box("front", {100, 0}, {400, 400});
  // `back` spans x -200 to 200 and `front` -100 to 300, so 50 lies in both, and -150 below only in
  // `back`.
  EXPECT_EQ(HitNames(Px({50, 0})), (Names{"front", "back"}));
  EXPECT_EQ(HitNames(Px({-150, 0})), (Names{"back"}));
  EXPECT_EQ(HitNames(Px({0, 300})), Names{});
  // A child draws over its parent.
  auto* parent = Box("parent", {-300, 600}, {200, 200});
  Box("child", {0, 0}, {50, 50}, parent->transform());
  EXPECT_EQ(HitNames(Px({-300, 600})), (Names{"child", "parent"}));
}

TEST_F(UiRaycastTest, RaycastTargetGroupsMasksAndInactiveObjectsFilterHits) {
  auto* back = Box("back", {0, 0}, {400, 400});
  auto* front = Box("front", {0, 0}, {400, 400});
  // `front` stays visible and on top but lets the ray through to `back`.
  front->SetRaycastTarget(false);
  EXPECT_EQ(HitNames(Px({0, 0})), (Names{"back"}));

  // A group that does not block ray casts hides its whole subtree from them.
  auto* panel = Rect("panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Box("inPanel", {0, 0}, {100, 100}, panel->transform());
  auto* group = panel->gameObject()->AddComponent<rt::CanvasGroup>();
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(HitNames(Px({0, 0})), (Names{"back"}));
  group->SetBlocksRaycasts(true);
  EXPECT_EQ(HitNames(Px({0, 0})), (Names{"inPanel", "back"}));

  back->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(false);
  // `front` is still active here, but it is no ray cast target, so nothing is left to hit.
  EXPECT_EQ(HitNames(Px({0, 0})), Names{});
  back->gameObject()->SetActive(true);
  // The object is active again; a disabled image alone is enough to take it out.
  back->SetEnabled(false);
  EXPECT_EQ(HitNames(Px({0, 0})), Names{});

  // Children outside a mask's rectangle are not hit there.
  auto* view = Box("view", {0, -600}, {200, 200});
  view->gameObject()->AddComponent<rt::RectMask2D>();
  Box("item", {0, -150}, {100, 200}, view->transform());  // pokes out below the view
  // The item spans y -850 to -650 and the view -700 to -500. At -650 the point is on the item's
  // top edge, which counts as inside; -760 is within the item but below the view, so the mask
  // drops it.
  EXPECT_EQ(HitNames(Px({0, -650})), (Names{"item", "view"}));
  EXPECT_EQ(HitNames(Px({0, -760})), Names{});
}

TEST_F(UiRaycastTest, EventSystemOrdersCanvasesBySortingOrder) {
  Box("low", {0, 0}, {200, 200});
  rt::GameObject* top = rt::GameObject::Create("Top");
  auto* topCanvas = top->AddComponent<rt::Canvas>();
  // The second canvas needs its own ray caster for its boxes to be among the event system's hits.
  top->AddComponent<rt::GraphicRaycaster>();
  Box("high", {0, 0}, {200, 200}, top->transform());
  topCanvas->SetSortingOrder(5);
  auto hits = events->RaycastAll(Px({0, 0}));
  // Asserted, since the lines below index into the list.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->name(), "high");
  EXPECT_EQ(hits[1].gameObject->name(), "low");
  // Now below the fixture's canvas, and the new order counts from the very next query.
  topCanvas->SetSortingOrder(-1);
  EXPECT_EQ(events->RaycastAll(Px({0, 0}))[0].gameObject->name(), "low");

  rt::Input::PointerMove(Px({0, 0}));
  EXPECT_TRUE(events->IsPointerOverGameObject());
  // 400 units right of the centre is 470 px: still on the screen but clear of both boxes.
  rt::Input::PointerMove(Px({400, 0}));
  EXPECT_FALSE(events->IsPointerOverGameObject());
}

}  // namespace
}  // namespace ragshot::test
