/*
 * Tests the base services one by one: seeded random numbers, object handles, events, the log and
 * JSON. The random generator and the log are reached through static calls, so their state outlives
 * a test; the random tests seed first, and the log tests put changed console settings back. Tests
 * that need scene objects, the data folder or log listeners create a world, and stepping it
 * carries out pending destruction.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "runtime/core/Event.h"
#include "runtime/core/Json.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

// ---- random -----------------------------------------------------------------------------

TEST(CoreRandom, SameSeedSameDraws) {
  // Reseeds, then mixes integer, float and point draws, so the comparison also covers the order in
  // which the three kinds use up the generator. Integers up to 999 are exact as floats.
  auto draw = [](uint64_t seed) {
    rt::Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
      out.push_back(static_cast<float>(rt::Random::Range(0, 1000)));
      out.push_back(rt::Random::value());
      out.push_back(rt::Random::insideUnitCircle().x);
    }
    return out;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
}

TEST(CoreRandom, BoundsHold) {
  rt::Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    EXPECT_EQ(rt::Random::Range(0, 1), 0);
    int r = rt::Random::Range(-3, 4);
    ASSERT_GE(r, -3);
    ASSERT_LT(r, 4);  // the upper bound is never drawn
    seen.insert(r);
    float v = rt::Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    float f = rt::Random::Range(2.0f, 5.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 5.0f);
    ASSERT_LE(rt::Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-6f);
  }
  EXPECT_EQ(seen.size(), 7u);  // every value of the range turns up
  // An empty or reversed range gives back the first argument instead of failing.
  EXPECT_EQ(rt::Random::Range(5, 5), 5);
  EXPECT_EQ(rt::Random::Range(5, 2), 5);
  // The width here is 4294967295, which does not fit in a signed 32-bit int, so the range has to
  // be computed in a wider or unsigned type.
  int wide = rt::Random::Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

// ---- object handles ---------------------------------------------------------------------

struct Plain : rt::Component {};

TEST(CoreRef, HandlesReadAbsentOnceDestroyed) {
  test::TestWorld w;
  auto* go = rt::GameObject::Create("a");
  auto* c = go->AddComponent<Plain>();
  rt::Ref<rt::GameObject> goRef(go);
  rt::Ref<Plain> cRef(c);
  rt::Ref<rt::Object> asObject = cRef;  // converted handles share the object's life
  EXPECT_TRUE(goRef && cRef && asObject);
  EXPECT_TRUE(cRef == c);
  // Marks the object for the end of the frame; the component goes with it, so the three handles
  // turn false together after the step.
  rt::Destroy(go);
  EXPECT_TRUE(goRef) << "Destroy waits for the end of the frame";
  w.Step();
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(cRef);
  EXPECT_FALSE(asObject);
  EXPECT_TRUE(cRef == nullptr);
  EXPECT_THROW(cRef->enabled(), rt::MissingReferenceException);
  rt::Ref<Plain> empty;
  EXPECT_FALSE(empty);
  EXPECT_FALSE(rt::IsLive<Plain>(nullptr));
}

// ---- events -----------------------------------------------------------------------------

TEST(CoreEvent, SkipsDestroyedOwnersAndToleratesChangesWhileRunning) {
  test::TestWorld w;
  rt::Event<int> ev;
  std::vector<std::string> calls;
  auto* go = rt::GameObject::Create("owner");
  ev.Subscribe(go, [&](int) { calls.push_back("owned"); });
  int selfId = 0;
  // The handler reads selfId by reference when it runs, by which time Subscribe has returned and
  // filled it in. It goes on using its captures after unsubscribing itself, so the event must keep
  // the callable alive until it returns.
  selfId = ev.Subscribe([&](int v) {
    calls.push_back("self" + std::to_string(v));
    ev.Unsubscribe(selfId);
    ev.Subscribe([&](int) { calls.push_back("late"); });
  });
  ev.Invoke(1);
  // The handler added during the call waits for the next Invoke.
  EXPECT_EQ(calls, (std::vector<std::string>{"owned", "self1"}));
  rt::DestroyImmediate(go);
  calls.clear();
  ev.Invoke(2);
  // The owned handler is skipped because its owner is gone, and the self handler removed itself,
  // which leaves the one added during the first call.
  EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(CoreEvent, ThrowingHandlerLeavesTheEventUsable) {
  rt::Event<> ev;
  int n = 0;
  bool fail = true;
  int id = ev.Subscribe([&] {
    if (fail) throw std::runtime_error("boom");
  });
  ev.Subscribe([&] { ++n; });
  // The exception leaves Invoke and the second handler is not reached, which is why n is 1 and not
  // 2 after the later Invoke.
  EXPECT_THROW(ev.Invoke(), std::runtime_error);
  fail = false;
  ev.Unsubscribe(id);
  ev.Invoke();
  EXPECT_EQ(n, 1);
  ev.Clear();
  EXPECT_TRUE(ev.empty());
}

// ---- log --------------------------------------------------------------------------------

std::string ReadFile(const std::string& path) {
  // A missing file gives an empty string, so a failed open shows up as a failed check in the
  // caller.
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(CoreLog, WritesSingleLinesToTheDataDirLogFile) {
  test::TestWorld w;
  std::string path = w.dataDir + "/log.txt";
  rt::Log::OpenFile(path);
  rt::Log::Info("hello from the test");
  rt::Log::Warning("two\nlines\r\n");
  rt::Log::Error("bad thing");
  rt::Log::CloseFile();
  std::string text = ReadFile(path);
  std::vector<std::string> lines;
  std::stringstream ss(text);
  for (std::string l; std::getline(ss, l);) lines.push_back(l);
  // Three messages give three lines, although the second contains two line breaks. The searches
  // below allow for text ahead of the level tag.
  ASSERT_EQ(lines.size(), 3u) << text;
  EXPECT_NE(lines[0].find("[info] hello from the test"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("[warning] two lines"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("[error] bad thing"), std::string::npos) << lines[2];
  // Listeners get the folded line too.
  EXPECT_TRUE(w.Logged("two lines"));
}

TEST(CoreLog, LevelQuietensTheConsoleWhileFileAndListenersGetEveryLine) {
  test::TestWorld w;
  std::string path = w.dataDir + "/log.txt";
  rt::Log::OpenFile(path);
  rt::Log::SetConsole(true);
  // The level filters the console alone: the Info line must be missing from stderr yet reach the
  // file and the listeners.
  rt::Log::SetLevel(rt::LogLevel::Warning);
  ::testing::internal::CaptureStderr();
  rt::Log::Info("UpdateEnemy");
  rt::Log::Warning("a warning");
  rt::Log::Error("loud error");
  std::string console = ::testing::internal::GetCapturedStderr();
  rt::Log::SetLevel(rt::LogLevel::Off);
  rt::Log::Info("with the console off");
  // Puts the shared log settings back for the tests that follow.
  rt::Log::SetLevel(rt::LogLevel::Info);
  rt::Log::SetConsole(false);
  rt::Log::CloseFile();
  EXPECT_EQ(console, "[warning] a warning\n[error] loud error\n");
  std::string text = ReadFile(path);
  for (const char* line : {"[info] UpdateEnemy", "[warning] a warning", "[error] loud error",
                           "[info] with the console off"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " missing from\n" << text;
  EXPECT_TRUE(w.Logged("UpdateEnemy"));

  rt::LogLevel l{};
  EXPECT_TRUE(rt::Log::ParseLevel("warning", l));
  EXPECT_EQ(l, rt::LogLevel::Warning);
  EXPECT_FALSE(rt::Log::ParseLevel("loud", l));
}

TEST(CoreLog, ConsoleGetsOneLinePerMessageOnStderr) {
  rt::Log::SetConsole(true);
  ::testing::internal::CaptureStderr();
  rt::Log::Warning("first\nsecond");
  rt::Log::Error("third");
  std::string err = ::testing::internal::GetCapturedStderr();
  rt::Log::SetConsole(false);
  EXPECT_EQ(err, "[warning] first second\n[error] third\n");
}

TEST(CoreLog, OpeningAFileInAMissingFolderCreatesIt) {
  test::TestWorld w;
  std::string path = w.dataDir + "/sub/dir/log.txt";
  rt::Log::OpenFile(path);
  rt::Log::Info("nested");
  rt::Log::CloseFile();
  EXPECT_NE(ReadFile(path).find("nested"), std::string::npos);
}

TEST(CoreLog, AFileThatCannotBeOpenedIsReportedAndLoggingGoesOn) {
  test::TestWorld w;
  std::string blocker = w.dataDir + "/not-a-dir";
  // The temporary stream closes at the end of the statement, leaving a plain file where the log
  // path needs a folder, so the open must fail.
  std::ofstream(blocker) << "x";
  rt::Log::OpenFile(blocker + "/log.txt");
  EXPECT_TRUE(w.Logged("Log file " + blocker + "/log.txt could not be opened"));
  rt::Log::Info("still here");
  EXPECT_TRUE(w.Logged("still here"));
}

// ---- json -------------------------------------------------------------------------------

TEST(CoreJson, RoundTripKeepsKeyOrderAndTypes) {
  rt::Json j = rt::Json::Parse(R"({"z":1,"a":[true,2.5,"s",null],"m":{"k":-3}})");
  ASSERT_TRUE(j.isObject());
  EXPECT_EQ(j.asObject()[0].first, "z");
  EXPECT_TRUE(j["z"].isInt());
  EXPECT_EQ(j["m"]["k"].asInt(), -3);
  EXPECT_DOUBLE_EQ(j["a"].asArray()[1].asDouble(), 2.5);
  EXPECT_EQ(j.Dump(), R"({"z":1,"a":[true,2.5,"s",null],"m":{"k":-3}})");
  // Replacing a value keeps the key's place; a new key goes to the end.
  j.set("z", 7);
  j.set("new", "x");
  EXPECT_EQ(j.Dump(), R"({"z":7,"a":[true,2.5,"s",null],"m":{"k":-3},"new":"x"})");
  EXPECT_TRUE(j.erase("a"));
  EXPECT_FALSE(j.contains("a"));
}

TEST(CoreJson, BadTextIsRefusedWithAMessage) {
  std::string error;
  EXPECT_FALSE(rt::Json::TryParse("{\"a\":", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_THROW(rt::Json::Parse("[1,,2]"), rt::DataFileException);
  // Numbers too large for a signed integer stay numbers rather than wrapping negative.
  rt::Json big = rt::Json::Parse("18446744073709551615");
  // The text is 2^64 - 1, about 1.8e19, above the signed limit of about 9.2e18; wrapped into 64
  // signed bits it would read as -1.
  EXPECT_GT(big.asDouble(), 1e19);
  EXPECT_GT(rt::Json(UINT64_MAX).asDouble(), 1e19);
  EXPECT_EQ(rt::Json(size_t{7}).asInt(), 7);
  EXPECT_EQ(rt::Json(3u).asInt(), 3);
  EXPECT_EQ(rt::Json(-5LL).asInt(), -5);
}

}  // namespace
}  // namespace ragshot
