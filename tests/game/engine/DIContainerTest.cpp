/*
 * Exercises a static registry that keeps, for each interface type, one single slot and one list of
 * raw pointers, together with the classes that fill it. InjectorDependencies collects the
 * IDependency objects and calls Inject on them, and MonoInjector does this for its own list when
 * its object wakes. Inject is where an object may put itself in the registry. Slots and lists
 * outlive a test, so tests clear what they are about to check and should not leave local objects
 * behind.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "game/core/CoreInterfaces.h"
#include "game/engine/DIContainer.h"
#include "game/engine/InjectorDependencies.h"
#include "game/engine/MonoInjector.h"
#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

namespace ragshot::engine::DI {
namespace {

struct IThing {
  virtual ~IThing() = default;
};
struct Thing : IThing {};

TEST(DIContainer, SingleSlotStartsEmptyAndIsReplaced) {
  // A type local to this test has a slot that no other test can have filled, so it is certain to
  // be empty.
  struct INeverRegistered {
    virtual ~INeverRegistered() = default;
  };
  EXPECT_EQ(DIContainer::GetAsSingle<INeverRegistered>(), nullptr);

  Thing a, b;
  DIContainer::RegisterAsSingle<IThing>(&a);
  // The second registration replaces the first without an error.
  DIContainer::RegisterAsSingle<IThing>(&b);
  EXPECT_EQ(DIContainer::GetAsSingle<IThing>(), &b);

  try {
    DIContainer::RegisterAsSingle<IThing>(nullptr);
    FAIL();
  } catch (const rt::MissingReferenceException& e) {
    EXPECT_STREQ(e.what(), "eventObject has a null value!...");
  }
  EXPECT_EQ(DIContainer::GetAsSingle<IThing>(), &b);  // unchanged

  DIContainer::ResetSingleton<IThing>();
  EXPECT_EQ(DIContainer::GetAsSingle<IThing>(), nullptr);
}

TEST(DIContainer, RegisterKeepsOneEntryButRegisterRangeKeepsDuplicates) {
  // The list is static and may hold entries from another test.
  DIContainer::Clear<IThing>();
  Thing a, b;
  DIContainer::Register<IThing>(&a);
  DIContainer::Register<IThing>(&a);
  EXPECT_EQ(DIContainer::Bind<IThing>(), (std::vector<IThing*>{&a}));

  std::vector<IThing*> twice{&a, &a, &b};
  // The range is appended without a duplicate check, even against what is already there: one a,
  // then a, a, b makes four entries.
  DIContainer::RegisterRange<IThing>(&twice);
  EXPECT_EQ(DIContainer::Bind<IThing>(), (std::vector<IThing*>{&a, &a, &a, &b}));

  // Bind returns a copy, so clearing it leaves the registered list at four entries.
  auto copy = DIContainer::Bind<IThing>();
  copy.clear();
  EXPECT_EQ(DIContainer::Bind<IThing>().size(), 4u);

  const std::vector<IThing*>* absent = nullptr;
  EXPECT_THROW(DIContainer::RegisterRange<IThing>(absent), rt::ArgumentNullException);
  EXPECT_EQ(DIContainer::Bind<IThing>().size(), 4u);

  DIContainer::Clear<IThing>();
  EXPECT_TRUE(DIContainer::Bind<IThing>().empty());
}

TEST(DIContainer, AsSingletonTakesTheFirstPresentOfAListButOnlyTheFirstOfASequence) {
  Thing a, b;
  // In a vector, null entries are skipped until a present one is found, so this gives a and not
  // nullptr.
  std::vector<IThing*> absentFirst{nullptr, &a, &b};
  std::vector<IThing*> allAbsent{nullptr, nullptr};
  std::vector<IThing*> empty;
  EXPECT_EQ(DIContainer::AsSingleton<IThing>(&absentFirst), &a);
  EXPECT_EQ(DIContainer::AsSingleton<IThing>(&allAbsent), nullptr);
  EXPECT_EQ(DIContainer::AsSingleton<IThing>(&empty), nullptr);

  // For another kind of sequence only the first element counts: a null in front gives nullptr even
  // though a follows.
  std::list<IThing*> seqAbsentFirst{nullptr, &a};
  std::list<IThing*> seq{&b, &a};
  std::list<IThing*> seqEmpty;
  EXPECT_EQ(DIContainer::AsSingleton<IThing>(&seqAbsentFirst), nullptr);
  EXPECT_EQ(DIContainer::AsSingleton<IThing>(&seq), &b);
  EXPECT_EQ(DIContainer::AsSingleton<IThing>(&seqEmpty), nullptr);

  // The typed null picks the vector overload. A missing list throws, while an empty one merely
  // gives nullptr.
  const std::vector<IThing*>* absent = nullptr;
  EXPECT_THROW(DIContainer::AsSingleton<IThing>(absent), rt::ArgumentNullException);
}

// A design-time asset that registers itself, and one that is not a dependency.
struct IService {
  virtual ~IService() = default;
};
struct ServiceAsset : core::IAsset, IService, IDependency {
  void Inject() override {
    ++injected;
    DIContainer::RegisterAsSingle<IService>(this);
  }
  int injected = 0;
};
struct PlainAsset : core::IAsset {};
// A saved-data object reaches the injector's list through its one shared IAsset.
struct SavedDataAsset : core::IData, IDependency {
  void Awake() override {}
  void ResetData(int) override {}
  std::string GetFileName() override { return "saved"; }
  void Inject() override { ++injected; }
  int injected = 0;
};

// Being a component, this dependency can be destroyed with its scene object while a list still
// points to it, unlike the assets above.
struct SceneDependency : rt::Component, IDependency {
  void Inject() override { ++injected; }
  int injected = 0;
};

TEST(InjectorDependencies, KeepsOnlyDependenciesAndChecksIndexes) {
  ServiceAsset s1, s2;
  PlainAsset plain;
  // The plain asset and the null are dropped and the rest close up, so s2 moves from position 3 to
  // index 1 and index 2 is already out of range.
  std::vector<core::IAsset*> objects{&s1, &plain, nullptr, &s2};
  InjectorDependencies deps(&objects);
  ASSERT_EQ(deps.Count(), 2);
  // An object with several bases can have its IDependency part at a different address, hence the
  // cast before comparing.
  EXPECT_EQ(deps[0], static_cast<IDependency*>(&s1));
  EXPECT_EQ(deps[1], static_cast<IDependency*>(&s2));
  EXPECT_THROW(deps[2], rt::ArgumentOutOfRangeException);
  EXPECT_THROW(deps[-1], rt::ArgumentOutOfRangeException);

  const std::vector<core::IAsset*>* absentObjects = nullptr;
  const std::vector<IDependency*>* absentDeps = nullptr;
  try {
    InjectorDependencies bad(absentObjects);
    FAIL();
  } catch (const rt::ArgumentNullException& e) {
    EXPECT_STREQ(e.what(), "The dependencies has a null value!.");
  }
  EXPECT_THROW(InjectorDependencies{absentDeps}, rt::ArgumentNullException);
  EXPECT_THROW(deps.AddDependencies(absentDeps), rt::ArgumentNullException);
  EXPECT_EQ(deps.Count(), 2);
}

TEST(InjectorDependencies, InjectAllSkipsAbsentAndDestroyedEntries) {
  test::TestWorld w;
  ServiceAsset asset;
  auto* gone = rt::GameObject::Create("gone")->AddComponent<SceneDependency>();
  auto* kept = rt::GameObject::Create("kept")->AddComponent<SceneDependency>();
  // A list of IDependency pointers is kept as it is, null included, unlike the asset list that
  // gets filtered. With the one added below, the count is 4.
  std::vector<IDependency*> list{gone, nullptr, &asset};
  InjectorDependencies deps(&list);
  deps.AddDependency(kept);
  rt::Destroy(gone->gameObject());
  w.Step();

  deps.InjectAll();
  EXPECT_EQ(asset.injected, 1);
  EXPECT_EQ(kept->injected, 1);
  EXPECT_EQ(deps.Count(), 4);
  // The destroyed entry keeps its place and reads as nullptr, so the indexes of the others do not
  // shift.
  EXPECT_EQ(deps[0], nullptr);
}

TEST(MonoInjector, RegistersTheDesignersListWhenCreated) {
  test::TestWorld w;
  // The slot may still hold the ServiceAsset of an earlier test, because Inject registers it;
  // emptying it makes the nullptr check below meaningful.
  DIContainer::ResetSingleton<IService>();
  ServiceAsset asset;
  PlainAsset plain;
  SavedDataAsset saved;

  w.runtime->BeginBuild();  // the designer's values are set before the object wakes
  auto* injector = rt::GameObject::Create("injector")->AddComponent<main::DI::MonoInjector>();
  injector->m_Dependencies = {&plain, &asset, &saved};
  // Adding the component during a build injects nothing; that waits for EndBuild.
  EXPECT_EQ(DIContainer::GetAsSingle<IService>(), nullptr);
  w.runtime->EndBuild();

  EXPECT_EQ(asset.injected, 1);
  EXPECT_EQ(saved.injected, 1);
  EXPECT_EQ(DIContainer::GetAsSingle<IService>(), static_cast<IService*>(&asset));
  // The asset is a local object, so its pointer must leave the static slot before the test
  // returns.
  DIContainer::ResetSingleton<IService>();
}

TEST(DIContainer, DestroyedSceneObjectReadsAsEmpty) {
  test::TestWorld w;
  struct SceneThing : rt::Component, IThing {};
  auto* t = rt::GameObject::Create("t")->AddComponent<SceneThing>();
  DIContainer::RegisterAsSingle<IThing>(t);
  DIContainer::Clear<IThing>();
  DIContainer::Register<IThing>(t);
  rt::Destroy(t->gameObject());
  w.Step();
  EXPECT_EQ(DIContainer::GetAsSingle<IThing>(), nullptr);
  // The destroyed object's entry stays in the list as nullptr, so callers of Bind must check each
  // pointer.
  EXPECT_EQ(DIContainer::Bind<IThing>(), (std::vector<IThing*>{nullptr}));
  DIContainer::Clear<IThing>();
}

}  // namespace
}  // namespace ragshot::engine::DI
