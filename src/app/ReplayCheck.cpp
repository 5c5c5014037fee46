/*
 * Compares a replay with the Recording it plays. CompareAssets stands apart and returns its
 * finding as text. Frame, Print and Finish share problem_: the first difference is kept there, and
 * from then on they return false without comparing. Print also moves printed_ through the recorded
 * lines, and Finish uses it to find lines the replay never printed.
 */
#include "app/ReplayCheck.h"

#include <map>

namespace ragshot::app {

std::string ReplayCheck::CompareAssets(const std::string& assetsDir) const {
  std::map<std::string, uint64_t> here;
  for (const Recording::FileHash& f : HashFiles(assetsDir, AllFiles(assetsDir)))
    here[f.path] = f.hash;
  for (const Recording::FileHash& f : r_.assets) {
    auto it = here.find(f.path);
    if (it == here.end())
      return "the recording needs assets/" + f.path + ", which this build does not have";
    if (it->second != f.hash)
      return "assets/" + f.path + " is not the one the run was recorded with";
    // Matched files are taken out, so what is left at the end is in this build only. An empty
    // result means both sets agree.
    here.erase(it);
  }
  if (!here.empty())
    return "this build has assets/" + here.begin()->first +
           ", which the recorded run did not (it would play other levels)";
  return "";
}

// Returns false so that a check can record its reason and leave in one statement.
bool ReplayCheck::Fail(const std::string& why) {
  if (problem_.empty()) problem_ = why;
  return false;
}

bool ReplayCheck::Frame(int64_t frame, uint64_t hash) {
  if (!problem_.empty()) return false;
  // The range is checked before the lookup, as frame 1 is at index 0 and a frame past the end has
  // no hash.
  if (frame < 1 || frame > static_cast<int64_t>(r_.hashes.size()))
    return Fail("the replay ran past the recording's " + std::to_string(r_.frames) + " frames");
  if (r_.hashes[static_cast<size_t>(frame - 1)] != hash)
    return Fail("the run left the recording at frame " + std::to_string(frame) +
                ": the bodies are not where they were (--trace-bodies on both runs shows which)");
  return true;
}

bool ReplayCheck::Print(int64_t frame, const std::string& line) {
  if (!problem_.empty()) return false;
  if (printed_ >= r_.printed.size())
    return Fail("frame " + std::to_string(frame) + " printed '" + line +
                "', which the recorded run did not");
  // Lines are matched strictly in order, and both the frame and the text have to agree.
  const Recording::Printed& want = r_.printed[printed_++];
  if (want.frame != frame || want.text != line)
    return Fail("frame " + std::to_string(frame) + " printed '" + line +
                "' where the recorded run printed '" + want.text + "' at frame " +
                std::to_string(want.frame));
  return true;
}

bool ReplayCheck::Finish(const std::string& dataDir, int64_t frames, int exitCode) {
  if (!problem_.empty()) return false;
  if (frames != r_.frames)
    return Fail("the replay ended after frame " + std::to_string(frames) +
                ", the recorded run after frame " + std::to_string(r_.frames));
  // Print cannot notice a line that never came, so leftovers are looked for here.
  if (printed_ < r_.printed.size())
    return Fail("the recorded run printed '" + r_.printed[printed_].text + "' at frame " +
                std::to_string(r_.printed[printed_].frame) + ", the replay did not");
  if (exitCode != r_.exitCode)
    return Fail("the replay exits with " + std::to_string(exitCode) + ", the recorded run with " +
                std::to_string(r_.exitCode));
  // The saves are compared both ways, for missing or changed files and then for extra ones. They
  // are read as they are on disk now, so the replay must have written them before this call.
  std::map<std::string, uint64_t> here;
  for (const Recording::FileHash& f : HashFiles(dataDir, StateFiles(dataDir)))
    here[f.path] = f.hash;
  for (const Recording::FileHash& f : r_.finals) {
    auto it = here.find(f.path);
    if (it == here.end()) return Fail("the recorded run saved " + f.path + ", the replay did not");
    if (it->second != f.hash)
      return Fail("the replay saved " + f.path + " otherwise than the recorded run");
    here.erase(it);
  }
  if (!here.empty())
    return Fail("the replay saved " + here.begin()->first + ", the recorded run did not");
  return true;
}

}  // namespace ragshot::app
