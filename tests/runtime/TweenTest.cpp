/*
 * Runs tweens through a simulated world and checks both the values they write and the callbacks
 * they fire. A test creates a tween, attaches counters through Counts where callbacks matter,
 * steps frames of 1/60 s, then looks at the target and the handle. The later tests cover lifetime:
 * killing, destroyed targets, scene changes, callbacks that alter the running set, and targets
 * driven in the fixed step. Handles may outlive their tween, and asking them for their state is
 * part of what is tested.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/scene/GameObject.h"
#include "runtime/tween/TweenSystem.h"
#include "runtime/tween/Tweens.h"
#include "support/TestWorld.h"

namespace ragshot::rt {
namespace {

struct Counts {
  int complete = 0, step = 0, kill = 0, update = 0;
  // The callbacks capture this, so a Counts must stay at its address for as long as a watched
  // tween can still fire. One Counts may watch several tweens, whose events then add up.
  TweenHandle Watch(TweenHandle h) {
    return h.OnComplete([this] { ++complete; })
        .OnStepComplete([this] { ++step; })
        .OnKill([this] { ++kill; })
        .OnUpdate([this] { ++update; });
  }
};

class TweenTest : public ::testing::Test {
 protected:
  // Time scale is static and some tests change it. The destructor body runs before the member w is
  // destroyed, so the scale is restored while the world still exists.
  ~TweenTest() override { Time::SetTimeScale(1); }
  Transform* Make(const Vector3& p = Vector3::zero()) {
    GameObject* go = GameObject::Create("tweened");
    go->transform()->SetPosition(p);
    return go->transform();
  }
  test::TestWorld w;
};

TEST_F(TweenTest, MoveLandsExactlyOnItsEndAndCompletesOnce) {
  Transform* t = Make({1, 1, 1});
  Counts c;
  const Vector3 end{3.1f, -4.7f, 0.3f};
  TweenHandle h = c.Watch(Tweens::Move(t, end, 1)->SetEase(Ease::InOutFlash));
  w.Step(30);
  EXPECT_TRUE(h.IsPlaying());
  EXPECT_NEAR(t->position().x, 2.05f, 0.05f);  // halfway along an in-out curve
  int frames = 30;
  // The limit of 200 frames keeps a tween that never finishes from hanging the test. The bounds
  // below allow one frame either side of the nominal 60.
  while (h.IsActive() && frames < 200) {
    w.Step();
    ++frames;
  }
  EXPECT_GE(frames, 59);
  EXPECT_LE(frames, 61);
  // Exact equality is intended: the last write has to be the end value itself, not an
  // interpolation that comes close to it.
  EXPECT_EQ(t->position(), end);
  EXPECT_EQ(c.complete, 1);
  // A tween without loops still counts as one finished step.
  EXPECT_EQ(c.step, 1);
  EXPECT_EQ(c.kill, 1);
  w.Step(10);
  EXPECT_EQ(c.complete, 1);
  EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, LoopTypesAndCounts) {
  struct Case {
    LoopType type;
    int loops;
    // At 1.25 loops Restart is a quarter into its second run, Yoyo is a quarter of the way back
    // from 1, and Incremental has added a quarter to the 1 already gained. Yoyo ends at 0 because
    // its second loop runs backwards.
    float at1_25, atEnd;  // value after 1.25 loops, and at the end, of a 0 -> 1 tween
  };
  const Case cases[] = {
      {LoopType::Restart, 3, 0.25f, 1},
      {LoopType::Yoyo, 2, 0.75f, 0},
      {LoopType::Incremental, 3, 1.25f, 3},
  };
  for (const Case& k : cases) {
    float v = 0;
    Counts c;
    c.Watch(Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 1)
                ->SetEase(Ease::Linear)
                ->SetLoops(k.loops, k.type));
    w.Step(75);
    EXPECT_NEAR(v, k.at1_25, 0.02f) << static_cast<int>(k.type);
    // Together with the 75 frames above this overshoots the end, so the tween is finished before v
    // and c, which its callbacks refer to, go out of scope.
    w.Step(60 * k.loops);
    EXPECT_EQ(v, k.atEnd) << static_cast<int>(k.type);
    EXPECT_EQ(c.step, k.loops);
    EXPECT_EQ(c.complete, 1);
  }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteUntilKilled) {
  float v = 0;
  Counts c;
  TweenHandle h = c.Watch(Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 0.5f)
                              ->SetLoops(-1, LoopType::Incremental)
                              ->SetEase(Ease::Linear));
  w.StepSeconds(10.1);
  EXPECT_TRUE(h.IsActive());
  EXPECT_EQ(c.complete, 0);
  // 10.1 s at 0.5 s a loop is 20.2 loops, and every loop adds 1, hence the 20.2 expected for v.
  // The loop count has a looser bound to allow for rounding at a loop boundary.
  EXPECT_GE(h.completedLoops(), 19);
  EXPECT_NEAR(v, 20.2f, 0.1f);
  h.Kill();
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(c.complete, 0);
  EXPECT_EQ(c.kill, 1);
  h.Kill();  // a dead handle stays harmless
  // Setters reached through a dead handle have to do nothing, so that callers may keep a handle
  // without checking it before each use.
  h->SetEase(Ease::OutBack)->Restart();
  EXPECT_EQ(c.kill, 1);
}

// A plain Kill leaves the target where it is and fires just the kill callback. Kill(true) first
// moves the target to its end and reports completion, then reports the kill.
TEST_F(TweenTest, KillWithAndWithoutComplete) {
  Transform* a = Make();
  Transform* b = Make();
  Counts ca, cb;
  TweenHandle ha = ca.Watch(Tweens::Move(a, {10, 0, 0}, 2));
  TweenHandle hb = cb.Watch(Tweens::Move(b, {10, 0, 0}, 2));
  w.Step(30);
  Vector3 stopped = a->position();
  ha.Kill();
  hb.Kill(true);
  w.Step(30);
  EXPECT_EQ(a->position(), stopped);
  EXPECT_EQ(ca.complete, 0);
  EXPECT_EQ(ca.kill, 1);
  EXPECT_EQ(b->position(), Vector3(10, 0, 0));
  EXPECT_EQ(cb.complete, 1);
  EXPECT_EQ(cb.kill, 1);
}

TEST_F(TweenTest, TweensOfADestroyedTargetDieQuietly) {
  Transform* t = Make();
  Counts c;
  TweenHandle move = c.Watch(Tweens::Move(t, {5, 0, 0}, 1));
  TweenHandle spin = c.Watch(Tweens::Rotate(t, {0, 90, 0}, 1));
  float v = 0;
  TweenHandle linked = c.Watch(
      Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 1)->SetLink(t->gameObject()));
  w.Step(10);
  Destroy(t->gameObject());
  w.Step(100);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(spin.IsActive());
  EXPECT_FALSE(linked.IsActive());
  // Destroying the target fires neither callback, unlike Kill, so callbacks can't run on behalf of
  // an object that is gone.
  EXPECT_EQ(c.complete + c.kill, 0);
  EXPECT_LT(v, 0.5f);
  EXPECT_EQ(Tweens::activeCount(), 0);
  // A tween asked for on a destroyed or missing target is refused with one line.
  EXPECT_FALSE(Tweens::Move(nullptr, {1, 1, 1}, 1).IsActive());
  EXPECT_TRUE(w.Logged("Tweens.Move: the target is missing or destroyed"));
}

TEST_F(TweenTest, TimeScaleSlowsGameTimeTweensButNotUnscaledOnes) {
  float scaled = 0, unscaled = 0;
  Tweens::To([&] { return scaled; }, [&](float x) { scaled = x; }, 1, 1)->SetEase(Ease::Linear);
  Tweens::To([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1, 1)
      ->SetEase(Ease::Linear)
      ->SetUpdate(true);
  // At scale 0.5, 30 frames give 0.25 s of game time and 0.5 s of unscaled time. At scale 0 the
  // first tween stands still while the second finishes.
  Time::SetTimeScale(0.5f);
  w.Step(30);
  EXPECT_NEAR(scaled, 0.25f, 0.01f);
  EXPECT_NEAR(unscaled, 0.5f, 0.01f);
  Time::SetTimeScale(0);
  w.Step(30);
  EXPECT_NEAR(scaled, 0.25f, 0.01f);
  EXPECT_EQ(unscaled, 1);
}

TEST_F(TweenTest, DelayRelativeAndSpeedBased) {
  Transform* t = Make({1, 0, 0});
  TweenHandle h = Tweens::Move(t, {10, 0, 0}, 5)  // 5 units per second
                      ->SetRelative()
                      ->SetSpeedBased()
                      ->SetDelay(0.5f)
                      ->SetEase(Ease::Linear);
  w.Step(15);
  t->SetPosition({2, 0, 0});  // moved during the delay: the tween starts from here
  // The delay of 0.5 s is 30 frames, and the frame after it fixes the start at x = 2. The relative
  // end is therefore 12, and 10 units at 5 per second give a duration of 2 s.
  w.Step(15);
  w.Step(1);
  EXPECT_FLOAT_EQ(h.duration(), 2);
  w.Step(59);
  // Ninety frames are 1.5 s; less the delay that leaves 1 s of movement, so 2 + 5 = 7.
  EXPECT_NEAR(t->position().x, 7, 0.1f);
  w.Step(62);
  EXPECT_EQ(t->position(), Vector3(12, 0, 0));
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, DesignerCurveAsEaseIsReadOverItsKeys) {
  // Keys over 2..4 s, rising to twice the way at the half: the tween maps onto that span.
  AnimationCurve curve{{2, 0, 0, 0}, {3, 2, 0, 0}, {4, 1, 0, 0}};
  float v = 0;
  Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10, 1)->SetEase(curve);
  w.Step(30);
  // Half of the tween maps to key time 3, where the curve is 2, so v is 10 x 2 = 20. An eased
  // value above 1 must pass through unclamped.
  EXPECT_NEAR(v, 20, 0.01f);
  w.Step(31);
  EXPECT_EQ(v, 10);
}

TEST_F(TweenTest, KeptTweensRewindRestartAndPlayBackwards) {
  float v = 0;
  Counts c;
  TweenHandle h = c.Watch(Tweens::To([&] { return v; }, [&](float x) { v = x; }, 4, 0.5f)
                              ->SetAutoKill(false)
                              ->SetEase(Ease::Linear));
  w.Step(40);
  EXPECT_EQ(v, 4);
  EXPECT_TRUE(h.IsActive());
  EXPECT_TRUE(h.IsComplete());
  EXPECT_EQ(c.complete, 1);
  EXPECT_EQ(c.kill, 0);
  h.PlayBackwards();
  w.Step(40);
  // Arriving back at the start stops playback but isn't a completion: the count reaches 2 only
  // after the Restart below.
  EXPECT_EQ(v, 0);
  EXPECT_FALSE(h.IsPlaying());
  h.Restart();
  w.Step(15);
  EXPECT_NEAR(v, 2, 0.1f);
  w.Step(20);
  EXPECT_EQ(c.complete, 2);
  // Rewind, Goto and Complete write the value at once, with no frame in between. Rewind also
  // pauses, which is why nothing moves until Goto.
  h.Rewind();
  EXPECT_EQ(v, 0);
  EXPECT_FALSE(h.IsPlaying());
  h.Goto(0.25f);
  EXPECT_FLOAT_EQ(v, 2);
  h.Complete();
  EXPECT_EQ(v, 4);
  EXPECT_EQ(c.complete, 3);
  h.Kill();
  EXPECT_EQ(c.kill, 1);
}

TEST_F(TweenTest, RotateModes) {
  struct Case {
    RotateMode mode;
    Vector3 end;
    float halfwayY;  // Euler y half way, 0..360
  };
  const Case cases[] = {
      {RotateMode::Fast, {0, 270, 0}, 315},           // the short way: -90
      {RotateMode::FastBeyond360, {0, 270, 0}, 135},  // the long way: +270
      {RotateMode::FastBeyond360, {0, 720, 0}, 0},    // two whole turns
      {RotateMode::LocalAxisAdd, {0, 120, 0}, 60},
  };
  for (const Case& k : cases) {
    Transform* t = Make();
    TweenHandle h = Tweens::Rotate(t, k.end, 1, k.mode)->SetEase(Ease::Linear);
    w.Step(30);
    float y = t->eulerAngles().y;
    // DeltaAngle compares across the wrap, so 359.9 counts as close to 0. That matters for the 720
    // degree case, which is at 360 halfway.
    EXPECT_NEAR(Mathf::DeltaAngle(y, k.halfwayY), 0, 2) << static_cast<int>(k.mode);
    w.Step(31);
    EXPECT_FALSE(h.IsActive());
    // Rotations are compared as quaternions because different Euler angles, such as 720 and 0,
    // describe the same orientation.
    EXPECT_LT(Quaternion::Angle(t->rotation(), Quaternion::Euler(k.end)), 0.05f);
  }
  // Beyond-360 made to take the short route, looping incrementally for ever (a wheel).
  Transform* wheel = Make();
  TweenHandle h = Tweens::Rotate(wheel, {0, 0, 270}, 1, RotateMode::FastBeyond360)
                      ->SetShortestRoute(true)
                      ->SetEase(Ease::Linear)
                      ->SetLoops(-1, LoopType::Incremental);
  // The shortest route turns 270 into -90 per lap, and 2.5 laps make -225.
  w.Step(150);  // 2.5 laps of -90
  EXPECT_NEAR(Mathf::DeltaAngle(wheel->eulerAngles().z, -225), 0, 2);
  EXPECT_TRUE(h.IsActive());
}

TEST_F(TweenTest, JumpAndLookAt) {
  Transform* t = Make();
  // Two hops to a height of 2 share one second, so a hop lasts 30 frames and peaks after 15, at a
  // quarter of the distance.
  Tweens::Jump(t, {4, 0, 0}, 2, 2, 1)->SetEase(Ease::Linear);
  w.Step(15);  // top of the first hop
  EXPECT_NEAR(t->position().x, 1, 0.1f);
  EXPECT_NEAR(t->position().y, 2, 0.05f);
  w.Step(15);  // between hops
  EXPECT_NEAR(t->position().y, 0, 0.05f);
  w.Step(31);
  EXPECT_EQ(t->position(), Vector3(4, 0, 0));

  Transform* eye = Make({1, 1, 1});
  // The point differs from the eye in z alone, 6 units towards negative z, so the final heading is
  // straight back.
  Tweens::LookAt(eye, {1, 1, -5}, 0.5f);
  w.Step(31);
  EXPECT_NEAR(Vector3::Angle(eye->forward(), Vector3::back()), 0, 0.1f);
}

TEST_F(TweenTest, KillAllFindsTweensByObjectAndCallbackFaultsAreContained) {
  Transform* a = Make();
  Transform* b = Make();
  Tweens::Move(a, {1, 0, 0}, 1);
  Tweens::Rotate(a, {0, 90, 0}, 1);
  TweenHandle other =
      Tweens::Move(b, {1, 0, 0}, 0.2f)->OnComplete([] { throw std::runtime_error("boom"); });
  EXPECT_TRUE(Tweens::IsTweening(a));
  // Both tweens were started on the transform, yet the game object finds them, and the count
  // returned is the number killed.
  EXPECT_EQ(Tweens::KillAll(a->gameObject()), 2);
  EXPECT_FALSE(Tweens::IsTweening(a));
  w.Step(20);
  // The exception from the callback ends up in the log and does not keep the tween from finishing.
  EXPECT_FALSE(other.IsActive());
  EXPECT_TRUE(w.Logged("boom"));
  EXPECT_EQ(b->position(), Vector3(1, 0, 0));
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensMidUpdate) {
  Transform* t = Make();
  TweenHandle second;
  Tweens::Move(t, {1, 0, 0}, 0.25f)->OnComplete([&] {
    second = Tweens::Move(t, {1, 2, 0}, 0.25f);  // chained on completion
  });
  Transform* other = Make();
  TweenHandle victim = Tweens::Move(other, {5, 0, 0}, 1);
  // This fires after 0.1 s, in the middle of an update, and removes every tween, including the one
  // whose callback is running. The first move needs 0.25 s, so its chained follow-up never starts
  // in this half.
  Tweens::Value(0, 1, 0.1f, [](float) {})->OnComplete([] { Tweens::KillAll(); });
  w.Step(10);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_EQ(Tweens::activeCount(), 0);
  Tweens::Move(t, {1, 0, 0}, 0.25f)->OnComplete([&] {
    second = Tweens::Move(t, {1, 2, 0}, 0.25f);
  });
  w.Step(20);
  // The move ends after about 15 frames and its callback starts the second one, which is still
  // under way at frame 20.
  EXPECT_TRUE(second.IsActive());
  w.Step(20);
  EXPECT_EQ(t->position(), Vector3(1, 2, 0));
}

TEST_F(TweenTest, SceneUnloadKillsTweensExceptThoseOfKeptObjects) {
  w.runtime->RegisterScene("next", [](Scene&) {});
  Transform* kept = Make();
  DontDestroyOnLoad(kept->gameObject());
  Transform* local = Make();
  Counts c;
  TweenHandle keptMove = Tweens::Move(kept, {1, 0, 0}, 1);
  TweenHandle localMove = c.Watch(Tweens::Move(local, {1, 0, 0}, 1));
  float v = 0;
  // This tween has no target and no link, so nothing marks it as kept and the scene change ends it
  // too. As with a destroyed target, no callback fires.
  TweenHandle unlinked = c.Watch(Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 1));
  w.Step(5);
  w.runtime->LoadSceneNow("next");
  EXPECT_TRUE(keptMove.IsActive());
  EXPECT_FALSE(localMove.IsActive());
  EXPECT_FALSE(unlinked.IsActive());
  EXPECT_EQ(c.kill + c.complete, 0);
  w.Step(60);
  EXPECT_EQ(kept->position(), Vector3(1, 0, 0));
}

// A target that must be driven in the physics step, as a kinematic body would be.
class FixedStepTarget : public ITweenTarget {
 public:
  // The transform is borrowed, not owned, so it has to outlive this adapter.
  explicit FixedStepTarget(Transform* t) : t_(t) {}
  Vector3 position() const override { return t_->position(); }
  // Counts the writes and, separately, those made outside the fixed step, so the test can check
  // both how often and when the tween drives its target.
  void SetPosition(const Vector3& p) override {
    ++writes;
    outsideFixedStep += Time::inFixedTimeStep() ? 0 : 1;
    t_->SetPosition(p);
  }
  Quaternion rotation() const override { return t_->rotation(); }
  void SetRotation(const Quaternion& q) override { t_->SetRotation(q); }
  const Object* owner() const override { return t_; }
  bool wantsFixedStep() const override { return true; }
  int writes = 0, outsideFixedStep = 0;

 private:
  Transform* t_;
};

TEST_F(TweenTest, AdapterTargetsCanAskForTheFixedStep) {
  Transform* t = Make();
  // The test keeps its own share of the adapter, so the counters can still be read after the tween
  // has ended.
  auto body = std::make_shared<FixedStepTarget>(t);
  TweenHandle h = Tweens::Path(body, {{1, 0, 0}, {1, 0, 1}}, 0.4f);
  w.Step(30);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(t->position(), Vector3(1, 0, 1));
  // Exactly one write per fixed step: the arrival at the end falls on the twentieth and adds no
  // extra write. The 30 frames cover 0.5 s, enough for 0.4 s of movement.
  EXPECT_EQ(body->writes, 20);  // 0.4 s of 0.02 s steps
  EXPECT_EQ(body->outsideFixedStep, 0);
}

}  // namespace
}  // namespace ragshot::rt
