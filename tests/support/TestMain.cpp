/*
 * Starts the GoogleTest run with SDL drivers that need no devices, unless the environment names
 * others.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/core/Log.h"

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ragshot::rt::Log::SetConsole(std::getenv("RAGSHOT_TEST_LOG") != nullptr);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
