/*
 * Checks a single saved value: a key in a JSON file under the data directory, with a default, a
 * copy in memory and optional saving on each change. The file is read at the first use of the
 * value, and later reads come from memory. A write is compared with the value in memory, not with
 * the file, and is saved only when the two differ. The tests change files behind the field's back,
 * or clear the SaveFile cache, to tell which of these sources answered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "game/data/FieldKey.h"
#include "runtime/core/Json.h"
#include "runtime/storage/SaveFile.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using data::FieldKey;
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string. Binary mode keeps the bytes as they are on
// disk.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

rt::Json ReadJson(const std::string& path) { return rt::Json::Parse(ReadText(path)); }

struct FieldKeyTest : ::testing::Test {
  test::TestWorld w;
  // Put together by hand, so a test can look for the file without calling FilePath, which would
  // create the directory.
  std::string file = w.dataDir + "/data/LevelsData0.json";
};

TEST_F(FieldKeyTest, FilePathIsUnderDataAndCreatesTheDirectory) {
  EXPECT_EQ(FieldKey<int>::FilePath("Is Accepted"), w.dataDir + "/data/Is Accepted.json");
  EXPECT_TRUE(fs::is_directory(w.dataDir + "/data"));
  // The directory must be created again on a later call, not just once per run.
  fs::remove_all(w.dataDir + "/data");
  EXPECT_EQ(FieldKey<int>::FilePath("GameStatistics.0"), w.dataDir + "/data/GameStatistics.0.json");
  EXPECT_TRUE(fs::is_directory(w.dataDir + "/data"));
}

TEST_F(FieldKeyTest, MissingFileNameIsRefusedMissingKeyIsNot) {
  // Caught by hand because EXPECT_THROW checks only the type, and here the exact text counts.
  try {
    FieldKey<int>("PlayerLevel", "", 1, true);
    FAIL() << "no exception";
  } catch (const rt::ArgumentNullException& e) {
    EXPECT_STREQ(e.what(), "The path file has a null value!.");
  }
  // An empty key is a valid JSON member name, so it is stored like any other.
  FieldKey<int> noKey("", "LevelsData0", 1, true);
  noKey.SetValue(2);
  EXPECT_EQ(ReadJson(file), rt::Json::Parse(R"({"": 2})"));
  // A field never given a file fails the same way when it is used.
  FieldKey<int> unset;
  EXPECT_THROW(unset.value(), rt::ArgumentNullException);
}

TEST_F(FieldKeyTest, ReadsItsFileLazilyAndOnlyOnce) {
  FieldKey<int> level("PlayerLevel", "LevelsData0", 1, true);
  EXPECT_FALSE(level.IsLoaded());
  // A constructor that read the file would have missed this 4 and kept the default 1.
  rt::SaveFile::Save("PlayerLevel", 4, file);  // after creation, before the first read
  EXPECT_EQ(level.value(), 4);
  EXPECT_TRUE(level.IsLoaded());
  rt::SaveFile::Save("PlayerLevel", 8, file);
  EXPECT_EQ(level.value(), 4);  // served from memory from now on
}

TEST_F(FieldKeyTest, KeyNotInFileGivesDefaultAndCreatesNothing) {
  FieldKey<int> level("PlayerLevel", "LevelsData0", 1, true);
  EXPECT_EQ(level.value(), 1);
  // Tells a stored value from a default: value() gives 1 in either case, but only a key found in
  // the file or a saved write counts as having a value.
  EXPECT_FALSE(level.hasValue());
  EXPECT_FALSE(fs::exists(file));

  rt::SaveFile::Save("IDLevel", 3, file);
  std::string before = ReadText(file);
  FieldKey<int> count("LevelCount", "LevelsData0", 0, true);
  EXPECT_EQ(count.value(), 0);
  EXPECT_EQ(ReadText(file), before);
}

TEST_F(FieldKeyTest, WriteToNeverReadFieldSavesAndNextReadReturnsIt) {
  rt::SaveFile::Save("IDLevel", 3, file);
  FieldKey<int> level("PlayerLevel", "LevelsData0", 1, true);
  level.SetValue(5);
  // The save merges into the file: the other key keeps its 3.
  EXPECT_EQ(ReadJson(file), rt::Json::Parse(R"({"IDLevel": 3, "PlayerLevel": 5})"));
  EXPECT_TRUE(level.hasValue());
  EXPECT_EQ(level.value(), 5);
  rt::SaveFile::ClearCache();
  EXPECT_EQ(FieldKey<int>("PlayerLevel", "LevelsData0", 1, true).value(), 5);
}

TEST_F(FieldKeyTest, WritingTheDefaultToNeverReadFieldWritesNothing) {
  rt::SaveFile::Save("PlayerLevel", 9, file);
  std::string before = ReadText(file);
  FieldKey<int> level("PlayerLevel", "LevelsData0", 1, true);
  // A field that was never read holds its default, so writing 1 counts as no change. The field
  // stays unread, and the next read still finds the 9 in the file.
  level.SetValue(1);
  EXPECT_EQ(ReadText(file), before);
  EXPECT_EQ(level.value(), 9);
}

TEST_F(FieldKeyTest, WritesOncePerChange) {
  FieldKey<int> coins("TotalCoins", "CoinsData0", 0, true);
  std::string path = FieldKey<int>::FilePath("CoinsData0");
  coins.SetValue(5);
  EXPECT_EQ(rt::SaveFile::Load("TotalCoins", path, 0), 5);
  // Someone else changes the file; the same value again must not write.
  rt::SaveFile::Save("TotalCoins", 99, path);
  // The field still holds 5, so nothing is written and 99 stays. Writing 6 is a change and
  // replaces it.
  coins.SetValue(5);
  EXPECT_EQ(rt::SaveFile::Load("TotalCoins", path, 0), 99);
  coins.SetValue(6);
  EXPECT_EQ(rt::SaveFile::Load("TotalCoins", path, 0), 6);
}

TEST_F(FieldKeyTest, WithoutAutoSaveOnlySaveWrites) {
  FieldKey<bool> enabled("isEnable", "Senser0", true, false);
  enabled.SetValue(false);
  EXPECT_FALSE(fs::exists(w.dataDir + "/data/Senser0.json"));
  enabled.Save();
  EXPECT_EQ(ReadJson(w.dataDir + "/data/Senser0.json"), rt::Json::Parse(R"({"isEnable": false})"));
  EXPECT_EQ(enabled.fileName(), "Senser0");
  EXPECT_EQ(enabled.Key(), "isEnable");
}

TEST_F(FieldKeyTest, FloatNotANumberEqualsItself) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  FieldKey<float> ratio("percentToNextSkin", "Store0", nan, true);
  std::string path = FieldKey<float>::FilePath("Store0");
  // NaN is unequal to itself under ==, so a plain comparison would see a change here and create
  // the file.
  ratio.SetValue(nan);
  EXPECT_FALSE(fs::exists(path));
  ratio.SetValue(0.1f);
  ratio.SetValue(nan);
  rt::SaveFile::ClearCache();
  // The default is 2, so a NaN can only have come from the file.
  EXPECT_TRUE(std::isnan(FieldKey<float>("percentToNextSkin", "Store0", 2.0f, true).value()));
  ratio.SetValue(0.1f);
  rt::SaveFile::ClearCache();
  // Compared exactly: the float must come back from its JSON text without losing a bit.
  EXPECT_EQ(FieldKey<float>("percentToNextSkin", "Store0", 2.0f, true).value(), 0.1f);
}

TEST_F(FieldKeyTest, DamagedFileGivesDefaultsIsLoggedOnceAndIsReplacedOnWrite) {
  // An empty file, text cut off in the middle, and valid JSON whose root is an array instead of an
  // object.
  for (const char* text : {"", R"({"PlayerLevel": 7, "IDLev)", "[7]"}) {
    SCOPED_TRACE(text);
    w.log.clear();
    rt::SaveFile::ClearCache();
    fs::create_directories(w.dataDir + "/data");
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // field reads it.
    std::ofstream(file, std::ios::trunc) << text;
    FieldKey<int> level("PlayerLevel", "LevelsData0", 1, true);
    FieldKey<int> id("IDLevel", "LevelsData0", 0, true);
    // In the cut-off text the 7 stands before the break, yet the default is returned: nothing is
    // salvaged from a damaged file.
    EXPECT_EQ(level.value(), 1);
    EXPECT_EQ(id.value(), 0);
    EXPECT_FALSE(level.hasValue());
    // Two fields read the file, but its damage is reported once per file, not per field.
    EXPECT_EQ(w.CountLogged(file), 1);
    id.SetValue(2);
    EXPECT_EQ(ReadJson(file), rt::Json::Parse(R"({"IDLevel": 2})"));
  }
}

}  // namespace
}  // namespace ragshot
