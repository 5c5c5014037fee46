/*
 * Checks which poses a player has found, which of them are in the hand of four slots, and which
 * one is selected, first on the settings object and then through the two screens that show it.
 * PlacementSettings makes each change, raises find, appoint and depose events, and writes the
 * result to a save file; the strip and the panel follow those changes. The fixture records the
 * events in order and can load a new settings object over the same file, which stands for the next
 * run. The selection and the pose-change delegate are static, so the fixture takes care to drop
 * the old settings and clear the delegate.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/apps/EventsLogger.h"
#include "game/main/level/MainGameplayDelegats.h"
#include "game/main/ui/PlacementSelectView.h"
#include "game/main/ui/PlacementsSelectionPanel.h"
#include "game/metagame/PlacementPanel.h"
#include "game/metagame/PlacementSettings.h"
#include "game/metagame/PlacementView.h"
#include "runtime/core/Exceptions.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/storage/SaveFile.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using metagame::PlacementInfo;
using metagame::PlacementSettings;

// Sets just the animation name. The tests rely on a pose's id being its place in the list, so id 5
// goes with Pose5.
std::vector<std::shared_ptr<PlacementInfo>> Poses(int n) {
  std::vector<std::shared_ptr<PlacementInfo>> list;
  for (int i = 0; i < n; ++i) {
    auto p = std::make_shared<PlacementInfo>();
    p->animationName = "Pose" + std::to_string(i);
    list.push_back(p);
  }
  return list;
}

// Eight poses in save slot 0, loaded as the game loads them.
struct Placements : ::testing::Test {
  // Declared first so that the data directory is ready before the settings load from it and is
  // removed after they are gone.
  test::TestWorld w;
  std::shared_ptr<PlacementSettings> settings;
  std::vector<std::string> events;  // "find 3", "appoint 3", "depose 0", in order
  std::vector<std::string> poses;   // pose changes raised

  // The delegate is cleared before subscribing so that no listener from elsewhere remains, and
  // this comes after Load so that poses raised while loading are not recorded.
  void SetUp() override {
    Load();
    MainGameplayDelegats::onChangePose.Clear();
    MainGameplayDelegats::onChangePose.Subscribe(
        [this](const std::string& p) { poses.push_back(p); });
  }
  // The subscribed lambda holds this fixture, so it must not stay on the static delegate after the
  // test.
  void TearDown() override { MainGameplayDelegats::onChangePose.Clear(); }

  // A fresh asset over the same save file, as the next run of the game would read it.
  void Load() {
    settings.reset();  // the old list and its selection go first
    settings = std::make_shared<PlacementSettings>(0, Poses(8));
    // Awake comes before the subscriptions, so the events list holds what a test does and not what
    // loading does.
    settings->Awake();
    settings->onFindPlacement().Subscribe([this](PlacementInfo* p) { Note("find", p); });
    settings->onAppointPlacement().Subscribe([this](PlacementInfo* p) { Note("appoint", p); });
    settings->onDesposePlacement().Subscribe([this](PlacementInfo* p) { Note("depose", p); });
  }
  void Note(const char* what, PlacementInfo* p) {
    events.push_back(what + (" " + std::to_string(p->id)));
  }
  PlacementInfo* P(int id) { return settings->GetPacementInfo(id); }
  // Ids in slot order, with empty slots left out: after slot 1 is emptied, 0, 1, 2, 3 reads 0, 2,
  // 3.
  std::vector<int> Slots() const {
    std::vector<int> ids;
    for (PlacementInfo* p : settings->GetPlacementsAppointed()) ids.push_back(p->id);
    return ids;
  }
  // Answers -1 when nothing is selected, which no pose has as its id.
  int Selected() const {
    PlacementInfo* s = PlacementSettings::placementSelected();
    return s ? s->id : -1;
  }
  std::string File() const { return w.dataDir + "/data/Placements0.json"; }
};

TEST_F(Placements, ANewPlayerOwnsTheFirstPoseInSlotZeroAndHasItSelected) {
  EXPECT_EQ(settings->TotalExists(), 1);
  EXPECT_TRUE(P(0)->isExist);
  EXPECT_EQ(P(0)->appointedId, 0);
  EXPECT_EQ(Selected(), 0);
  EXPECT_TRUE(P(0)->isSelected);
  // Slot 0 is taken by the first pose, so 1 is the lowest empty slot.
  EXPECT_EQ(settings->PlaceAppointID(), 1);
  EXPECT_EQ(settings->FirstAppointID(), 0);
  EXPECT_EQ(settings->GetNextClaimPlacement(), P(1));
  // Eight poses have ids 0 to 7, so 8 and -1 lie just outside on either side.
  EXPECT_THROW(settings->GetPacementInfo(8), rt::ArgumentOutOfRangeException);
  EXPECT_THROW(settings->GetPacementInfo(-1), rt::ArgumentOutOfRangeException);
}

TEST_F(Placements, AFifthFoundPoseDeposesSlotZeroTakesItAndIsSelected) {
  for (int id = 1; id <= 3; ++id) ASSERT_TRUE(settings->MakePlacementFound(P(id)));
  EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 2, 3}));
  // The first three finds filled slots 1 to 3 and raised events of their own; they are dropped so
  // that the list below shows the fifth pose alone.
  events.clear();
  ASSERT_TRUE(settings->MakePlacementFound(P(4)));
  // Pose 4 takes over slot 0 and the others keep their slots, which is why it comes first here.
  EXPECT_EQ(Slots(), (std::vector<int>{4, 1, 2, 3}));
  EXPECT_EQ(P(4)->appointedId, 0);
  EXPECT_FALSE(P(0)->isApointed());
  EXPECT_TRUE(P(0)->isExist) << "found poses are never lost";
  EXPECT_EQ(Selected(), 4);
  // The find event is raised last, so whoever hears it already sees the pose in its slot.
  EXPECT_EQ(events, (std::vector<std::string>{"depose 0", "appoint 4", "find 4"}));
  EXPECT_FALSE(settings->MakePlacementFound(P(4))) << "found once";

  Load();  // saved: the next run sees the same hand
  EXPECT_EQ(Slots(), (std::vector<int>{4, 1, 2, 3}));
  EXPECT_EQ(settings->TotalExists(), 5);
  // The file keeps the pose id under the slot number. The default of -9 is no pose id, so a
  // missing key would show.
  EXPECT_EQ(rt::SaveFile::Load<int>("Appointed0", File(), -9), 4);
  EXPECT_TRUE(rt::SaveFile::Load<bool>("Exists4", File(), false));
}

TEST_F(Placements, DeposingFromZeroTwoThreeSelectsTheLowestSlotsPose) {
  for (int id = 1; id <= 3; ++id) settings->MakePlacementFound(P(id));
  // Slots 0, 2 and 3 stay filled. Poses do not move up to close the gap.
  ASSERT_TRUE(settings->MakeDepose(P(1)));
  EXPECT_EQ(Slots(), (std::vector<int>{0, 2, 3}));
  settings->SetPlacementSelected(P(3));
  ASSERT_TRUE(settings->MakeDepose(P(2)));
  // Pose 3 was selected and is still in hand, yet deposing pose 2 moves the selection to the pose
  // in slot 0.
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(Slots(), (std::vector<int>{0, 3}));
  EXPECT_EQ(settings->PlaceAppointID(), 1) << "the lowest empty slot is filled next";
  ASSERT_TRUE(settings->MakeAppoint(P(1)));
  // Slots 1 and 2 are both empty at this point, so pose 1 goes to the lower one, and appointing it
  // also selects it.
  EXPECT_EQ(P(1)->appointedId, 1);
  EXPECT_EQ(Selected(), 1);
}

TEST_F(Placements, RefusedAppointsAndDeposesChangeNothing) {
  for (int id = 1; id <= 3; ++id) settings->MakePlacementFound(P(id));
  settings->MakeDepose(P(1));
  settings->MakeDepose(P(2));
  settings->MakeDepose(P(3));
  // Only pose 0 is left in hand here, which sets up the refusals that follow.
  events.clear();
  EXPECT_FALSE(settings->MakeDepose(P(0))) << "one pose always stays in hand";
  EXPECT_FALSE(settings->MakeDepose(P(2))) << "not appointed";
  EXPECT_FALSE(settings->MakeAppoint(P(0))) << "already appointed";
  EXPECT_FALSE(settings->MakeAppoint(P(5))) << "not found";
  // Poses 1 to 3 go back into slots 1 to 3, so the hand is full when pose 4 is found.
  for (int id = 1; id <= 3; ++id) settings->MakeAppoint(P(id));
  settings->MakePlacementFound(P(4));  // deposes slot 0 and takes it
  settings->MakeAppoint(P(0));
  EXPECT_FALSE(settings->MakeAppoint(P(0))) << "already appointed";
  events.clear();
  settings->MakeDepose(P(1));
  settings->MakePlacementFound(P(5));
  // Deposing pose 1 has freed slot 1, so pose 5 goes there and nobody is pushed out of slot 0.
  EXPECT_EQ(Slots(), (std::vector<int>{4, 5, 2, 3}));
  EXPECT_FALSE(settings->MakeAppoint(P(0))) << "four in hand";
  // There is one depose, the one asked for. The refused appoint raises nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"depose 1", "appoint 5", "find 5"}));
}

TEST_F(Placements, LoadingKeepsTheSelectionInHandAndSkipsSlotsNamingUnknownPoses) {
  // The lowest slot names pose 6 (beyond the first five); a later slot names a pose the list
  // does not hold.
  rt::SaveFile::Save<int>("Appointed0", 6, File());
  rt::SaveFile::Save<int>("Appointed1", 2, File());
  rt::SaveFile::Save<int>("Appointed2", 40, File());
  // A slot entry alone is not enough for a proper save: the poses must also be marked as found.
  for (int id : {2, 6}) rt::SaveFile::Save<bool>("Exists" + std::to_string(id), true, File());
  Load();
  EXPECT_EQ(Slots(), (std::vector<int>{6, 2}));
  EXPECT_EQ(Selected(), 6) << "the selection is the pose in the lowest slot, whatever its id";
  EXPECT_TRUE(w.Logged("Placements0: Appointed2 names placement 40"));
  // The slot naming pose 40 counts as empty, so it is the next to be filled.
  EXPECT_EQ(settings->PlaceAppointID(), 2);
}

TEST_F(Placements, UnlockOwnsEveryPoseWithTheFirstFourInHand) {
  settings->Unlock();
  // Loading again shows that the unlock was saved and not just held in memory.
  Load();
  EXPECT_EQ(settings->TotalExists(), 8);
  EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 2, 3}));
  // With each pose found there is none left to claim, and the answer is null.
  EXPECT_EQ(settings->GetNextClaimPlacement(), nullptr);
}

TEST_F(Placements, CompareOrdersByIdAndAMissingOneIsSmaller) {
  EXPECT_LT(P(1)->CompareTo(P(2)), 0);
  EXPECT_EQ(P(2)->CompareTo(P(2)), 0);
  // A null pose sorts before a real one, so comparing with it gives 1.
  EXPECT_EQ(P(2)->CompareTo(nullptr), 1);
}

// The screens, built by hand with one row and one strip entry template.
struct PlacementScreens : Placements {
  // Both screens are null until Build is called, so a test can prepare the save file or the
  // settings first.
  main::ui::PlacementsSelectionPanel* strip = nullptr;
  metagame::PlacementPanel* panel = nullptr;

  static rt::Button* AddButton(rt::GameObject* go) {
    go->AddComponent<rt::RectTransform>();
    return go->AddComponent<rt::Button>();
  }
  // Registers the strip entry and row templates by name. The lambdas capture nothing, so they may
  // stay registered after the fixture is gone.
  static void RegisterTemplates() {
    rt::Prefabs::Register("TestSelectView", [](rt::Transform* parent) {
      auto* go = rt::GameObject::Create("Entry", parent);
      auto* view = go->AddComponent<main::ui::PlacementSelectView>();
      view->_selectButton = AddButton(go);
      view->_select = rt::GameObject::Create("Mark", go->transform());
      return go;
    });
    rt::Prefabs::Register("TestPlacementRow", [](rt::Transform* parent) {
      auto* go = rt::GameObject::Create("Row", parent);
      auto* view = go->AddComponent<metagame::PlacementView>();
      view->_placeButton = AddButton(go);
      view->_appointButton = rt::GameObject::Create("Appoint", go->transform());
      view->_deposeButton = rt::GameObject::Create("Depose", go->transform());
      return go;
    });
  }
  // Templates go in first because the screens name them as prefabs. The fields are set between
  // BeginBuild and EndBuild, and the one step at the end gives the strip the first frame in which
  // it fires the selected pose.
  void Build() {
    RegisterTemplates();
    w.runtime->BeginBuild();
    auto* root = rt::GameObject::Create("Placements");
    strip = root->AddComponent<main::ui::PlacementsSelectionPanel>();
    strip->_settings = settings;
    strip->_selectedViewPrefab = rt::Prefab("TestSelectView");
    strip->_contents = rt::GameObject::Create("Entries", root->transform())->transform();
    auto* screen = rt::GameObject::Create("Screen", root->transform());
    panel = screen->AddComponent<metagame::PlacementPanel>();
    panel->_settings = settings;
    panel->_productViewPrefab = rt::Prefab("TestPlacementRow");
    panel->_appointParent = rt::GameObject::Create("Hand", screen->transform())->transform();
    panel->_deposesParent = rt::GameObject::Create("Others", screen->transform())->transform();
    panel->_contents = rt::GameObject::Create("Contents", screen->transform());
    panel->_selectedPanel = root;
    w.runtime->EndBuild();
    w.Step();
  }
  // Ids in the order the strip shows them, which is by id and so can differ from Slots().
  std::vector<int> StripIds() const {
    std::vector<int> ids;
    for (auto* v : strip->selectViews()) ids.push_back(v->info()->id);
    return ids;
  }
  // Reads the rows in child order. Each child of the given parent must be a row, since its view is
  // used directly.
  std::vector<int> RowIds(rt::Transform* parent) const {
    std::vector<int> ids;
    for (int i = 0; i < parent->childCount(); ++i)
      ids.push_back(parent->GetChild(i)->GetComponent<metagame::PlacementView>()->info()->id);
    return ids;
  }
};

TEST_F(PlacementScreens, TheStripListsTheHandInIdOrderAndFiresTheSelectedPose) {
  for (int id : {5, 1, 3}) rt::SaveFile::Save<bool>("Exists" + std::to_string(id), true, File());
  rt::SaveFile::Save<int>("Appointed0", 5, File());
  rt::SaveFile::Save<int>("Appointed1", 1, File());
  rt::SaveFile::Save<int>("Appointed2", 3, File());
  Load();
  Build();
  // The slots hold 5, 1 and 3 in that order, but the strip sorts by id. The selection still
  // follows the slots, so it is pose 5.
  EXPECT_EQ(StripIds(), (std::vector<int>{1, 3, 5}));
  ASSERT_FALSE(poses.empty());
  EXPECT_EQ(poses.back(), "Pose5") << "the strip's first frame fires the selected pose";
  // Pose 5 is the last of the three entries.
  auto* five = strip->selectViews()[2];
  EXPECT_TRUE(five->_select->activeSelf());
  EXPECT_FALSE(five->_selectButton->IsInteractable()) << "the selected entry cannot be tapped";

  // Forgets the pose fired during Build, so that the tap has to account for exactly one change.
  poses.clear();
  strip->selectViews()[0]->_selectButton->onClick.Invoke();
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(poses, (std::vector<std::string>{"Pose1"}));
  EXPECT_TRUE(strip->selectViews()[0]->_select->activeSelf());
  // The mark moves from one entry to the other; the entry fetched before the tap is still the one
  // on the strip.
  EXPECT_FALSE(five->_select->activeSelf());
}

TEST_F(PlacementScreens, AFoundPoseRebuildsTheStripAndGetsItsRowAtOnce) {
  Build();
  for (int id = 1; id <= 3; ++id) settings->MakePlacementFound(P(id));
  // No frame is stepped between the finds and this check, so the strip must be rebuilt while the
  // event is being handled.
  EXPECT_EQ(StripIds(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(RowIds(panel->_appointParent), (std::vector<int>{0, 1, 2, 3}));
  settings->MakePlacementFound(P(4));
  // The slots now hold 4, 1, 2, 3, and both the strip and the hand rows put them in id order.
  EXPECT_EQ(StripIds(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(RowIds(panel->_appointParent), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(RowIds(panel->_deposesParent), (std::vector<int>{0})) << "pushed out of the hand";
}

TEST_F(PlacementScreens, TappingRowsMovesPosesInAndOutOfTheHandInIdOrder) {
  for (int id = 1; id <= 3; ++id) settings->MakePlacementFound(P(id));
  settings->MakeDepose(P(1));
  settings->MakeDepose(P(2));
  apps::EventsLogger::ClearEvents();
  Build();
  EXPECT_EQ(RowIds(panel->_appointParent), (std::vector<int>{0, 3}));
  // Poses 4 to 7 have not been found and get no row in either list.
  EXPECT_EQ(RowIds(panel->_deposesParent), (std::vector<int>{1, 2}));
  // The second row among the others belongs to pose 2.
  auto* row2 = panel->_deposesParent->GetChild(1)->GetComponent<metagame::PlacementView>();
  row2->_placeButton->onClick.Invoke();
  // The row goes between 0 and 3, where its id belongs, and not at the end.
  EXPECT_EQ(RowIds(panel->_appointParent), (std::vector<int>{0, 2, 3}));
  // The same row has moved to the other parent, and its buttons now offer the opposite action.
  EXPECT_TRUE(row2->_deposeButton->activeSelf());
  EXPECT_FALSE(row2->_appointButton->activeSelf());
  // The one button works both ways: a second tap puts the pose back among the others.
  row2->_placeButton->onClick.Invoke();
  EXPECT_EQ(RowIds(panel->_deposesParent), (std::vector<int>{1, 2}));

  // A pose made here and never marked as found. It is separate from the list's own pose 7, so the
  // settings are not touched.
  PlacementInfo stranger;
  stranger.id = 7;
  row2->Initialize(panel, &stranger);
  try {
    row2->OnClickPlace();
    FAIL() << "a pose that is not found cannot be tapped";
  } catch (const rt::Exception& e) {
    EXPECT_STREQ(e.what(), "The placement is not exist and you try to appoint...");
  }
}

}  // namespace
}  // namespace ragshot
