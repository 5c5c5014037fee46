#pragma once

#include <string>
#include <vector>

#include "runtime/audio/AudioClip.h"

namespace ragshot::content {

// The game's music and interface sounds by name. Each lives in assets/sounds/<name>.wav, which
// the sound tool (ragshot_sounds) renders from the recipes in SoundBank.cpp; a missing or
// unreadable file is rendered from its recipe on the spot, with one warning, so the game always
// has its sounds. Clips are made once and shared.
class SoundBank {
 public:
  static constexpr const char* kClick = "click";
  static constexpr const char* kCoin = "coin";
  static constexpr const char* kCoins = "coins";
  static constexpr const char* kKey = "key";
  static constexpr const char* kWin = "win";
  static constexpr const char* kLose = "lose";
  static constexpr const char* kHostageHit = "hostage_hit";
  static constexpr const char* kMusic = "music";

  // Null (with an error line) for a name that has no recipe.
  static rt::AudioClipPtr Get(const std::string& name);
  static const std::vector<std::string>& Names();
  // The sound made from its recipe, not read from disk.
  static rt::AudioClipPtr Render(const std::string& name);
  // Renders every sound into `dir` (created if needed); false with `error` set on a failure.
  static bool WriteAll(const std::string& dir, std::string& error);
  // Forgets the clips made so far (tests that change the assets folder).
  static void Clear();
};

}  // namespace ragshot::content
