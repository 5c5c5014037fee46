// ragshot_sounds: renders the game's music and interface sounds from their recipes into
// assets/sounds/ (or the folder given), as 16-bit WAV files the game reads at start-up.
#include <cstdio>
#include <string>

#include "content/audio/SoundBank.h"
#include "runtime/core/SourceAssets.h"

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : std::string(RAGSHOT_SOURCE_ASSETS) + "/sounds";
  std::string error;
  if (!ragshot::content::SoundBank::WriteAll(dir, error)) {
    std::fprintf(stderr, "ragshot_sounds: %s\n", error.c_str());
    return 1;
  }
  for (const std::string& name : ragshot::content::SoundBank::Names())
    std::printf("%s/%s.wav\n", dir.c_str(), name.c_str());
  return 0;
}
