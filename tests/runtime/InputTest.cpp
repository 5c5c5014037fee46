/*
 * Plays scripted pointer and key events into a runtime and checks the down, held and up states
 * game code sees on each frame, then records such a session and replays it. Events wait in the
 * input source's queue; a Step runs one frame and takes one queued entry, where a Together group
 * counts as one. PointerLog reads Input from inside Update, so the comparisons use the game's view
 * and not the queue's. Recorded events pass through their text form before playback, which ties
 * the parser and formatter into the same check.
 */
#include <gtest/gtest.h>

#include "runtime/input/Input.h"
#include "runtime/input/InputEventText.h"
#include "runtime/input/InputSource.h"
#include "runtime/input/PlaybackInput.h"
#include "runtime/input/RecordingInput.h"
#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using rt::Input;
using rt::Vector2;

// What Update saw of the pointer, frame by frame.
struct PointerLog : rt::Component {
  struct Frame {
    bool down, held, up;
    float x, y;
  };
  // One entry per Update, so once the component exists the index is the number of the stepped
  // frame.
  std::vector<Frame> frames;
  void Update() override {
    rt::Vector3 p = Input::mousePosition();
    frames.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                      Input::GetMouseButtonUp(0), p.x, p.y});
  }
};

struct InputFixture : ::testing::Test {
  test::TestWorld w;
  PointerLog* log = nullptr;
  // The log is created before the test queues input, so entry 0 is the frame of the first event.
  void SetUp() override { log = rt::GameObject::Create("log")->AddComponent<PointerLog>(); }
};

TEST_F(InputFixture, DragIsPressMovesAndReleaseOnConsecutiveFrames) {
  // Two moves cover (200, 400), so the pointer advances by (100, 200) per frame: (200, 400), then
  // (300, 600). With press and release this takes four frames; the other two are idle.
  w.input->Drag({100, 200}, {300, 600}, 2);
  w.Step(6);
  ASSERT_EQ(log->frames.size(), 6u);
  struct Want {
    bool down, held, up;
    float x, y;
  };
  // Down comes together with held on the press frame, while on the release frame up is set and
  // held is already false. The position stays at the last point afterwards.
  const Want want[] = {{true, true, false, 100, 200},   {false, true, false, 200, 400},
                       {false, true, false, 300, 600},  {false, false, true, 300, 600},
                       {false, false, false, 300, 600}, {false, false, false, 300, 600}};
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(log->frames[i].down, want[i].down);
    EXPECT_EQ(log->frames[i].held, want[i].held);
    EXPECT_EQ(log->frames[i].up, want[i].up);
    EXPECT_FLOAT_EQ(log->frames[i].x, want[i].x);
    EXPECT_FLOAT_EQ(log->frames[i].y, want[i].y);
  }
  EXPECT_TRUE(w.input->idle());
}

TEST_F(InputFixture, TapWaitAndTogether) {
  w.input->Tap({10, 20});
  w.input->Wait(2);
  w.input->Together([&] {
    w.input->Press({5, 5});
    w.input->Release({6, 6});
  });
  // The tap counts as two entries, the wait as two and the group as one, which makes five frames
  // of input.
  EXPECT_EQ(w.input->pending(), 5u);
  w.Step(5);
  ASSERT_EQ(log->frames.size(), 5u);
  EXPECT_TRUE(log->frames[0].down);
  EXPECT_TRUE(log->frames[1].up);
  EXPECT_FALSE(log->frames[2].down || log->frames[2].held || log->frames[2].up);
  EXPECT_FALSE(log->frames[3].down || log->frames[3].held || log->frames[3].up);
  // Press and release inside one frame: both edges are seen, the button is not held.
  EXPECT_TRUE(log->frames[4].down);
  // Two events share this frame, and the position is that of the later one, x = 6.
  EXPECT_TRUE(log->frames[4].up);
  EXPECT_FALSE(log->frames[4].held);
  EXPECT_FLOAT_EQ(log->frames[4].x, 6);
}

TEST_F(InputFixture, OnlyTheFirstButtonIsThePointer) {
  w.input->Press({1, 1});
  w.Step();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  // The pointer also appears as a single touch, so code written for touches works with the same
  // events.
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, rt::TouchPhase::Began);
  w.input->Move({4, 5});
  w.Step();
  rt::Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, rt::TouchPhase::Moved);
  // The delta is measured against the previous frame: (4, 5) - (1, 1) = (3, 4).
  EXPECT_FLOAT_EQ(t.deltaPosition.x, 3);
  EXPECT_FLOAT_EQ(t.deltaPosition.y, 4);
  // No event is queued for this frame, so the touch is held in place and its phase changes to
  // Stationary.
  w.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, rt::TouchPhase::Stationary);
  w.input->Release();
  w.Step();
  // The touch can still be read on the frame it ends; touchCount drops to 0 one frame later.
  EXPECT_EQ(Input::GetTouch(0).phase, rt::TouchPhase::Ended);
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 4) << "released where it last was";
  w.Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, KeysAreDownOneFrameAndUpTheNext) {
  // One call queues a key press and its release as separate entries, so they land on consecutive
  // frames.
  w.input->Key("escape");
  w.Step();
  EXPECT_TRUE(Input::GetKeyDown("escape"));
  EXPECT_TRUE(Input::GetKey("escape"));
  EXPECT_FALSE(Input::GetKeyUp("escape"));
  EXPECT_FALSE(Input::GetKey("space"));
  w.Step();
  EXPECT_FALSE(Input::GetKeyDown("escape"));
  EXPECT_FALSE(Input::GetKey("escape"));
  EXPECT_TRUE(Input::GetKeyUp("escape"));
  w.Step();
  EXPECT_FALSE(Input::GetKeyUp("escape"));
}

