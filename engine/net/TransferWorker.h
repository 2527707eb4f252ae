#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace bw {

// How one transfer ended, as seen on the worker thread.
struct TransferResult {
  bool transportOk = false;  // the body arrived whole (no connection, time-out or size error)
  long httpCode = 0;         // 0 when no answer arrived
  bool cancelled = false;    // dropped because its worker shut down
  std::string error;         // empty when transportOk
};

// One GET handed to a TransferWorker. The callbacks run on the worker thread.
struct TransferRequest {
  std::string url;
  // Read when the transfer starts, so a time-out set just after the request still applies.
  std::shared_ptr<const std::atomic<long>> connectTimeoutSeconds;
  // Also give up when under one byte a second arrives for that long: a server that accepts the
  // connection and then says nothing.
  bool abortWhenStalled = false;
  long totalTimeoutSeconds = 0;  // 0 = no limit
  size_t maxBytes = 0;           // 0 = no limit; a larger body fails
  // A chunk of the body; answering false stops the transfer with an error.
  std::function<bool(const char* data, size_t size)> onData;
  // Bytes announced (0 when unknown) and bytes received so far.
  std::function<void(double total, double received)> onProgress;
  // Exactly once per request, also when cancelled.
  std::function<void(const TransferResult& result)> onDone;
};

// A worker thread running HTTP(S) transfers side by side on libcurl. Destroying the worker never
// waits for the network: the thread is told to stop, drops what it holds and ends by itself.
class TransferWorker {
 public:
  TransferWorker();
  ~TransferWorker();
  TransferWorker(const TransferWorker&) = delete;
  TransferWorker& operator=(const TransferWorker&) = delete;

  void add(TransferRequest request);

  // True when the text holds a NUL or another control byte: such an address is never fetched.
  static bool hasControlByte(const std::string& url);
  // True when the text is a URL with a host (an empty or host-less URL cannot be fetched) and no
  // control byte.
  static bool urlHasHost(const std::string& url);
  // True for http:// and https:// URLs with a host.
  static bool isHttpUrl(const std::string& url);
  // Transfers handed to any worker whose answer (or cancellation) has not been handed on yet.
  // Headless runs let game time follow the wall clock while this is above 0.
  static int transfersInFlight();
  // The certificates secure addresses are checked against, in place of the system's store (empty:
  // the system's). For a libcurl without the system's store, as on a phone, and for local tests.
  static void setCertificateBundle(const std::string& path);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

// Hands a task to the main thread's queue from any thread; once the process has begun to exit, the
// task is dropped instead (the queue may already be gone).
void postToMainThread(std::function<void()> task);

}  // namespace bw
