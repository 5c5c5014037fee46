#pragma once

namespace ragshot::app {

// Parses the command line, sets up the data directory and the log, and runs the game.
int RunMain(int argc, char** argv);

}  // namespace ragshot::app
