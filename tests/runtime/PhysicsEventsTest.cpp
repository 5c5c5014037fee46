/*
 * Moves bodies through triggers and onto solid boxes and checks which enter, stay and exit
 * messages reach the objects on both sides. ContactLog components count the messages while the
 * world is stepped, and the tests read the counters afterwards. The cases go from plain overlaps
 * and landings to child colliders, sleeping bodies, and objects removed while touching or from
 * inside a callback.
 */
#include <gtest/gtest.h>

#include "runtime/PhysicsTestHelpers.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/PhysicsSystem.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using rt::Vector3;

// A kinematic body carried through a static trigger by its transform.
TEST(PhysicsEvents, TriggerEntersAndExitsOncePerOverlap) {
  test::TestWorld w;
  auto* zone = test::MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, false, 19);
  zone->GetComponent<rt::Collider>()->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<test::ContactLog>();
  auto* mover = test::MakeBox("Mover", {-5, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
  mover->GetComponent<rt::Rigidbody>()->SetIsKinematic(true);
  auto* moverLog = mover->AddComponent<test::ContactLog>();
  for (int pass = 0; pass < 2; ++pass) {
    // The mover goes from -5 to 5 in steps of 0.1, one per frame. It overlaps the zone while its x
    // is within 1 + 0.25 of the centre, about 25 frames per crossing.
    for (int i = 0; i <= 100; ++i) {
      mover->transform()->SetPosition({-5 + i * 0.1f, 0, 0});
      w.Step();
    }
    for (int i = 0; i <= 100; ++i) {
      mover->transform()->SetPosition({5 - i * 0.1f, 0, 0});
      w.Step();
    }
  }
  // Two passes, there and back, make four crossings, with one enter and one exit each on both
  // sides.
  EXPECT_EQ(zoneLog->triggerEnter, 4);
  EXPECT_EQ(zoneLog->triggerExit, 4);
  EXPECT_EQ(moverLog->triggerEnter, 4);
  EXPECT_EQ(moverLog->triggerExit, 4);
  EXPECT_GT(zoneLog->triggerStay, 20);
  EXPECT_EQ(zoneLog->others.front(), "Mover");
  EXPECT_EQ(zoneLog->collisionEnter, 0);
}

TEST(PhysicsEvents, CollisionEnterNormalsPointAwayFromTheOtherBody) {
  test::TestWorld w;
  auto* ground = test::MakeGround();
  auto* groundLog = ground->AddComponent<test::ContactLog>();
  auto* ball = rt::GameObject::Create("Ball");
  ball->transform()->SetPosition({0, 2, 0});
  ball->AddComponent<rt::SphereCollider>()->SetRadius(0.5f);
  auto* rb = ball->AddComponent<rt::Rigidbody>();
  auto* ballLog = ball->AddComponent<test::ContactLog>();
  // Waits for the landing instead of assuming a frame, but gives up after 300 frames, or 5 s.
  ASSERT_TRUE(w.StepUntil([&] { return ballLog->collisionEnter > 0; }, 300));
  w.StepSeconds(1);
  // Still one enter after a second at rest: lasting contact must not be reported as new.
  ASSERT_EQ(ballLog->collisionEnter, 1);
  ASSERT_EQ(groundLog->collisionEnter, 1);
  const rt::Collision& onBall = ballLog->enters[0];
  ASSERT_GT(onBall.contactCount(), 0);
  EXPECT_GT(onBall.GetContact(0).normal.y, 0.99f);  // up: from the ground toward the ball
  EXPECT_EQ(onBall.gameObject, ground);
  // The ground has no rigidbody, so the ball's report carries null here, while the ground's report
  // names the ball's body.
  EXPECT_EQ(onBall.rigidbody, nullptr);
  // The velocity is the other object's minus one's own. The ball falls 1.5 and hits at about -5.4,
  // so the ground's relative speed is about +5.4.
  EXPECT_GT(onBall.relativeVelocity.y, 1);  // the ground comes up at the falling ball
  const rt::Collision& onGround = groundLog->enters[0];
  EXPECT_LT(onGround.GetContact(0).normal.y, -0.99f);
  EXPECT_EQ(onGround.rigidbody, rb);
  EXPECT_NEAR(onGround.GetContact(0).point.y, 0, 0.05f);
  EXPECT_EQ(ballLog->collisionExit, 0);
  // Thrown up: one exit; lands again: one more enter.
  rb->SetVelocity({0, 8, 0});
  // At 8 up, the ball is still rising after 0.5 s and is back down after about 1.6 s, so this
  // window sees only the exit and the next one the second landing.
  w.StepSeconds(0.5);
  EXPECT_EQ(ballLog->collisionExit, 1);
  EXPECT_EQ(groundLog->collisionExit, 1);
  w.StepSeconds(2);
  EXPECT_EQ(ballLog->collisionEnter, 2);
}

// Messages for a collider on a body's child reach the child and the body's object.
TEST(PhysicsEvents, ChildColliderReportsToItsBody) {
  test::TestWorld w;
  auto* zone = test::MakeBox("Zone", {0, 0, 0}, {4, 1, 4}, false);
  zone->GetComponent<rt::Collider>()->SetIsTrigger(true);
  auto* body = rt::GameObject::Create("Body");
  body->transform()->SetPosition({0, 3, 0});
  // The body has no collider of its own; the sphere on its child is what meets the zone.
  body->AddComponent<rt::Rigidbody>();
  auto* bodyLog = body->AddComponent<test::ContactLog>();
  auto* part = rt::GameObject::Create("Part", body->transform());
  part->AddComponent<rt::SphereCollider>()->SetRadius(0.25f);
  auto* partLog = part->AddComponent<test::ContactLog>();
  // The sphere reaches the zone after falling 2.25, at about 0.7 s, and leaves it after 3.75, at
  // about 0.9 s. There is no ground to stop it.
  w.StepSeconds(1.5);
  EXPECT_EQ(bodyLog->triggerEnter, 1);
  EXPECT_EQ(partLog->triggerEnter, 1);
  EXPECT_EQ(bodyLog->triggerExit, 1);
}

TEST(PhysicsEvents, SleepingBodyStaysInsideItsTrigger) {
  test::TestWorld w;
  test::MakeGround();
  // The zone spans y from -0.5 to 2.5, so the box is inside it from the start and also where it
  // rests, at 0.5. The static ground reaches into the zone too, but adds no enter.
  auto* zone = test::MakeBox("Zone", {0, 1, 0}, {4, 3, 4}, false);
  zone->GetComponent<rt::Collider>()->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<test::ContactLog>();
  auto* box = test::MakeBox("Box", {0, 1.5f, 0}, {1, 1, 1}, true);
  auto* rb = box->GetComponent<rt::Rigidbody>();
  ASSERT_TRUE(w.StepUntil([&] { return rb->IsSleeping(); }, 600));
  // Read only once the body sleeps, so any later increase comes from stays sent during sleep.
  int stays = zoneLog->triggerStay;
  w.StepSeconds(2);
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_EQ(zoneLog->triggerEnter, 1);
  EXPECT_EQ(zoneLog->triggerExit, 0);
  EXPECT_GT(zoneLog->triggerStay, stays);
}

// Destroys whatever touches it, from inside the callback.
struct DestroyOnTouch : rt::Component {
  void OnTriggerEnter(rt::Collider* other) override { rt::Destroy(other->gameObject()); }
  // Deactivates instead of destroying, so the test can bring the same object back.
  void OnCollisionEnter(const rt::Collision& c) override { c.gameObject->SetActive(false); }
};

TEST(PhysicsEvents, RemovedObjectsGetNoMoreEvents) {
  test::TestWorld w;
  test::MakeGround();
  // A trigger that is destroyed while a body sits in it: no exit, nothing after.
  auto* zone = test::MakeBox("Zone", {0, 0.5f, 0}, {2, 1, 2}, false);
  zone->GetComponent<rt::Collider>()->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<test::ContactLog>();
  auto* box = test::MakeBox("Box", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, true);
  auto* boxLog = box->AddComponent<test::ContactLog>();
  w.Step(10);
  ASSERT_EQ(boxLog->triggerEnter, 1);
  ASSERT_EQ(zoneLog->triggerEnter, 1);
  rt::Destroy(zone);
  w.Step();
  // Taken one frame after the removal; the 30 frames that follow must not add to it.
  int stays = boxLog->triggerStay;
  w.Step(30);
  EXPECT_EQ(boxLog->triggerExit, 0);
  EXPECT_EQ(boxLog->triggerStay, stays);

  // Destroying or deactivating the other object from inside the callback is safe.
  auto* killer = test::MakeBox("Killer", {5, 0.5f, 0}, {2, 1, 2}, false);
  killer->GetComponent<rt::Collider>()->SetIsTrigger(true);
  killer->AddComponent<DestroyOnTouch>();
  auto* victim = test::MakeBox("Victim", {5, 3, 0}, {0.5f, 0.5f, 0.5f}, true);
  // Turns false once the object is gone, which the raw pointer could not show.
  rt::Ref<rt::GameObject> victimRef(victim);
  auto* floor = test::MakeBox("Floor", {-5, 0.5f, 0}, {2, 1, 2}, false);
  floor->AddComponent<DestroyOnTouch>();
  auto* faller = test::MakeBox("Faller", {-5, 3, 0}, {0.5f, 0.5f, 0.5f}, true);
  auto* fallerLog = faller->AddComponent<test::ContactLog>();
  w.StepSeconds(2);
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(faller->activeInHierarchy());
  // Deactivation inside the enter callback ends the contact without an exit message.
  EXPECT_EQ(fallerLog->collisionExit, 0);
  faller->SetActive(true);  // back in the world where it was
  w.Step(5);
  // Reactivated where it touched the floor, it must get a new enter, and that callback switches it
  // off again. A contact remembered from before would leave it active.
  EXPECT_FALSE(faller->activeInHierarchy());
}

}  // namespace
}  // namespace ragshot
