/*
 * Checks a list of saved fields that share one file, where each element has an integer id and its
 * key is the list's key followed by that id. Elements stay sorted by id and are created when first
 * asked for, so ids may have gaps. Writing to an element that is already present goes through its
 * field, while the first write to a missing one only sets a value in memory. Copies of an array
 * work on the same elements.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "game/data/FieldArray.h"
#include "runtime/storage/SaveFile.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using data::FieldArray;
namespace fs = std::filesystem;

// Keeps the stored order, so comparing the result checks the sorting as well as the ids.
std::vector<int> Ids(const FieldArray<int>& a) {
  std::vector<int> ids;
  for (auto& e : a.elements()) ids.push_back(e.id());
  return ids;
}

struct FieldArrayTest : ::testing::Test {
  test::TestWorld w;
  // Initialised after the world, because the path lies in that world's data directory.
  std::string path = data::FieldKey<int>::FilePath("Missions0");
};

TEST_F(FieldArrayTest, CreatesNumberedElementsAndInsertsNewOnesInOrder) {
  FieldArray<int> missions("Missions", "Missions0", 3, true);
  ASSERT_EQ(Ids(missions), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(missions.elements()[0].field().Key(), "Missions0");
  EXPECT_EQ(missions.elements()[2].field().Key(), "Missions2");
  EXPECT_EQ(missions.elements()[1].field().fileName(), "Missions0");

  // Even a read adds the missing element, with 0 as its value. Id 7 lands at position 3, so an id
  // is not a position in elements().
  EXPECT_EQ(missions[7], 0);
  EXPECT_EQ(Ids(missions), (std::vector<int>{0, 1, 2, 7}));
  EXPECT_EQ(missions.GetFieldKey(7).Key(), "Missions7");
  EXPECT_EQ(missions.GetFieldKey(5).Key(), "Missions5");
  // Negative ids are accepted and sort before 0.
  missions.GetFieldKey(-1);
  EXPECT_EQ(Ids(missions), (std::vector<int>{-1, 0, 1, 2, 5, 7}));
  EXPECT_FALSE(fs::exists(path));  // reading creates fields, not files
}

TEST_F(FieldArrayTest, ElementKeysAreDecimalNumbersSoOneAndTenDiffer) {
  // Capacity 11 creates ids 0 to 10, so both writes below meet existing elements and are saved.
  FieldArray<int> missions("Missions", "Missions0", 11, true);
  missions[1] = 3;
  missions[10] = 4;
  EXPECT_EQ(rt::SaveFile::Load("Missions1", path, 0), 3);
  EXPECT_EQ(rt::SaveFile::Load("Missions10", path, 0), 4);
  // Makes the second array read the file itself and not the cached content.
  rt::SaveFile::ClearCache();
  FieldArray<int> again("Missions", "Missions0", 0, true);
  EXPECT_EQ(again[1], 3);
  EXPECT_EQ(again[10], 4);
  EXPECT_EQ(again[0], 0);
}

TEST_F(FieldArrayTest, ReadOfNewElementFindsValueSavedEarlier) {
  rt::SaveFile::Save("Missions7", 12, path);
  FieldArray<int> missions("Missions", "Missions0", 3, true);
  EXPECT_EQ(missions[7], 12);
}

TEST_F(FieldArrayTest, WriteOfMissingElementIsNotSavedAndFileWinsOnRead) {
  FieldArray<int> missions("Missions", "Missions0", 0, true);
  missions[5] = 8;
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(missions[5], 8);  // nothing in the file: the written value

  rt::SaveFile::Save("Missions6", 2, path);
  // Element 6 is new, so 8 serves only as its fallback; the 2 already in the file wins at the next
  // read.
  missions[6] = 8;
  EXPECT_EQ(rt::SaveFile::Load("Missions6", path, 0), 2);
  EXPECT_EQ(missions[6], 2);  // the file's value
  // Once present, writes go through the field and save.
  missions[6] = 9;
  EXPECT_EQ(rt::SaveFile::Load("Missions6", path, 0), 9);
}

TEST_F(FieldArrayTest, CopiesShareElements) {
  FieldArray<bool> bought("BoughtProducts", "Store0", 2, true);
  FieldArray<bool> copy = bought;
  copy[1] = true;
  copy.GetFieldKey(4);
  EXPECT_TRUE(bought[1]);
  EXPECT_EQ(bought.elements().size(), 3u);
  // Compares addresses: both arrays must hand out the very same field, not equal copies.
  EXPECT_EQ(&bought.GetFieldKey(4), &copy.GetFieldKey(4));
}

TEST_F(FieldArrayTest, FieldsStayValidWhileTheListGrows) {
  FieldArray<int> stats("Statistics", "GameStatistics.0", 1, true);
  data::FieldKey<int>& first = stats.GetFieldKey(0);
  // Going down from 100 to 2 puts each new element right behind id 0 and shifts all later ones.
  // The reference taken above must survive these 99 insertions.
  for (int i = 100; i > 1; --i) stats.GetFieldKey(i);
  first.SetValue(3);
  EXPECT_EQ(stats[0], 3);
}

TEST_F(FieldArrayTest, SaveWritesEveryElement) {
  FieldArray<int> stats("Statistics", "GameStatistics.0", 3, false);
  stats[0] = 1;
  stats[2] = 5;
  std::string file = data::FieldKey<int>::FilePath("GameStatistics.0");
  EXPECT_FALSE(fs::exists(file));
  stats.Save();
  EXPECT_EQ(rt::SaveFile::Load("Statistics0", file, -1), 1);
  // An element that was never written is saved too; if its key were absent, the load would give
  // -1.
  EXPECT_EQ(rt::SaveFile::Load("Statistics1", file, -1), 0);
  EXPECT_EQ(rt::SaveFile::Load("Statistics2", file, -1), 5);
}

TEST_F(FieldArrayTest, CapacityLimits) {
  EXPECT_THROW(FieldArray<int>("Missions", "Missions0", -1, true), rt::ArgumentOutOfRangeException);
  FieldArray<int> empty("Missions", "Missions0", 0, true);
  EXPECT_TRUE(empty.elements().empty());
  EXPECT_EQ(empty.Key(), "Missions");
  EXPECT_EQ(empty.FileName(), "Missions0");
  EXPECT_THROW(FieldArray<int>("Missions", "", 1, true), rt::ArgumentNullException);
}

}  // namespace
}  // namespace ragshot
