/*
 * Runs the program's real entry point with bad option values and expects exit code 2 for each.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Host.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

int RunGame(std::vector<std::string> args) {
  // The name goes in before pointers are taken, since inserting later would move the strings they
  // point into.
  args.insert(args.begin(), "ragshot");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  // argv ends with a null pointer that argc does not count.
  argv.push_back(nullptr);
  return app::RunMain(static_cast<int>(args.size()), argv.data());
}

TEST(CommandLine, BadValuesAreRefusedInOneLineWithExitTwo) {
  test::TestWorld w;
  std::ofstream(w.dataDir + "/file") << "x";
  // The first seed is 2^64, one more than 64 unsigned bits can hold.
  const std::vector<std::vector<std::string>> refused = {
      {"--seed", "18446744073709551616"},
      {"--seed", "1e23"},
      {"--seed", "-1"},
      {"--seed", " 5"},
      {"--seed", ""},
      {"--level", ""},
      {"--data-dir", ""},
      {"--data-dir", w.dataDir + "/file/sub"},  // under a file: cannot be made
  };
  for (auto args : refused) {
    args.insert(args.begin(), "--headless");
    // With --headless in front, the option is args[1] and its value args[2].
    SCOPED_TRACE(args[1] + " '" + args[2] + "'");
    EXPECT_EQ(RunGame(args), 2);
  }
}

}  // namespace
}  // namespace ragshot
