/*
 * Keeps the gate as one stored boolean under the key that `StoredSettings::touchState` also uses,
 * so whichever writes last decides `isOpen()`.
 */
#include "framework/SceneGate.h"

#include "base/Settings.h"

namespace {
constexpr const char* kGateKey = "touchState";
}

namespace SceneGate {

void open() { bw::Settings::instance().setBool(kGateKey, true); }

void close() { bw::Settings::instance().setBool(kGateKey, false); }

bool isOpen() { return bw::Settings::instance().getBool(kGateKey, true); }

}  // namespace SceneGate
