/*
 * Turns the autoplay's results into printable lines and the text of `--level` into testing
 * overrides on the game settings. The option passes through in two stages: it is parsed and
 * checked against the loaded environments, and only a valid choice is then written to the
 * settings. Errors travel as text, with an empty string meaning success, so nothing here prints or
 * exits.
 */
#include "app/Autoplay.h"

#include <cstdio>
#include <cstdlib>

#include "game/main/level/GameSettings.h"

namespace ragshot::app {

namespace {
// A whole non-negative decimal number, nothing else.
bool ParseIndex(const std::string& text, int& out) {
  // Nine digits at most keep the value within a 32-bit int (999999999), so the conversion below
  // cannot overflow. A sign or a space fails the digit test.
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  out = std::atoi(text.c_str());
  return true;
}
}  // namespace

std::string FormatLevelLine(const LevelReport& r) {
  char tail[96];
  std::snprintf(tail, sizeof tail, " %s shots=%d sim_time=%.2f", r.won ? "won" : "lost", r.shots,
                r.simTime);
  // The level name and type can be of any length, so they are joined as strings and only the
  // numeric tail uses the fixed buffer.
  return "level " + std::to_string(r.playerLevel) + " " + r.levelName + " " + r.type + tail;
}

std::string FormatSummary(int levels, int won, int lost, double simulated, double wall) {
  char line[160];
  std::snprintf(line, sizeof line,
                "autoplay: %d levels, %d won, %d lost, %.1f s simulated in %.1f s", levels, won,
                lost, simulated, wall);
  return line;
}

std::string ParseLevelOption(const std::string& text, const GameSettings& settings,
                             LevelChoice& out) {
  const std::string prefix = "ragshot: --level '" + text + "': ";
  size_t colon = text.find(':');
  // Exactly one colon is accepted: both "3" and "0:0:1" are refused here.
  if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos)
    return prefix + "expected ENV:IDX, such as 0:0";
  const std::string env = text.substr(0, colon);
  const std::string idx = text.substr(colon + 1);
  const int environments = settings.totalEnvironments();

  int e = -1;
  // A number is always taken as an index, so an environment named "2" cannot be chosen by that
  // name. Names are compared exactly, and the first environment that matches wins.
  if (!ParseIndex(env, e)) {
    e = -1;
    for (int i = 0; i < environments; ++i) {
      const auto& c = settings.GetEnvironment(i);
      if (env == c.groupName || env == c.levelsFolder || env == c.sceneName) {
        e = i;
        break;
      }
    }
    if (e < 0) return prefix + "no environment is named '" + env + "'";
  }
  if (e >= environments)
    return prefix + "environment " + std::to_string(e) + " is out of range (there " +
           (environments == 1 ? "is 1 environment"
                              : "are " + std::to_string(environments) + " environments") +
           ")";
  const auto& container = settings.GetEnvironment(e);
  int l = -1;
  if (!ParseIndex(idx, l)) return prefix + "the level index '" + idx + "' is not a number";
  // Indices count from 0: with 5 levels, 4 is the last accepted and 5 is refused.
  if (l >= container.totalLevels)
    return prefix + "level " + std::to_string(l) + " is out of range (environment '" +
           container.groupName + "' has levels 0 to " + std::to_string(container.totalLevels - 1) +
           ")";
  // Written only once both halves have passed, so a refused option leaves the caller's choice as
  // it was.
  out.environment = e;
  out.level = l;
  return "";
}

void ApplyLevelChoice(GameSettings& settings, const LevelChoice& choice) {
  settings.isTestingMode = true;
  settings.indexTextEnvironmont = choice.environment;
  settings.indexTestLevel = choice.level;
}

int ApplyLevelOption(const std::string& text, GameSettings& settings, std::string& error) {
  LevelChoice choice;
  // Assigned on success too, which clears any message left from an earlier call.
  error = ParseLevelOption(text, settings, choice);
  if (!error.empty()) return kBadLevelExit;
  ApplyLevelChoice(settings, choice);
  return 0;
}

}  // namespace ragshot::app
