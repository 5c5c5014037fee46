/*
 * Flies bombs through a headless world and checks their rest pose, flight, burst and settling. A
 * test loads a template with Load, aims with SetTarget, fires with Shoot, then steps frames until
 * a state such as isBurst appears. Passenger velocities are compared with vectors worked out again
 * from the bomb's own forward axis and position. Settling is checked by counting awake passengers
 * frame by frame after DisablePhysics. The last test needs no flight: it feeds faulty level text
 * to the parser and reads the exception's message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/BombsWorld.h"
#include "content/levels/LevelFile.h"
#include "game/character/Bomb.h"
#include "game/character/BombCharacter.h"
#include "game/character/DefaultPosition.h"
#include "runtime/core/Exceptions.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/time/Time.h"

namespace ragshot {
namespace {

using rt::Vector3;

// The world is a base, not a member, so its constructor has registered the prefabs before a test
// body runs and tests can use w, Make and Slab directly.
struct Bombs : ::testing::Test, test::BombsWorld {
  // A bomb of `shape` loaded at `at`, facing +z, one frame old.
  Bomb* Load(const std::string& shape, const Vector3& at = {0, 5, 0}) {
    Bomb* bomb = Make<Bomb>(shape, at);
    // Initialize comes before the step, so the first frame already runs on an initialized bomb.
    bomb->Initialize(at, "");
    w.Step();
    return bomb;
  }
  // The pointer is borrowed from the bomb, and i must be below _bombCharacters.size().
  static BombCharacter* Passenger(Bomb* bomb, size_t i) { return bomb->_bombCharacters[i].get(); }
};

TEST_F(Bombs, EveryShapeIsItsOwnTemplateOfPassengersInTheirRecordedRestPose) {
  // Adding or removing a shape means changing this count as well.
  ASSERT_EQ(content::BombShapeNames().size(), 4u);
  for (const std::string& shape : content::BombShapeNames()) {
    Bomb* bomb = Load(shape);
    ASSERT_NE(bomb, nullptr) << shape;
    ASSERT_GE(bomb->_bombCharacters.size(), 3u) << shape;
    EXPECT_EQ(bomb->_bombCharactersList.size(), bomb->_bombCharacters.size()) << shape;
    for (const auto& ref : bomb->_bombCharacters) {
      BombCharacter* p = ref.get();
      ASSERT_NE(p->_defaultPosition, nullptr) << shape;
      // This must stop the test on a mismatch, because the loop below indexes defaultPositions
      // with the body's index.
      ASSERT_EQ(p->_defaultPosition->defPos.defaultPositions.size(), p->_rigidbodies.size());
      // Each passenger hangs from one root body without a joint, so 11 bodies would need 10
      // joints. With no bodies the unsigned subtraction wraps and the check fails.
      EXPECT_EQ(p->_characterJoints.size(), p->_rigidbodies.size() - 1);
      for (size_t k = 0; k < p->_rigidbodies.size(); ++k) {
        rt::Rigidbody* rb = p->_rigidbodies[k].get();
        // Passengers are held still until the burst, which turns isKinematic off.
        EXPECT_TRUE(rb->isKinematic());
        EXPECT_FALSE(rb->useGravity());
        // Sitting exactly in the asset's pose.
        EXPECT_LT(Vector3::Distance(rb->transform()->localPosition(),
                                    p->_defaultPosition->defPos.defaultPositions[k]),
                  1e-4f);
      }
    }
    // All shapes load at the same point, so the old one is destroyed and a frame passes before the
    // next arrives.
    rt::Destroy(bomb->gameObject());
    w.Step();
  }
}

TEST_F(Bombs, TheShippedRestPosesAreWhatTheToolRecords) {
  for (const std::string& pose : content::PassengerPoseNames()) {
    auto shipped = data::AssetDatabase::Get<DefaultPosition>(content::RestPoseAsset(pose));
    const std::string recorded = content::RecordRestPose(pose);
    // The comparison is on exact text: a change in number formatting or field order fails just as
    // a moved body does.
    EXPECT_EQ(shipped->ToJson(), recorded) << "assets/data/" << content::RestPoseAsset(pose)
                                           << ".json is stale: run ragshot_record_poses";
  }
}

TEST_F(Bombs, AFollowedBombBurstsHalfWayAndFlingsItsPassengersOutward) {
  Bomb* bomb = Load("BombCapsule");
  ASSERT_TRUE(bomb->isDistributeOnFly);
  const Vector3 target = bomb->transform()->position() + Vector3{0, 0, 100};
  bomb->SetTarget(target);
  bomb->Shoot();
  EXPECT_TRUE(bomb->isShootedRight);  // the ray struck something: under 190 away
  // The wait ends after 600 frames, so a bomb that does not burst fails here instead of hanging
  // the run.
  ASSERT_TRUE(w.StepUntil([&] { return bomb->isBurst(); }, 600));
  // Bursting stops the flight where it happened: 50 units short, give or take one frame's step.
  const float left = Vector3::Distance(bomb->transform()->position(), target);
  // With a frame of 1/60 s the tolerance is 50 / 60 + 0.01, about 0.84 units.
  EXPECT_NEAR(left, 50, 50 * rt::Time::deltaTime() + 0.01f);
  EXPECT_FLOAT_EQ(rt::Time::timeScale(), 1);  // the half-way slow motion is undone at once

  const Vector3 f = bomb->transform()->forward() * Bomb::kForwardPush;
  const Vector3 centre = bomb->transform()->position();
  const size_t n = bomb->_bombCharacters.size();
  // With three passengers, i = 0 and 1 get the push plus their offset from the centre, and i = 2
  // gets the push alone because i + 1 < n fails.
  for (size_t i = 0; i < n; ++i) {
    BombCharacter* p = Passenger(bomb, i);
    ASSERT_TRUE(p->isRagDoll);
    rt::Rigidbody* main = p->_rigidbody();
    // The last passenger goes straight on; the others also away from the capsule's centre.
    const Vector3 v = (i + 1 < n ? f + (p->transform()->position() - centre) : f) * 10;
    EXPECT_LT(Vector3::Distance(main->velocity(), v), 1e-3f) << "passenger " << i;
    EXPECT_FALSE(main->isKinematic());
    // Limbs have no exact expected speed, only a share of the main velocity. At 10 units per
    // second a limb may move at 7.4 to 11.
    for (size_t k = 1; k < p->_rigidbodies.size(); ++k) {
      const Vector3 limb = p->_rigidbodies[k]->velocity();
      const float share = limb.magnitude() / v.magnitude();
      EXPECT_GE(share, 0.74f - 1e-4f);
      EXPECT_LE(share, 1.1f + 1e-4f);
      // A dot product above 0.9999 keeps the limb's direction within about 0.8 degrees of the main
      // velocity.
      EXPECT_GT(Vector3::Dot(limb.normalized(), v.normalized()), 0.9999f);
      EXPECT_FALSE(p->_rigidbodies[k]->useGravity());  // no gravity for the first 0.75 s
    }
  }
  // The capsule no longer feels anything; time slows 0.35 s (real) later.
  EXPECT_FALSE(bomb->_boxCollider.front()->enabled());
  w.StepSeconds(0.4);
  EXPECT_FLOAT_EQ(rt::Time::timeScale(), Bomb::kBurstTimeScale);
  // 0.75 s of game time after the burst (slowed to 0.15) gravity comes on.
  EXPECT_FALSE(Passenger(bomb, 0)->_rigidbody()->useGravity());
  // After 0.35 s at full speed and 0.05 s at 0.15, about 0.36 s of game time has passed. The
  // remaining 0.39 s takes some 2.6 s of real time, about 157 frames at 60 a second, well under
  // the limit. The result of the wait is dropped because the next line checks the state itself.
  w.StepUntil([&] { return Passenger(bomb, 0)->_rigidbody()->useGravity(); }, 600);
  EXPECT_TRUE(Passenger(bomb, 0)->_rigidbody()->useGravity());
}

TEST_F(Bombs, AMissingBombKeepsFlyingTwoHundredAheadAtAFifthOfTheTime) {
  Bomb* bomb = Load("BombCapsule");
  // 200 units is beyond the 190 within which a shot counts as striking, unlike the 100 used for
  // the followed bomb.
  bomb->SetTarget(bomb->transform()->position() + Vector3{0, 0, 200});
  bomb->Shoot();
  EXPECT_FALSE(bomb->isShootedRight);
  ASSERT_TRUE(w.StepUntil([&] { return rt::Time::timeScale() == Bomb::kMissTimeScale; }, 600));
  EXPECT_FALSE(bomb->isBurst());
  const Vector3 pos = bomb->transform()->position();
  // The target is set anew from where the bomb is now: a bomb at z = 100 would aim at z = 300, not
  // at the original z = 200.
  EXPECT_LT(Vector3::Distance(bomb->targetPos(), pos + Vector3{0, 0, 200}), 1e-3f);
  // Ten frames at a fifth of the speed are worth about two normal ones, so only the direction of
  // travel is checked, not a distance.
  w.Step(10);
  EXPECT_GT(bomb->transform()->position().z, pos.z);  // on along its line
}

TEST_F(Bombs, AContactBurstsTheRocketStraightOn) {
  Bomb* bomb = Load("BombRocket");
  ASSERT_FALSE(bomb->isDistributeOnFly);
  // The slab's near face is at z = 11.75, while half-way to the target is z = 20, so contact has
  // to come first.
  Slab({0, 5, 12}, {6, 6, 0.5f}, physic::Layers::Solid);
  bomb->SetTarget(bomb->transform()->position() + Vector3{0, 0, 40});
  bomb->Shoot();
  ASSERT_TRUE(w.StepUntil([&] { return bomb->isBurst(); }, 600));
  EXPECT_LT(bomb->transform()->position().z, 12);  // at the wall, well before half-way
  // There is no outward part here: every passenger of the rocket must have this same velocity.
  const Vector3 f = bomb->transform()->forward() * Bomb::kForwardPush * 10;
  for (size_t i = 0; i < bomb->_bombCharacters.size(); ++i)
    EXPECT_LT(Vector3::Distance(Passenger(bomb, i)->_rigidbody()->velocity(), f), 1e-3f);
}

TEST_F(Bombs, PassengersAtRestArePutToRestOnePerFrameThenTheBombSaysSo) {
  Bomb* bomb = Load("BombCapsule");
  const size_t n = bomb->_bombCharactersList.size();
  // The last passenger still moves: the walk leaves it and stops.
  BombCharacter* moving = Passenger(bomb, n - 1);
  // This gives one passenger a speed of its own, so it cannot count as at rest when the walk
  // reaches it.
  moving->MakeRagdoll2(Vector3{0, 0, 4}, 1);
  bomb->DisablePhysics();
  // The first entry is read right after the call, which may already have settled one passenger,
  // hence the n - 1 further down. The counts are unsigned, so a count that rose would wrap to a
  // huge difference and fail too.
  std::vector<size_t> awake{bomb->passengersAwake()};
  // Eight frames must cover n - 1 passengers at one per frame; a template with many more would
  // need a longer loop.
  for (int frame = 0; frame < 8; ++frame) {
    w.Step();
    awake.push_back(bomb->passengersAwake());
  }
  // One a frame, never two, until only the moving one is left.
  for (size_t i = 1; i < awake.size(); ++i) EXPECT_LE(awake[i - 1] - awake[i], 1u) << "frame " << i;
  EXPECT_GE(awake.front(), n - 1);
  EXPECT_EQ(awake.back(), 1u);
  EXPECT_FALSE(bomb->IsPhysicsDisabled());
  EXPECT_FALSE(moving->isAtRest());
  // Settled bodies leave the physics world but stay on screen.
  BombCharacter* settled = Passenger(bomb, 0);
  EXPECT_TRUE(settled->isAtRest());
  EXPECT_FALSE(settled->_rigidbody()->enabled());
  EXPECT_TRUE(settled->gameObject()->activeInHierarchy());
  // Once it stops too, the next walk finishes the bomb.
  for (auto& rb : moving->_rigidbodies) {
    // Every body of the passenger is stopped, not just the main one, so no limb keeps it awake.
    rb->SetVelocity(Vector3::zero());
    rb->SetIsKinematic(true);
  }
  // The earlier walk has ended at the moving passenger, so a new call is needed to start again.
  bomb->DisablePhysics();
  w.Step(2);
  EXPECT_TRUE(bomb->IsPhysicsDisabled());
}

TEST_F(Bombs, ABombWithNoPassengersLeftIsAtRestAtOnce) {
  Bomb* bomb = Load("BombBarrel");
  // Only the list is emptied and _bombCharacters stays filled, so the result shows that the walk
  // goes by the list. No frame is stepped: the call itself must finish the job.
  bomb->_bombCharactersList.clear();
  bomb->DisablePhysics();
  EXPECT_TRUE(bomb->IsPhysicsDisabled());
}

}  // namespace
}  // namespace ragshot

namespace ragshot {
namespace {

TEST_F(Bombs, BadValuesOfTheNewTemplatesAreRefusedNamingFileObjectAndField) {
  struct Case {
    std::string object;
    // The text expected between quotes in the message. A bad reference is named with its
    // "overrides." prefix, the bad numbers by the bare field.
    std::string field;
  } cases[] = {
      {R"({"id": "b", "prefab": "Boss", "overrides": {"healthPoints": 0}})", "healthPoints"},
      {R"({"id": "b", "prefab": "Boss", "overrides": {"jumpPoints": ["nowhere"]}})",
       "overrides.jumpPoints"},
      {R"({"id": "b", "prefab": "ExplosiveBarrel", "overrides": {"blastRadius": -1}})",
       "blastRadius"},
      {R"({"id": "b", "prefab": "BreakableCrate", "overrides": {"breakThreshold": 0}})",
       "breakThreshold"},
      {R"({"id": "b", "prefab": "MetalCrate", "overrides": {"size": [1, 0, 1]}})", "size"},
  };
  // Used only as a name for the messages, since Parse receives the text itself.
  const std::string file = "assets/levels/city/99.json";
  for (const Case& c : cases) {
    const std::string text = R"({"settings": {"verticalAngle": 20, "horizontalAngle": 30,
        "forceCoeffEnemy": 1, "forceCoeffEnmvironment": 1}, "objects": [)" +
                             c.object + "]}";
    try {
      // Parsing and instantiating share one try, so either stage may refuse the value. ADD_FAILURE
      // does not stop the loop, and the remaining cases still run.
      content::LevelFile::Parse(text, file).Instantiate(nullptr);
      ADD_FAILURE() << c.object << ": accepted";
    } catch (const rt::DataFileException& e) {
      const std::string message = e.what();
      // Searching backwards from position 0 can match only at the start, so the message has to
      // begin with the file name.
      EXPECT_EQ(message.rfind(file, 0), 0u) << message;
      EXPECT_NE(message.find("object 'b'"), std::string::npos) << message;
      EXPECT_NE(message.find("field '" + c.field + "'"), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace ragshot
