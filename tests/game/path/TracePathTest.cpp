/*
 * Drives route markers in both directions: child transforms become stored points, stored points
 * become new child markers, and a JSON file sits between the two in the last test. The fixture
 * joins the test base with a path world that supplies Markers, Info and the logging world `w`.
 * Positions and rotations are read back through the scene after each conversion, so a mistake in
 * either space shows up as a wrong pose. Manager tests go through TraceManager, which owns the
 * adding, decorating, deleting and saving of markers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/path/LoadPathManager.h"
#include "game/path/PathAssets.h"
#include "game/path/PathFixture.h"
#include "game/path/TraceManager.h"
#include "game/path/TracePoint.h"
#include "game/path/TracerInfo.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot {
namespace {

using path::TracePoint;
using path::TracerInfo;
using path::TransformType;
using rt::Quaternion;
using rt::Vector3;

struct TracePaths : ::testing::Test, test::PathWorld {
  static std::vector<TracePoint*> Of(rt::Transform* route) { return TracePoint::ChildrenOf(route); }
  // Compares by distance, not per component, so small float errors from rotated parents pass; on
  // failure only the actual position is printed.
  static void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_LT(Vector3::Distance(a, b), 1e-4f) << a.x << "," << a.y << "," << a.z;
  }
};

// The two legs are 10 units each, hence the length 20. The markers start with rotations that do
// not follow the path, so a passing check proves they were overwritten.
TEST_F(TracePaths, SavingWithAutoRotationFacesAlongThePath) {
  rt::Transform* route = Markers({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}},
                                 {Quaternion::Euler(0, 33, 0), Quaternion::Euler(10, 0, 0)});
  TracerInfo info;
  info.SavePath(Of(route), TransformType::Global, true);
  ASSERT_EQ(info.points().size(), 3u);
  EXPECT_FLOAT_EQ(info.totalDistance(), 20);
  EXPECT_EQ(info.transformType(), TransformType::Global);
  EXPECT_LT(test::Angle(info.points()[0].rotation, Quaternion::LookRotation({0, 0, 1})), 0.01f);
  // An inner point faces from its previous neighbour to its next one: (10, 0, 10) minus (0, 0, 0)
  // is the 45 degree diagonal. The end points have one neighbour each and so face along their
  // single leg.
  EXPECT_LT(test::Angle(info.points()[1].rotation, Quaternion::LookRotation({10, 0, 10})), 0.01f);
  EXPECT_LT(test::Angle(info.points()[2].rotation, Quaternion::LookRotation({1, 0, 0})), 0.01f);

  // Without it, each point keeps its marker's rotation.
  info.SavePath(Of(route), TransformType::Global, false);
  EXPECT_LT(test::Angle(info.points()[0].rotation, Quaternion::Euler(0, 33, 0)), 0.01f);
  EXPECT_LT(test::Angle(info.points()[1].rotation, Quaternion::Euler(10, 0, 0)), 0.01f);

  // A lone marker has nothing to face: it keeps its own rotation.
  rt::Transform* lone = Markers({{1, 2, 3}}, {Quaternion::Euler(0, 45, 0)});
  info.SavePath(Of(lone), TransformType::Global, true);
  ASSERT_EQ(info.points().size(), 1u);
  EXPECT_LT(test::Angle(info.points()[0].rotation, Quaternion::Euler(0, 45, 0)), 0.01f);
  // The same TracerInfo held 20 before, so a zero here shows that saving recomputes the length and
  // does not add to it.
  EXPECT_FLOAT_EQ(info.totalDistance(), 0);
}

// Both reads use the same markers, so the only difference is the space in which each pose is
// expressed.
TEST_F(TracePaths, GlobalReadsWorldPosesAndLocalReadsParentSpace) {
  rt::GameObject* base = rt::GameObject::Create("Base");
  base->transform()->SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 90, 0));
  rt::Transform* route = Markers({{5, 0, 1}, {5, 0, 3}}, {}, base->transform());
  // The markers sit at world z 1 and 3; the parent is turned 90 degrees and moved to x 5.
  auto world = TracerInfo::TracePointToPointInfos(Of(route), TransformType::Global);
  auto local = TracerInfo::TracePointToPointInfos(Of(route), TransformType::Local);
  ExpectNear(world[1].position, {5, 0, 3});
  // World offset from the parent is (0, 0, 3). Undoing the parent's 90 degree yaw turns +z into
  // -x, which gives (-3, 0, 0); the first marker likewise becomes (-1, 0, 0).
  ExpectNear(local[1].position, {-3, 0, 0});
  EXPECT_LT(test::Angle(world[0].rotation, Quaternion::identity()), 0.01f);
  EXPECT_LT(test::Angle(local[0].rotation, Quaternion::Euler(0, -90, 0)), 0.01f);

  // Auto-rotation in local space faces along the local chord.
  TracerInfo info;
  info.SavePath(Of(route), TransformType::Local, true);
  // The chord runs from (-1, 0, 0) to (-3, 0, 0), so its direction is -x. In world space the same
  // leg would face +z.
  EXPECT_LT(test::Angle(info.points()[0].rotation, Quaternion::LookRotation({-1, 0, 0})), 0.01f);

  // Loading a Local path under another parent places the markers in that parent's space;
  // a Global one lands on the same world spots whatever the parent.
  rt::GameObject* other = rt::GameObject::Create("Other");
  other->transform()->SetPosition({0, 10, 0});
  info.LoadPath(other->transform());
  // Local (-3, 0, 0) plus the new parent's (0, 10, 0) gives this world position; the parent has no
  // turn to apply.
  ExpectNear(other->transform()->GetChild(1)->position(), {-3, 10, 0});
  TracerInfo(TransformType::Global, world, 2).LoadPath(other->transform());
  // Loading appends and does not clear, so the first load left children 0 and 1 and the second
  // point of this path is child 3. The parent's height of 10 is absent because the stored pose is
  // a world one.
  ExpectNear(other->transform()->GetChild(3)->position(), {5, 0, 3});
}

TEST_F(TracePaths, LoadingNumbersNewMarkersAfterTheChildrenAlreadyThere) {
  rt::GameObject* parent = rt::GameObject::Create("Parent");
  rt::GameObject::Create("A", parent->transform());
  rt::GameObject::Create("B", parent->transform());
  auto info = Info({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
  info->LoadPath(parent->transform());
  ASSERT_EQ(parent->transform()->childCount(), 5);
  // Two children existed before the load, so the three new markers take indices 2 to 4 and their
  // names carry the same numbers.
  for (int i = 2; i < 5; ++i) {
    rt::Transform* c = parent->transform()->GetChild(i);
    EXPECT_EQ(c->gameObject()->name(), "Point (" + std::to_string(i) + ")");
    EXPECT_NE(c->gameObject()->GetComponent<TracePoint>(), nullptr);
  }
  ExpectNear(parent->transform()->GetChild(4)->position(), {0, 0, 2});
}

// The new points are only 1 unit apart, yet the length stays 7: ReplacePoints swaps points and
// transform type but does not measure the path again. SavePath, in contrast, does.
TEST_F(TracePaths, ReplacingPointsKeepsTheStoredLength) {
  auto info = Info({{0, 0, 0}, {0, 0, 7}});
  info->ReplacePoints({path::PointInfo({0, 0, 0}), path::PointInfo({0, 0, 1})},
                      TransformType::Local);
  EXPECT_FLOAT_EQ(info->totalDistance(), 7);
  EXPECT_EQ(info->transformType(), TransformType::Local);
  EXPECT_EQ(info->points().size(), 2u);
}

TEST_F(TracePaths, TheManagerAddsMarkersOnThePreviousPoseWithDecorations) {
  rt::Prefabs::Register("PathTestFlag", [](rt::Transform* p) {
    rt::GameObject* go = rt::GameObject::Create("Flag", p);
    // A scale unlike the manager's own setting, so the later check for 2 proves that the manager
    // overrides what the prefab built.
    go->transform()->SetLocalScale({9, 9, 9});
    return go;
  });
  rt::GameObject* go = rt::GameObject::Create("Manager");
  go->transform()->SetPosition({0, 0, 5});
  auto* manager = go->AddComponent<path::TraceManager>();
  EXPECT_EQ(manager->pathFile(), "/Resources/Paths");
  EXPECT_EQ(manager->lastChild(), nullptr);
  // The decoration is named by its registered prefab key, so the registration above has to come
  // before the first AddTracePoint.
  manager->instantiateObject = "PathTestFlag";
  manager->localScaleInstantiateObject = {2, 2, 2};

  rt::GameObject* first = manager->AddTracePoint();
  EXPECT_EQ(first->name(), "Point");
  // With no earlier marker to copy, the first one starts at the manager's own position.
  ExpectNear(first->transform()->position(), {0, 0, 5});
  // Moves the first marker away from the manager, so the second shows whose pose it inherits: the
  // last marker's, rotation included.
  first->transform()->SetPositionAndRotation({3, 0, 5}, Quaternion::Euler(0, 90, 0));
  rt::GameObject* second = manager->AddTracePoint();
  EXPECT_EQ(manager->lastChild(), second);
  ExpectNear(second->transform()->position(), {3, 0, 5});
  EXPECT_LT(test::Angle(second->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
  ASSERT_EQ(second->transform()->childCount(), 1);
  EXPECT_EQ(second->transform()->GetChild(0)->localScale(), Vector3(2, 2, 2));
  ExpectNear(second->transform()->GetChild(0)->position(), {3, 0, 5});

  auto* marker = first->GetComponent<TracePoint>();
  EXPECT_EQ(marker->traceManager(), manager);
  EXPECT_EQ(marker->NextChild(), second->transform());
  // The route is circular for NextChild: after the last marker comes the first. CheckIfLastPoint
  // is what tells the end apart.
  EXPECT_EQ(second->GetComponent<TracePoint>()->NextChild(), first->transform());
  EXPECT_FALSE(marker->CheckIfLastPoint());
  EXPECT_TRUE(second->GetComponent<TracePoint>()->CheckIfLastPoint());

  manager->AllInstantiatesActive(false);
  EXPECT_FALSE(first->transform()->GetChild(0)->gameObject()->activeSelf());
  manager->AllInstantiatesActive(true);
  EXPECT_TRUE(second->transform()->GetChild(0)->gameObject()->activeSelf());

  // A Ref reads as false once its object is destroyed, so it can be tested after the deletion
  // where the raw pointer `first` must not be used.
  rt::Ref<rt::GameObject> firstRef(first);
  manager->DeleteAllPoints();
  // Deleting two markers logs the text "2" exactly once.
  EXPECT_EQ(std::count_if(w.log.begin(), w.log.end(), [](auto& l) { return l.second == "2"; }), 1);
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(go->transform()->childCount(), 0);
}

TEST_F(TracePaths, AMarkerWithoutAManagerSaysSo) {
  rt::Transform* route = Markers({{0, 0, 0}});
  EXPECT_EQ(Of(route)[0]->traceManager(), nullptr);
  EXPECT_TRUE(w.Logged("There is no component TraceManager in parent of this game object..."));
  rt::GameObject* loose = rt::GameObject::Create("Loose");
  // Without a parent there are no siblings to walk, and the answer is null.
  EXPECT_EQ(loose->AddComponent<TracePoint>()->NextChild(), nullptr);
}

TEST_F(TracePaths, ADesignerSavesMarkersToAFileAndLoadsThemBack) {
  std::string folder = w.dataDir + "/paths";
  rt::GameObject* go = rt::GameObject::Create("Manager");
  auto* manager = go->AddComponent<path::TraceManager>();
  manager->tracerName = "Bridge";
  manager->autoDefineRotation = true;
  // Each new marker starts on the previous pose, so its position has to be set right after it is
  // added.
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{0, 0, 10}, Vector3{10, 0, 10}})
    manager->AddTracePoint()->transform()->SetPosition(p);
  auto saved = manager->SaveTracer(folder);
  ASSERT_NE(saved, nullptr);
  EXPECT_TRUE(std::filesystem::exists(folder + "/Bridge.json"));

  rt::GameObject* copy = rt::GameObject::Create("Copy");
  auto* loader = copy->AddComponent<path::LoadPathManager>();
  ASSERT_TRUE(loader->LoadPathFile("Bridge", folder));
  EXPECT_FLOAT_EQ(loader->tracerInfo->totalDistance(), 20);
  ASSERT_EQ(copy->transform()->childCount(), 3);
  // Coordinates and the auto-defined rotation both survive the file: the last marker still faces
  // +x, along its final leg.
  ExpectNear(copy->transform()->GetChild(2)->position(), {10, 0, 10});
  EXPECT_LT(
      test::Angle(copy->transform()->GetChild(2)->rotation(), Quaternion::LookRotation({1, 0, 0})),
      0.01f);

  // Names that would leave the folder are refused and nothing is written or built.
  manager->tracerName = "../Escape";
  EXPECT_EQ(manager->SaveTracer(folder), nullptr);
  EXPECT_FALSE(std::filesystem::exists(w.dataDir + "/Escape.json"));
  // This name resolves to the file that was just saved, so the refusal comes from the path in the
  // name and not from a missing file.
  EXPECT_FALSE(loader->LoadPathFile("../paths/Bridge", folder));
  EXPECT_FALSE(loader->LoadPathFile("Missing", folder));
  EXPECT_TRUE(w.Logged("Missing.json: the file is missing"));
  // Neither failed load added to the three markers or removed any.
  EXPECT_EQ(copy->transform()->childCount(), 3);
}

}  // namespace
}  // namespace ragshot
