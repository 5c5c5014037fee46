/*
 * Checks where saved files go and how sorted lists are searched. Paths are built from the current
 * data directory, and asking for the directory also creates it. The search reports both whether an
 * item is present and its position, or the position where it would have to go; inserting keeps the
 * list sorted and free of duplicates. Both accept a comparison that returns a negative number,
 * zero or a positive number.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/data/FilesManager.h"
#include "game/data/IBinarySearchExtensions.h"
#include "game/data/ObjectSaver.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

namespace fs = std::filesystem;
using datad::IBinarySearchExtensions;

TEST(SavePathsTest, DirectoriesFollowTheDataDirectory) {
  // The second round builds a new world, and the paths must follow that world's own data
  // directory.
  for (int round = 0; round < 2; ++round) {
    test::TestWorld w;
    std::string dir = w.dataDir + "/data/";
    EXPECT_EQ(data::FilesManager::pathDirectory(), dir);
    EXPECT_TRUE(fs::is_directory(dir));
    // With the directory gone, ObjectSaver has to create it without help from FilesManager.
    fs::remove_all(dir);
    EXPECT_EQ(data::ObjectSaver::GetSavingPathDirectory(), dir);
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(data::ObjectSaver::GetSavingPathFile<data::FilesManager>("7"),
              dir + "ragshot.data.FilesManager7.json");
    EXPECT_EQ(data::ObjectSaver::GetSavingPathFile<data::ObjectSaver>(12),
              dir + "ragshot.data.ObjectSaver12.json");
  }
}

TEST(BinarySearchTest, FindsItemsOrTheirInsertionPoint) {
  const std::vector<int> list{1, 3, 5, 7};
  struct Case {
    int value;
    bool found;
    int index;
  };
  // Covers each item, each gap and both ends. For 4 the index is 2, between 3 and 5; for 8 it is
  // 4, one past the last item.
  const Case cases[] = {{0, false, 0}, {1, true, 0},  {2, false, 1}, {3, true, 1}, {4, false, 2},
                        {5, true, 2},  {6, false, 3}, {7, true, 3},  {8, false, 4}};
  for (const Case& c : cases) {
    int index = -1;
    EXPECT_EQ(IBinarySearchExtensions::TryToFindItem(list, c.value, index), c.found) << c.value;
    EXPECT_EQ(index, c.index) << c.value;
  }
  int index = -1;
  EXPECT_FALSE(IBinarySearchExtensions::TryToFindItem(std::vector<int>{}, 3, index));
  EXPECT_EQ(index, 0);
}

TEST(BinarySearchTest, UsesTheGivenComparison) {
  const std::vector<std::string> byLengthDown{"ccc", "bb", "a"};
  auto longerFirst = [](const std::string& a, const std::string& b) {
    // The sizes are cast first because subtracting unsigned sizes would wrap around instead of
    // going negative.
    return static_cast<int>(b.size()) - static_cast<int>(a.size());
  };
  int index = -1;
  // "xx" matches "bb" because the comparison gives 0 for equal lengths; the texts themselves need
  // not be equal.
  EXPECT_TRUE(
      IBinarySearchExtensions::TryToFindItem(byLengthDown, std::string("xx"), longerFirst, index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(IBinarySearchExtensions::TryToFindItem(byLengthDown, std::string("dddd"),
                                                      longerFirst, index));
  EXPECT_EQ(index, 0);
}

TEST(BinarySearchTest, InsertSortedListKeepsOrderAndSkipsDuplicates) {
  std::vector<int> list;
  for (int v : {5, 1, 9, 5, 3, 1, 7, 9, 0}) IBinarySearchExtensions::InsertSortedList(list, v);
  EXPECT_EQ(list, (std::vector<int>{0, 1, 3, 5, 7, 9}));

  std::vector<int> down;
  // Negative when a is the larger, which puts 8 before 4. The second 8 compares as 0 and is
  // skipped.
  auto descending = [](int a, int b) { return b - a; };
  for (int v : {2, 8, 4, 8}) IBinarySearchExtensions::InsertSortedList(down, v, descending);
  EXPECT_EQ(down, (std::vector<int>{8, 4, 2}));
}

}  // namespace
}  // namespace ragshot