TEST_F(InputFixture, ANewRuntimeStartsWithNothingPressed) {
  w.input->Press({1, 1});
  w.Step();
  // The runtime goes away while the button is held. Input is read through static functions, so the
  // next runtime has to clear what was left behind.
  w.runtime.reset();
  rt::Runtime fresh;
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::screenWidth(), 540);
  EXPECT_EQ(Input::screenHeight(), 960);
}

// A scripted session recorded, then played back into a fresh runtime: the game sees the same
// pointer and keys on every frame, several events of one frame included; the driving script
// keeps running as a shadow whose steps are dropped.
TEST(InputRecording, PlaybackShowsTheGameWhatTheRecordedRunSaw) {
  // The same script drives the recorded run and the shadow during playback. It lasts ten frames:
  // five for the drag, one for the group, two for the key and two of waiting.
  const auto script = [](rt::ScriptedInput& in) {
    // Values such as 333.333 have no exact float form, so they show whether the text form brings
    // back the same bits.
    in.Drag({100.25f, 200.5f}, {333.333f, 601.7f}, 3);
    in.Together([&] {
      in.Press({5, 7});
      in.Release({6, 8});
    });
    in.Key("left shift");
    in.Wait(2);
  };
  const auto run = [](test::TestWorld& w, std::vector<std::string>& keys) {
    auto* log = rt::GameObject::Create("log")->AddComponent<PointerLog>();
    // Ten frames match the script's length, so its queue is empty when the run ends.
    for (int i = 0; i < 10; ++i) {
      w.Step();
      // Two digits per frame, down then up: 10 when the key goes down, 01 when it comes up and 00
      // otherwise.
      keys.push_back(std::to_string(Input::GetKeyDown("left shift")) +
                     std::to_string(Input::GetKeyUp("left shift")));
    }
    return log->frames;
  };
  std::vector<rt::PlaybackInput::Step> steps;
  std::vector<std::string> recordedKeys, playedKeys;
  std::vector<PointerLog::Frame> recorded, played;
  {
    test::TestWorld w;
    auto scripted = std::make_unique<rt::ScriptedInput>();
    script(*scripted);
    // The recorder wraps the scripted source: the game still gets its events, and the callback
    // receives a copy of each with its frame number.
    w.runtime->SetInputSource(std::make_unique<rt::RecordingInput>(
        std::move(scripted), [&](int64_t frame, const rt::InputEvent& e) {
          // Through the text form, as a recording file keeps it.
          rt::InputEvent back;
          // A failed ASSERT returns from this lambda only. The event is then not stored, and the
          // count of nine below fails too.
          ASSERT_TRUE(rt::ParseInputEvent(rt::FormatInputEvent(e), back))
              << rt::FormatInputEvent(e);
          steps.push_back({frame, back});
        }));
    recorded = run(w, recordedKeys);
  }
  ASSERT_EQ(steps.size(), 9u);  // press, 3 moves, release, press, release, key down, key up
  test::TestWorld w;
  auto playback = std::make_unique<rt::PlaybackInput>(steps);
  script(playback->shadow());
  // The plain pointer is taken before ownership moves to the runtime, and stays usable while w
  // keeps that source.
  rt::PlaybackInput* source = playback.get();
  w.runtime->SetInputSource(std::move(playback));
  played = run(w, playedKeys);
  ASSERT_EQ(played.size(), recorded.size());
  // Frames are compared one by one, so an event replayed a frame early or late fails even if the
  // final state agrees.
  for (size_t i = 0; i < played.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(played[i].down, recorded[i].down);
    EXPECT_EQ(played[i].held, recorded[i].held);
    EXPECT_EQ(played[i].up, recorded[i].up);
    EXPECT_EQ(played[i].x, recorded[i].x);  // bit for bit
    EXPECT_EQ(played[i].y, recorded[i].y);
  }
  EXPECT_EQ(playedKeys, recordedKeys);
  // An empty shadow queue shows that the script advanced with the playback, although its events
  // did not reach the game.
  EXPECT_TRUE(source->shadow().idle());
}

TEST(InputRecording, EventTextRefusesWhatIsNotAnEvent) {
  rt::InputEvent e;
  // The list covers an empty line, too few and too many values, text and NaN in place of numbers,
  // a key without a name, a zero or fractional size and an unknown word.
  for (const char* bad : {"", "down", "down 1", "down 1 2 3", "down x 2", "move nan 1", "key",
                          "size 0 10", "size 10.5 10", "jump 1 2"})
    EXPECT_FALSE(rt::ParseInputEvent(bad, e)) << bad;
  ASSERT_TRUE(rt::ParseInputEvent("size 1080 1920", e));
  EXPECT_EQ(e.width, 1080);
  EXPECT_EQ(e.height, 1920);
}

}  // namespace
}  // namespace ragshot
