/*
 * Passes the command line to RunMain and returns its result as the exit code.
 */
#include "app/Host.h"

int main(int argc, char** argv) { return ragshot::app::RunMain(argc, argv); }
