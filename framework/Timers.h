#pragma once

#include <functional>
#include <memory>

#include "framework/TouchOwner.h"

namespace bw {
class Node;
}

// Timers that belong to a node: they stop with the node's actions.
namespace Timers {

// Runs `then` on `owner` after `seconds`.
void after(bw::Node* owner, float seconds, std::function<void()> then);

// Keeps the hold for `seconds`, then lets it go; also let go if the owner's actions stop first.
// The answer sees whether it is still held.
std::weak_ptr<TouchOwner::Hold> holdFor(bw::Node* owner, float seconds, TouchOwner::Hold hold);

// The weakly seen hold is still held.
bool stillHeld(const std::weak_ptr<TouchOwner::Hold>& hold);

}  // namespace Timers
