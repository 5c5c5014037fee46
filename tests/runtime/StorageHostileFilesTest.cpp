// Save, preference and service files as a damaged disk, an editor or another process leaves them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include "runtime/core/Application.h"
#include "runtime/core/Json.h"
#include "runtime/services/EventRecorder.h"
#include "runtime/services/LocalNotifications.h"
#include "runtime/storage/JsonFile.h"
#include "runtime/storage/PlayerPrefs.h"
#include "runtime/storage/SaveFile.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

namespace fs = std::filesystem;
using rt::Json;
using rt::JsonFile;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteText(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The object around the arrays adds one level, so the text is depth + 1 levels deep: Nested(2)
// gives {"a": [[]]}.
std::string Nested(int depth) {
  return "{\"a\": " + std::string(static_cast<size_t>(depth), '[') +
         std::string(static_cast<size_t>(depth), ']') + "}";
}

TEST(JsonLimits, NestingPastTheLimitIsRefusedAndDeepValuesDieWithoutRecursion) {
  std::string error;
  EXPECT_FALSE(Json::TryParse(Nested(50000), &error));
  EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
  // With the object around them, kMaxDepth - 1 arrays make exactly kMaxDepth levels, the deepest
  // text that must still parse.
  EXPECT_TRUE(Json::TryParse(Nested(Json::kMaxDepth - 1)));
  // Brackets inside strings are text, not nesting.
  EXPECT_TRUE(Json::TryParse("{\"a\": \"" + std::string(100000, '[') + "\"}"));

  // A value built in code far deeper than any file is torn down with a loop.
  Json deep = Json::MakeArray();
  for (int i = 0; i < 200000; ++i) {
    Json outer = Json::MakeArray();
    // The chain built so far moves into the new outer array, so each pass adds one level around it
    // and leaves a single owner.
    outer.push_back(std::move(deep));
    deep = std::move(outer);
  }
  // The assignment drops all 200,000 levels at once; a teardown that called itself for each level
  // could run out of stack here.
  deep = Json();
}

TEST(JsonLimits, NumbersPastTheIntegerRangeSaturate) {
  EXPECT_EQ(Json(1e300).asInt(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Json(-1e300).asInt(), std::numeric_limits<int64_t>::min());
  // The largest int64_t is about 9.223e18, so this value is just past the edge, where a careless
  // bound check would go wrong.
  EXPECT_EQ(Json(9.3e18).asInt(), std::numeric_limits<int64_t>::max());
  // NaN compares false with both bounds, so clamping alone would not catch it; it has to read as
  // 0.
  EXPECT_EQ(Json(std::numeric_limits<double>::quiet_NaN()).asInt(), 0);
  // The fraction is cut off towards zero; rounding down would give -3.
  EXPECT_EQ(Json(-2.9).asInt(), -2);
}

struct HostileFiles : ::testing::Test {
  test::TestWorld w;
  // The initialiser reads w.dataDir, so w must stay declared before path.
  std::string path = w.dataDir + "/data/Store0.json";
};

TEST_F(HostileFiles, WhatIsNotASmallRegularJsonFileCountsAsDamaged) {
  // One way to spoil the file: make puts it at path, and reason is a piece of the error text that
  // Read must report for it.
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* reason;
  };
  const Case cases[] = {
      {"a FIFO (would block an open for ever)",
       [&] {
         fs::create_directories(fs::path(path).parent_path());
         ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
       },
       "not a regular file"},
      {"a sparse 1 TB file",
       [&] {
         WriteText(path, "{}");
         // Truncating upwards sets the length to 2^40 bytes without writing them, so the case is
         // cheap as long as the reader judges the size before loading the content.
         ASSERT_EQ(::truncate(path.c_str(), 1LL << 40), 0);
       },
       "larger than"},
      {"a directory", [&] { fs::create_directories(path); }, "not a regular file"},
      {"JSON nested 50,000 deep", [&] { WriteText(path, Nested(50000)); }, "nested deeper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case may have left a FIFO or a directory at path, which would get in the way of
    // the next one. Each make creates the parent directory again.
    fs::remove_all(fs::path(path).parent_path());
    // Without this, Load could answer from values cached in an earlier case and never look at the
    // new file.
    rt::SaveFile::ClearCache();
    c.make();
    JsonFile::ReadResult r = JsonFile::Read(path);
    EXPECT_EQ(r.status, JsonFile::Status::Damaged);
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    // A damaged file must give the caller's fallback, 7, just as a missing value would.
    EXPECT_EQ(rt::SaveFile::Load("coins", path, 7), 7);
  }
  // The same deep text as preferences: the game starts from empty preferences.
  rt::PlayerPrefs::Reset();
  // The reset comes first so that GetInt has to load this text from disk instead of using
  // preferences already in memory.
  WriteText(rt::PlayerPrefs::filePath(), Nested(50000));
  EXPECT_EQ(rt::PlayerPrefs::GetInt("Sound", 1), 1);
  EXPECT_TRUE(w.Logged("are damaged (nested deeper"));
  rt::PlayerPrefs::Reset();
}

TEST_F(HostileFiles, EveryWriteHasItsOwnTemporaryFileAndDeadWritersLeftoversGo) {
  WriteText(path, "{}");
  // A leftover of a killed writer (no such process) and one of a live one (this test's parent).
  std::string dead = path + ".999999999-1.tmp";
  // The parent process outlives the test, so its process number is certain to belong to a live
  // writer. The number stands between the path and the "-1" in the temporary name.
  std::string live = path + "." + std::to_string(::getppid()) + "-1.tmp";
  WriteText(dead, "{\"half");
  WriteText(live, "{\"half");
  ASSERT_TRUE(rt::SaveFile::Save("coins", 1, path));
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(live)) << "another running game may still rename it";
  // Removed by hand, since a save rightly keeps it; the count below must see only what the saves
  // themselves leave.
  fs::remove(live);
  ASSERT_TRUE(rt::SaveFile::Save("coins", 2, path));
  int files = 0;
  for (const auto& e : fs::directory_iterator(fs::path(path).parent_path())) {
    ++files;
    EXPECT_EQ(e.path().extension(), ".json") << e.path();
  }
  EXPECT_EQ(files, 1);
}

TEST_F(HostileFiles, SavesOfOneBatchReachTheDiskTogetherAtItsEnd) {
  ASSERT_TRUE(rt::SaveFile::Save("coins", 1, path));
  JsonFile::Stamp before;
  ASSERT_TRUE(JsonFile::StampOf(path, before));
  {
    // The batch writes when it goes out of scope, so the inner block has to close before the
    // file's text is checked.
    rt::SaveFile::Batch frame;
    rt::SaveFile::Save("coins", 2, path);
    rt::SaveFile::Save("keys", 3, path);
    EXPECT_EQ(rt::SaveFile::Load("coins", path, 0), 2) << "reads see the batch's values";
    JsonFile::Stamp during;
    ASSERT_TRUE(JsonFile::StampOf(path, during));
    // An equal stamp shows that the file was not touched, although Load already answers 2.
    EXPECT_EQ(during, before) << "nothing is written until the batch ends";
  }
  Json onDisk = Json::Parse(ReadText(path));
  EXPECT_EQ(onDisk.find("coins")->asInt(), 2);
  EXPECT_EQ(onDisk.find("keys")->asInt(), 3);
}

TEST_F(HostileFiles, ABatchOverSeveralDirectoriesWritesEveryFileAndOneFailureStopsNoOther) {
  const std::string coins = w.dataDir + "/data/CoinsData0.json";
  const std::string prefs = w.dataDir + "/prefs.json";
  const std::string blocked = w.dataDir + "/blocked/Levels0.json";
  // A regular file holds the directory's name, so the directory for Levels0.json cannot be created
  // and that one write must fail.
  WriteText(w.dataDir + "/blocked", "a file where the directory should be");
  {
    rt::SaveFile::Batch frame;
    rt::SaveFile::Save("percent", 1, path);
    rt::SaveFile::Save("TotalCoins", 100, coins);
    rt::SaveFile::Save("streak", 2, prefs);
    rt::SaveFile::Save("LevelCount", 3, blocked);
  }
  EXPECT_EQ(Json::Parse(ReadText(path)).find("percent")->asInt(), 1);
  EXPECT_EQ(Json::Parse(ReadText(coins)).find("TotalCoins")->asInt(), 100);
  EXPECT_EQ(Json::Parse(ReadText(prefs)).find("streak")->asInt(), 2);
  // The batch held 3 for this key. After the failed write Load must give the fallback, not a value
  // that never reached the disk.
  EXPECT_EQ(rt::SaveFile::Load("LevelCount", blocked, 0), 0) << "the cache follows the disk";
  // The walk covers every directory of the batch, so a temporary file left by the failed write
  // would show up as well.
  for (const auto& e : fs::recursive_directory_iterator(w.dataDir))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

TEST_F(HostileFiles, NotificationTimesPastTheClockRangeAreClamped) {
  // The notifications are static state, so they are reset before the file is written, and again at
  // the end to leave nothing for later tests.
  rt::services::LocalNotifications::ResetForTests();
  WriteText(rt::services::LocalNotifications::filePath(),
            R"({"nextId": 1e30, "channels": [{"id": "c", "importance": -1e300}],
                "notifications": [{"id": 9e18, "channelId": "c", "fireTime": 9.3e18},
                                  {"id": 2, "channelId": "c", "fireTime": -1e19}]})");
  auto scheduled = rt::services::LocalNotifications::scheduled();
  // Both entries survive: bad numbers are clamped and do not cause an entry to be dropped.
  ASSERT_EQ(scheduled.size(), 2u);
  for (const auto& s : scheduled) {
    EXPECT_GE(s.id, 0);
    // 9.3e18 does not fit in 64 bits and could wrap to a negative time, while -1e19 starts out
    // negative; both must end at zero or later.
    EXPECT_GE(s.notification.fireTime.time_since_epoch().count(), 0);
  }
  rt::services::LocalNotifications::ResetForTests();
}

TEST_F(HostileFiles, RecordedLinesAreWholeAndTheFileRotatesAtItsCap) {
  rt::services::EventRecorder rec("probe");
  std::string file = rec.filePath();
  WriteText(file, "{\"n\": 1}\n{\"n\": 2, \"torn");  // a kill mid-line
  EXPECT_EQ(rt::services::EventRecorder::ReadFile(file).size(), 1u) << "the torn line is skipped";
  rec.Record(Json::Parse("{\"n\": 3}"));
  // The torn tail is gone and the new record starts on its own line. Appended straight after the
  // tail, it would have been lost with it. The first line keeps its original spacing, so it was
  // not rewritten.
  EXPECT_EQ(ReadText(file), "{\"n\": 1}\n{\"n\":3}\n");

  std::string big(1000, 'x');
  // Each line takes 1,011 bytes with its newline, about 1.1 million bytes in all, which is enough
  // to force a rotation.
  for (int i = 0; i < 1100; ++i) rec.Record(Json::Parse("{\"pad\": \"" + big + "\"}"));
  EXPECT_LE(static_cast<long>(fs::file_size(file)), rt::services::EventRecorder::kMaxFileBytes);
  std::string older = rt::services::EventRecorder::RotatedPath(file);
  ASSERT_TRUE(fs::exists(older));
  EXPECT_LE(static_cast<long>(fs::file_size(older)), rt::services::EventRecorder::kMaxFileBytes);
  for (const std::string& f : {file, older}) {
    std::string text = ReadText(f);
    EXPECT_EQ(text.back(), '\n');
    // As many records parse as there are newlines, so the rotation cut no line in two.
    EXPECT_EQ(rt::services::EventRecorder::ReadFile(f).size(),
              static_cast<size_t>(std::count(text.begin(), text.end(), '\n')))
        << "every line whole";
  }
}

TEST(DataDirectory, AFailureToCreateItIsReportedNotThrown) {
  test::TestWorld w;
  WriteText(w.dataDir + "/file", "x");
  std::string error;
  // A path component is a regular file, so creating the directory has to fail; the result and the
  // error text carry that, with no exception.
  EXPECT_FALSE(rt::Application::EnsureDirectory(w.dataDir + "/file/sub", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace ragshot
