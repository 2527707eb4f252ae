#pragma once

#include <string>
#include <vector>

// Where the bridge's outgoing texts go: the Java side through JNI on the phone, the desktop
// stand-in on the desktop, a recorder in tests. The platform installs one at start-up.
class BridgeTransport {
 public:
  BridgeTransport() = default;
  virtual ~BridgeTransport();
  BridgeTransport(const BridgeTransport&) = delete;
  BridgeTransport& operator=(const BridgeTransport&) = delete;

  virtual void send(const std::string& jsonText) = 0;

  // The process-wide transport (not owned); null sends nowhere.
  static void setCurrent(BridgeTransport* transport);
  static BridgeTransport* current();

  // Records the text and hands it to the current transport.
  static void deliver(const std::string& jsonText);
  // Every text delivered since the last take, oldest first (the automation interface's
  // "print messages"). Only the latest kMaxRecorded are kept between takes.
  static std::vector<std::string> takeSentTexts();
  static constexpr size_t kMaxRecorded = 4096;
};
