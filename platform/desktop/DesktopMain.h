#pragma once

#include <string>
#include <vector>

// Who answers the bridge: the desktop stand-in for the app's Java side, or the real Java side of
// the JVM the game runs in (through JNI).
enum class JavaSide { StandIn, Jvm };

// The desktop program's whole run over its arguments (without the program name), on the calling
// thread. Answers the process exit status.
int runBrindlewood(const std::vector<std::string>& arguments, JavaSide javaSide);

// main()'s entry, kept in the game's shared library so that main() stays a thin wrapper.
extern "C" __attribute__((visibility("default"))) int brindlewoodMain(int argc, char** argv);
