/*
 * Hands the command line to brindlewoodMain and returns its result as the exit status.
 */
#include "platform/desktop/DesktopMain.h"

int main(int argc, char** argv) { return brindlewoodMain(argc, argv); }
