/*
 * Exercises the typed key-value save file, whose calls name the file they work on. Tests save
 * through SaveFile, often call ClearCache so that the next Load has to read the disk, and inspect
 * the file itself with the local text helpers. Together they pin down the contract: absent,
 * mistyped or damaged data gives the caller's default, a save replaces the file whole, and a
 * failed save changes nothing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "runtime/core/Json.h"
#include "runtime/storage/SaveFile.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using rt::SaveFile;
namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Puts raw text in place without going through SaveFile, which is how tests plant damaged files or
// play another writer. The parent directory is made first because a stream does not create one.
void WriteText(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Exposes the bit pattern because == can't tell -0.0f from 0.0f. Copying with memcpy avoids the
// undefined behaviour of reading a float through an integer pointer.
uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// The order of the members matters: path is built from w.dataDir, so w has to be declared, and so
// constructed, first.
struct SaveFileTest : ::testing::Test {
  test::TestWorld w;
  std::string path = w.dataDir + "/data/Store0.json";
};

TEST_F(SaveFileTest, CreatesFileAndDirectoryAndKeepsOtherKeys) {
  ASSERT_FALSE(fs::exists(w.dataDir + "/data"));
  EXPECT_TRUE(SaveFile::Save("coins", 120, path));
  EXPECT_TRUE(SaveFile::Save("sound", true, path));
  EXPECT_TRUE(SaveFile::Save("ratio", 0.25f, path));
  EXPECT_TRUE(SaveFile::Save("name", "skin \"A\"", path));
  EXPECT_TRUE(SaveFile::Save("coins", 130, path));

  SaveFile::ClearCache();  // read back from disk, not memory
  EXPECT_EQ(SaveFile::Load("coins", path, 0), 130);
  EXPECT_EQ(SaveFile::Load("sound", path, false), true);
  EXPECT_EQ(SaveFile::Load("ratio", path, 0.0f), 0.25f);
  EXPECT_EQ(SaveFile::Load<std::string>("name", path, ""), "skin \"A\"");
  auto j = rt::Json::Parse(ReadText(path));
  ASSERT_TRUE(j.isObject());
  // Five saves leave four keys, since the second save of coins overwrites the first.
  EXPECT_EQ(j.size(), 4u);
  // Nothing left beside the file.
  EXPECT_EQ(std::distance(fs::directory_iterator(w.dataDir + "/data"), fs::directory_iterator()),
            1);
}

// Covers values that a short decimal form would lose, and infinities, which JSON numbers can't
// express. The default of 7 matches none of the cases, so a value that failed to load can't pass
// by accident.
TEST_F(SaveFileTest, FloatsRoundTripBitForBit) {
  const float cases[] = {0.1f,
                         1.0f / 3.0f,
                         -0.0f,
                         16777217.0f,
                         std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::max(),
                         -std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         std::nextafter(1.0f, 2.0f),
                         123456.789f};
  for (float f : cases) {
    ASSERT_TRUE(SaveFile::Save("f", f, path));
    SaveFile::ClearCache();
    float back = SaveFile::Load("f", path, 7.0f);
    EXPECT_EQ(Bits(back), Bits(f)) << f;
  }
  // NaN stands apart from the table because its payload bits are not part of the promise; it just
  // has to come back as some NaN.
  ASSERT_TRUE(SaveFile::Save("f", std::numeric_limits<float>::quiet_NaN(), path));
  SaveFile::ClearCache();
  EXPECT_TRUE(std::isnan(SaveFile::Load("f", path, 7.0f)));
}

TEST_F(SaveFileTest, MissingFileOrKeyGivesDefaultAndWritesNothing) {
  EXPECT_FALSE(SaveFile::KeyExists("coins", path));
  EXPECT_EQ(SaveFile::Load("coins", path, 5), 5);
  EXPECT_FALSE(fs::exists(path));
  ASSERT_TRUE(SaveFile::Save("other", 1, path));
  // Keeping the text from before the failed lookups shows that returning a default does not store
  // that default in the file.
  std::string before = ReadText(path);
  EXPECT_FALSE(SaveFile::KeyExists("coins", path));
  EXPECT_EQ(SaveFile::Load("coins", path, 5), 5);
  EXPECT_EQ(ReadText(path), before);
  EXPECT_TRUE(SaveFile::KeyExists("other", path));
}

// A mismatch affects its own key and nothing else: ok still loads as 3 from the same file, and the
// file isn't reported as damaged. No conversion happens between bool and number, so 1 is not true
// and true is not 1.0. The value 5000000000 exceeds the int maximum of 2147483647 and falls back
// to the default rather than wrapping.
TEST_F(SaveFileTest, WrongTypeUnderKeyCountsAsAbsentForThatKey) {
  WriteText(path,
            R"({"i": "text", "b": 1, "f": true, "s": 4, "big": 5000000000, "ok": 3, "fi": 2})");
  EXPECT_EQ(SaveFile::Load("i", path, -1), -1);
  EXPECT_EQ(SaveFile::Load("b", path, false), false);
  EXPECT_EQ(SaveFile::Load("f", path, 0.5f), 0.5f);
  EXPECT_EQ(SaveFile::Load<std::string>("s", path, "d"), "d");
  EXPECT_EQ(SaveFile::Load("big", path, -1), -1);  // outside int
  EXPECT_EQ(SaveFile::Load("ok", path, -1), 3);
  EXPECT_EQ(SaveFile::Load("fi", path, 0.0f), 2.0f);  // an integer is a fine float
  EXPECT_FALSE(w.Logged("damaged"));
}

TEST_F(SaveFileTest, DamagedFileCountsAsAbsentIsReportedOnceAndReplacedWhole) {
  // Some of these are valid JSON with the wrong root: an array, a number and a string count as
  // damaged just like broken text.
  const char* cases[] = {"", "  \n", R"({"coins": 12, "sou)", "[1, 2]", "42", "\"x\"", "garbage"};
  for (const char* text : cases) {
    SCOPED_TRACE(std::string("contents: ") + text);
    // All cases share one fixture and one path, so the log and the cache are cleared to keep an
    // earlier round from affecting the count or the values.
    w.log.clear();
    SaveFile::ClearCache();
    WriteText(path, text);
    EXPECT_EQ(SaveFile::Load("coins", path, 7), 7);
    EXPECT_FALSE(SaveFile::KeyExists("coins", path));
    EXPECT_EQ(SaveFile::Load("sound", path, true), true);
    EXPECT_EQ(w.CountLogged(path), 1);
    ASSERT_TRUE(SaveFile::Save("level", 3, path));
    auto j = rt::Json::Parse(ReadText(path));
    ASSERT_TRUE(j.isObject());
    // Size 1 shows that nothing was salvaged: in the truncated case coins is gone and level stands
    // alone.
    EXPECT_EQ(j.size(), 1u);
    EXPECT_EQ(SaveFile::Load("level", path, 0), 3);
    EXPECT_EQ(w.CountLogged(path), 1);
  }
}

// ClearCache is deliberately not called here: Load has to notice by itself that the file was
// rewritten or removed, even right after a Save and a Load of the same key.
TEST_F(SaveFileTest, SeesFilesChangedByOthers) {
  ASSERT_TRUE(SaveFile::Save("coins", 1, path));
  EXPECT_EQ(SaveFile::Load("coins", path, 0), 1);
  WriteText(path, R"({"coins": 22222})");  // rewritten in place
  EXPECT_EQ(SaveFile::Load("coins", path, 0), 22222);
  fs::remove(path);
  EXPECT_EQ(SaveFile::Load("coins", path, 0), 0);
  EXPECT_FALSE(SaveFile::KeyExists("coins", path));
}

TEST_F(SaveFileTest, SaveReplacesTheFileInsteadOfRewritingIt) {
  ASSERT_TRUE(SaveFile::Save("coins", 1, path));
  std::string old = w.dataDir + "/old-link.json";
  // A hard link keeps a second name on the old file's data. Writing in place would show 2 through
  // both names; putting a new file at the path leaves the link at 1.
  ASSERT_EQ(::link(path.c_str(), old.c_str()), 0);
  ASSERT_TRUE(SaveFile::Save("coins", 2, path));
  // A reader holding the old file still sees a whole old file.
  EXPECT_EQ(rt::Json::Parse(ReadText(old)), rt::Json::Parse(R"({"coins": 1})"));
  EXPECT_EQ(rt::Json::Parse(ReadText(path)), rt::Json::Parse(R"({"coins": 2})"));
}

TEST_F(SaveFileTest, FailedWriteIsLoggedAndLeavesStateAsItWas) {
  // A regular file where a directory is needed makes the path impossible to create, even for root.
  WriteText(w.dataDir + "/blocker", "not a directory");
  std::string bad = w.dataDir + "/blocker/Store0.json";
  EXPECT_FALSE(SaveFile::Save("coins", 9, bad));
  EXPECT_EQ(w.CountLogged(bad), 1);
  // Getting 4 and not 9 shows that the rejected value did not stay in memory.
  EXPECT_EQ(SaveFile::Load("coins", bad, 4), 4);

  ASSERT_TRUE(SaveFile::Save("coins", 1, path));
  ::chmod((w.dataDir + "/data").c_str(), 0555);
  // The result is stored and checked later, so that the directory is writable again before an
  // assertion can end the test.
  bool wrote = SaveFile::Save("coins", 2, path);
  ::chmod((w.dataDir + "/data").c_str(), 0755);
  if (::geteuid() != 0) {  // root writes anyway
    EXPECT_FALSE(wrote);
    EXPECT_EQ(SaveFile::Load("coins", path, 0), 1);
    EXPECT_EQ(rt::Json::Parse(ReadText(path)), rt::Json::Parse(R"({"coins": 1})"));
  }
}

}  // namespace
}  // namespace ragshot
