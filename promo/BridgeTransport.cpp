/*
 * Passes outgoing bridge texts to whichever transport is installed and keeps a bounded record of
 * them. The installed pointer and the record share one mutex-guarded state, so delivering,
 * switching transports and taking the record may happen on different threads.
 */
#include "promo/BridgeTransport.h"

#include <deque>
#include <mutex>

namespace {

struct TransportState {
  std::mutex mutex;
  BridgeTransport* current = nullptr;
  std::deque<std::string> sent;
};

TransportState& state() {
  static TransportState* shared = new TransportState();  // lives for the process
  return *shared;
}

}  // namespace

BridgeTransport::~BridgeTransport() {
  // A transport that goes away stops being the current one.
  std::lock_guard<std::mutex> lock(state().mutex);
  // The comparison matters when a replacement was installed first: destroying the old transport
  // must not unset the new one.
  if (state().current == this) state().current = nullptr;
}

void BridgeTransport::setCurrent(BridgeTransport* transport) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().current = transport;
}

BridgeTransport* BridgeTransport::current() {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().current;
}

void BridgeTransport::deliver(const std::string& jsonText) {
  BridgeTransport* transport = nullptr;
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    // Recorded even with no transport installed; at 4096 texts, one more pushes out the oldest.
    state().sent.push_back(jsonText);
    while (state().sent.size() > kMaxRecorded) state().sent.pop_front();
    transport = state().current;
  }
  // Outside the lock: a transport may answer by sending again.
  if (transport) transport->send(jsonText);
}

std::vector<std::string> BridgeTransport::takeSentTexts() {
  std::lock_guard<std::mutex> lock(state().mutex);
  std::vector<std::string> taken(state().sent.begin(), state().sent.end());
  state().sent.clear();
  return taken;
}
