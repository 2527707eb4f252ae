#pragma once

// The scene-touch gate: one stored flag that every touch handler of every scene reads first.
namespace SceneGate {

void open();
void close();
// Missing reads as open.
bool isOpen();

}  // namespace SceneGate
