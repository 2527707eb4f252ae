#pragma once

// The desktop program's whole run, kept in the game's shared library so that main() stays a thin
// wrapper. Answers the process exit status.
extern "C" __attribute__((visibility("default"))) int brindlewoodMain(int argc, char** argv);
