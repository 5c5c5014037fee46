/*
 * Plays scripted pointer actions and checks which events a recorder hears and what the static
 * input state says. Each queued press, move, wait or release takes one frame, so the number passed
 * to Step has to match the queue. A press followed by a move beyond the threshold becomes a drag
 * that ends on release; without such a move the release is a click, unless the press was on the
 * UI. Whether presses on the UI can start a drag is chosen when the fixture is built.
 */
#include <gtest/gtest.h>

#include "game/input/InputFixture.h"

namespace ragshot {
namespace {

using input::ControllerInputs;
using input::InputEvents;
using input::MouseStatue;

// With the default threshold of 0, the moves in these tests all count as drag steps.
struct TouchInput : test::InputFixture {
  explicit TouchInput(bool passThroughUI = true, float smoothDrag = 0)
      : InputFixture(passThroughUI, smoothDrag) {}
};

struct SmoothTouchInput : TouchInput {
  SmoothTouchInput() : TouchInput(true, 5) {}
};

TEST_F(SmoothTouchInput, MovesUpToTheThresholdAreNoDragStep) {
  struct Case {
    float move;
    const char* heardAfterMove;
    const char* heardAfterRelease;
  };
  // The threshold itself is still no step: a move of 5.0 stays a click and 5.1 starts a drag. The
  // second text covers the whole gesture, since the recorder is not cleared before the release.
  for (Case c : {Case{5.0f, "", "click"}, Case{5.1f, "begin drag", "begin drag end"}}) {
    SCOPED_TRACE(c.move);
    // The recorder keeps what it heard in the previous case, so it must be emptied first.
    recorder->heard.clear();
    w.input->Press(kOffUI);
    w.input->Move({kOffUI.x + c.move, kOffUI.y});
    w.Step(2);
    EXPECT_EQ(recorder->kinds(), c.heardAfterMove);
    w.input->Release();
    w.Step();
    EXPECT_EQ(recorder->kinds(), c.heardAfterRelease);
    EXPECT_FALSE(InputEvents::isDragging());
  }
  // Small steps count from the last drag step, not from the press.
  recorder->heard.clear();
  w.input->Press(kOffUI);
  w.input->Move({kOffUI.x + 3, kOffUI.y});
  w.input->Move({kOffUI.x + 6, kOffUI.y});  // 6 from the press: a step
  w.input->Move({kOffUI.x + 9, kOffUI.y});  // 3 from the last step: none
  w.Step(4);
  // Only the move to 6 counts. Measured from the press, the move to 9 would have added a second
  // drag.
  EXPECT_EQ(recorder->kinds(), "begin drag");
  w.input->Release();
  w.Step();
}

TEST_F(TouchInput, FirstStepRaisesBeginDragAndDragWithOneRecord) {
  w.input->Press({100, 200});
  w.input->Move({130, 240});
  w.input->Move({160, 280});
  w.Step(3);
  // kinds() gives one word per event, so this is three records: a begin, the first drag and the
  // second drag.
  ASSERT_EQ(recorder->kinds(), "begin drag drag");
  auto& begin = recorder->heard[0];
  auto& first = recorder->heard[1];
  auto& second = recorder->heard[2];
  // The first step raises both events in the same frame with the same positions, so a listener to
  // either one misses no movement.
  EXPECT_EQ(begin.frame, first.frame);
  EXPECT_EQ(begin.info.initPoint, first.info.initPoint);
  EXPECT_EQ(begin.info.lastPosition, first.info.lastPosition);
  EXPECT_EQ(first.info.initPoint, rt::Vector3(100, 200, 0));
  EXPECT_EQ(first.info.lastPosition, rt::Vector3(100, 200, 0));  // the press, before any step
  EXPECT_EQ(second.info.lastPosition, rt::Vector3(130, 240, 0));
  // Derived values read the live pointer.
  EXPECT_EQ(second.info.currentPosition(), rt::Vector3(160, 280, 0));
  // From the press at (100, 200) to (160, 280) is (60, 80), with length 100; from the last step at
  // (130, 240) it is (30, 40). These are read before the release is played.
  EXPECT_EQ(second.info.daltaDrag(), rt::Vector3(60, 80, 0));
  EXPECT_FLOAT_EQ(second.info.lengthDrag(), 100.0f);
  EXPECT_EQ(second.info.lastDaltaDrag(), rt::Vector3(30, 40, 0));
  EXPECT_TRUE(InputEvents::isDragging());
  w.input->Release();
  w.Step();
  EXPECT_EQ(recorder->kinds(), "begin drag drag end");
  // A release that ends a drag is not also a click.
  EXPECT_FALSE(InputEvents::isClicked());
}

TEST_F(TouchInput, PressOnAButtonStillDragsWhenPassingThroughButIsNoClick) {
  w.input->Press(kOnButton);
  w.input->Move({kOnButton.x + 40, kOnButton.y});
  w.Step(2);
  EXPECT_EQ(recorder->kinds(), "begin drag");
  w.input->Release();
  w.Step();
  // Removes the drag's events so that the tap below is judged alone.
  recorder->heard.clear();

  w.input->Press(kOnButton);
  w.Step(2);
  w.input->Release();
  w.Step();
  EXPECT_FALSE(InputEvents::isClicked());
  EXPECT_EQ(recorder->kinds(), "");
  // Off the UI the same tap is a click.
  w.input->Tap(kOffUI);
  w.Step(2);
  EXPECT_EQ(recorder->kinds(), "click");
}

struct BlockingTouchInput : TouchInput {
  BlockingTouchInput() : TouchInput(false, 0) {}
};

TEST_F(BlockingTouchInput, PressOnUIIsIgnoredUnlessPassingThrough) {
  // The decision is made at the press: the whole gesture is ignored, even after the pointer has
  // left the button.
  w.input->Press(kOnButton);
  w.input->Move({kOnButton.x + 300, kOnButton.y + 300});  // dragged off the button
  w.Step(2);
  w.input->Release();
  w.Step();
  EXPECT_EQ(recorder->kinds(), "");
  // A press off the UI that ends over it is a drag as usual.
  w.input->Press(kOffUI);
  w.input->Move(kOnButton);
  w.Step(2);
  w.input->Release();
  w.Step();
  EXPECT_EQ(recorder->kinds(), "begin drag end");
}

TEST_F(TouchInput, IsClickedOnlyInTheClickFrameAndOnlyWithInputOn) {
  w.input->Tap(kOffUI);
  // A tap takes two frames. This one plays the press; the release in the next frame makes the
  // click.
  w.Step();
  EXPECT_FALSE(InputEvents::isClicked());
  w.Step();
  EXPECT_TRUE(InputEvents::isClicked());
  w.Step();
  EXPECT_FALSE(InputEvents::isClicked());

  // Input off just after a click: the flag does not linger.
  w.input->Tap(kOffUI);
  w.Step(2);
  ASSERT_TRUE(InputEvents::isClicked());
  // Switched off while the flag is still set, so the next frame has to clear it although input is
  // no longer handled.
  ControllerInputs::s_EnableInputs = false;
  w.Step();
  EXPECT_FALSE(InputEvents::isClicked());

  recorder->heard.clear();
  w.input->Tap(kOffUI);
  w.Step(3);
  EXPECT_FALSE(InputEvents::isClicked());
  EXPECT_EQ(recorder->kinds(), "");
}

TEST_F(TouchInput, InputOffMidDragLeavesTheDragUntilTheNextPress) {
  w.input->Press({100, 100});
  w.input->Move({150, 100});
  w.Step(2);
  ASSERT_TRUE(InputEvents::isDragging());
  ControllerInputs::s_EnableInputs = false;
  w.input->Move({200, 100});
  // Played while input is off, so the release goes unnoticed and the drag state stays set.
  w.input->Release();
  w.Step(2);
  EXPECT_EQ(recorder->kinds(), "begin drag");  // no end-drag, no further drag
  EXPECT_TRUE(InputEvents::isDragging());
  ControllerInputs::s_EnableInputs = true;
  // Switching input on again does not end the old drag; only the next press resets it.
  w.Step(2);
  EXPECT_TRUE(InputEvents::isDragging());
  w.input->Press({100, 100});
  w.Step();
  EXPECT_FALSE(InputEvents::isDragging());
  // That press is counted afresh; the stale one is never released.
  w.input->Release();
  w.Step();
  // The recorder was not cleared, so this shows the first drag without an end, followed by the new
  // click.
  EXPECT_EQ(recorder->kinds(), "begin drag click");
}

TEST_F(TouchInput, AListenerSubscribedTwiceHearsTwice) {
  // The fixture has already subscribed the recorder once, so each click now reaches it twice.
  input::InputEvents::SubscribeClick(recorder);
  w.input->Tap(kOffUI);
  w.Step(2);
  EXPECT_EQ(recorder->kinds(), "click click");

  // Removes one of the two subscriptions, so the next tap adds a single click to the two already
  // heard.
  input::InputEvents::UnsubscribeClick(recorder);
  w.input->Tap(kOffUI);
  w.Step(2);
  EXPECT_EQ(recorder->kinds(), "click click click");
}

TEST_F(TouchInput, MouseStateFollowsThePointerAndTheSwitch) {
  struct Frame {
    MouseStatue state;
    bool any;
  };
  w.input->Press(kOffUI);
  w.input->Wait();
  w.input->Release();
  // Three actions are queued, so the fourth frame has no pointer activity.
  std::vector<Frame> want = {{MouseStatue::Down, true},
                             {MouseStatue::Idle, true},
                             {MouseStatue::Up, true},
                             {MouseStatue::Non, false}};
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    w.Step();
    EXPECT_EQ(ControllerInputs::GetMouseState(), want[i].state);
    EXPECT_EQ(ControllerInputs::OnMouse(), want[i].any);
    // Asking for Non gives false even when Non is the current state.
    EXPECT_EQ(ControllerInputs::OnMouse(want[i].state), want[i].state != MouseStatue::Non);
  }
  w.input->Press(kOnButton);
  w.input->Wait();
  w.Step();
  // With the second argument false, a press over the UI does not count; with true the UI is not
  // considered. The null stands for the default ray caster.
  EXPECT_FALSE(ControllerInputs::OnMouse(MouseStatue::Down, false, nullptr));
  EXPECT_TRUE(ControllerInputs::OnMouse(MouseStatue::Down, true, nullptr));
  EXPECT_FALSE(ControllerInputs::OnMouse(false, nullptr));
  EXPECT_TRUE(ControllerInputs::IsRaycastedUI(raycaster));
  w.Step();
  EXPECT_TRUE(ControllerInputs::OnMouse(MouseStatue::Idle, false, nullptr));  // only presses
  ControllerInputs::s_EnableInputs = false;
  EXPECT_EQ(ControllerInputs::GetMouseState(), MouseStatue::Non);
  EXPECT_FALSE(ControllerInputs::OnMouse());
  EXPECT_FALSE(ControllerInputs::OnMouse(MouseStatue::Idle));
  // The pointer position can still be read while input is off.
  EXPECT_EQ(ControllerInputs::mousePosition(), rt::Vector3(270, 480, 0));
}

TEST_F(TouchInput, MissingRayCasters) {
  // Off beforehand, so the check below can show that the failed setup did not switch it on.
  ControllerInputs::s_EnableInputs = false;
  rt::Destroy(raycaster);
  w.Step();
  // A scene whose input component has no ray caster: one error line, nothing set up.
  MakeInputSystem(nullptr, true, 0, true);
  EXPECT_EQ(w.CountLogged("Graphic Raycaster has null reference."), 1);
  EXPECT_FALSE(ControllerInputs::s_EnableInputs);
  // The default caster is gone too: a UI test cannot be made.
  ControllerInputs::s_EnableInputs = true;
  EXPECT_THROW(ControllerInputs::IsRaycastedUI(nullptr), rt::ArgumentNullException);
  // A press is needed here because the UI is tested only for presses; without one the call would
  // not need a caster.
  w.input->Press(kOffUI);
  w.Step();
  EXPECT_THROW(ControllerInputs::OnMouse(MouseStatue::Down, false, nullptr),
               rt::ArgumentNullException);
  // No UI test needed, no caster needed.
  EXPECT_TRUE(ControllerInputs::OnMouse(MouseStatue::Down, true, nullptr));
}

}  // namespace
}  // namespace ragshot
