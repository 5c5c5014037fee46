/*
 * Exercises the integer preference store against the prefs.json file in the data directory of a
 * TestWorld. The store is static, so a test writes through it, calls Save, then calls Reset to
 * drop what is in memory and force the next read to come from disk. File contents are compared as
 * parsed JSON, which leaves spacing out of the comparison.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/core/Json.h"
#include "runtime/storage/PlayerPrefs.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using rt::PlayerPrefs;
namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(PlayerPrefsTest, ChangesStayInMemoryUntilSave) {
  test::TestWorld w;
  std::string file = w.dataDir + "/prefs.json";
  EXPECT_EQ(PlayerPrefs::filePath(), file);
  EXPECT_FALSE(PlayerPrefs::HasKey("BonusLevelCompleted"));
  EXPECT_EQ(PlayerPrefs::GetInt("BonusLevelCompleted", 4), 4);
  PlayerPrefs::SetInt("BonusLevelCompleted", 1);
  PlayerPrefs::SetInt("IsIndependencyRewarded", -3);
  EXPECT_EQ(PlayerPrefs::GetInt("BonusLevelCompleted"), 1);
  EXPECT_TRUE(PlayerPrefs::HasKey("BonusLevelCompleted"));
  EXPECT_FALSE(fs::exists(file));

  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(rt::Json::Parse(ReadText(file)),
            rt::Json::Parse(R"({"BonusLevelCompleted": 1, "IsIndependencyRewarded": -3})"));

  // Unsaved changes are lost with the process; saved ones come back.
  PlayerPrefs::SetInt("BonusLevelCompleted", 2);
  PlayerPrefs::DeleteKey("IsIndependencyRewarded");
  // Reset stands in for a process restart: the unsaved 2 and the unsaved deletion are both
  // dropped, so the next two reads give the saved 1 and -3.
  PlayerPrefs::Reset();
  EXPECT_EQ(PlayerPrefs::GetInt("BonusLevelCompleted"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("IsIndependencyRewarded"), -3);

  PlayerPrefs::DeleteKey("IsIndependencyRewarded");
  EXPECT_FALSE(PlayerPrefs::HasKey("IsIndependencyRewarded"));
  // A deletion needs its own Save, or the key would return after Reset just as it did above.
  EXPECT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reset();
  EXPECT_FALSE(PlayerPrefs::HasKey("IsIndependencyRewarded"));
  EXPECT_EQ(PlayerPrefs::GetInt("BonusLevelCompleted"), 1);

  PlayerPrefs::DeleteAll();
  EXPECT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reset();
  EXPECT_FALSE(PlayerPrefs::HasKey("BonusLevelCompleted"));
  EXPECT_EQ(rt::Json::Parse(ReadText(file)), rt::Json::MakeObject());
}

// The two worlds live one after the other, not side by side, because the store is shared. Neither
// the saved 5 nor the unsaved 6 may leak from the first directory into the second.
TEST(PlayerPrefsTest, FollowsTheDataDirectory) {
  std::string firstDir;
  {
    test::TestWorld a;
    firstDir = a.dataDir;
    PlayerPrefs::SetInt("saved", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("unsaved", 6);
  }
  test::TestWorld b;
  ASSERT_NE(b.dataDir, firstDir);
  EXPECT_FALSE(PlayerPrefs::HasKey("saved"));
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
  PlayerPrefs::SetInt("saved", 7);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(rt::Json::Parse(ReadText(b.dataDir + "/prefs.json")),
            rt::Json::Parse(R"({"saved": 7})"));
}

TEST(PlayerPrefsTest, DamagedFileGivesDefaultsOnceLoggedAndSaveReplacesIt) {
  // An empty file, a truncated object, and valid JSON whose root is an array must all count as
  // damaged.
  for (const char* text : {"", "{\"BonusLevelCompleted\": 1", "[3]"}) {
    SCOPED_TRACE(text);
    test::TestWorld w;
    std::string file = w.dataDir + "/prefs.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // GetInt reads it.
    std::ofstream(file) << text;
    EXPECT_EQ(PlayerPrefs::GetInt("BonusLevelCompleted", 9), 9);
    EXPECT_FALSE(PlayerPrefs::HasKey("BonusLevelCompleted"));
    EXPECT_EQ(w.CountLogged(file), 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(rt::Json::Parse(ReadText(file)), rt::Json::MakeObject());
  }
}

TEST(PlayerPrefsTest, NonIntegerValuesCountAsAbsentAndAreKept) {
  test::TestWorld w;
  std::string file = w.dataDir + "/prefs.json";
  // Neither "x" nor 2.5 reads as an integer, yet both must survive the Save that changes c from 3
  // to 4.
  std::ofstream(file) << R"({"a": "x", "b": 2.5, "c": 3})";
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
  PlayerPrefs::SetInt("c", 4);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(rt::Json::Parse(ReadText(file)), rt::Json::Parse(R"({"a": "x", "b": 2.5, "c": 4})"));
}

}  // namespace
}  // namespace ragshot
