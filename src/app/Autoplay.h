#pragma once

#include <string>

namespace ragshot {
class GameSettings;
}

namespace ragshot::app {

// What the bot reports for one level that ended.
struct LevelReport {
  int playerLevel = 0;
  std::string levelName;
  std::string type;
  bool won = false;
  int shots = 0;
  double simTime = 0;  // real-time clock seconds the level took (simulated clock headless)
};

// "level <player level> <level name> <type> <won|lost> shots=<n> sim_time=<seconds>"
std::string FormatLevelLine(const LevelReport& report);
// "autoplay: <n> levels, <w> won, <l> lost, <s> s simulated in <t> s"
std::string FormatSummary(int levels, int won, int lost, double simulated, double wall);

// `--level ENV:IDX`: ENV is an environment's index or its group, folder or scene name; IDX is
// the level's index in that environment, counted from 0 like the testing overrides.
struct LevelChoice {
  int environment = 0;
  int level = 0;
};

// Empty on success; otherwise the one line to print (the host then exits with code 2).
std::string ParseLevelOption(const std::string& text, const GameSettings& settings,
                             LevelChoice& out);
// Turns testing mode on with the chosen level, before the first scene loads.
void ApplyLevelChoice(GameSettings& settings, const LevelChoice& choice);

// What `--level` does to the loaded settings: 0 when applied, else kBadLevelExit with `error`
// holding the one line to print.
inline constexpr int kBadLevelExit = 2;
int ApplyLevelOption(const std::string& text, GameSettings& settings, std::string& error);

}  // namespace ragshot::app
