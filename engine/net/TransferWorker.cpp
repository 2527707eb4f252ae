/*
 * Runs HTTP transfers on a detached thread per worker, driven by one libcurl multi handle. add()
 * queues a request under the mutex and wakes the thread, which takes the whole queue, starts an
 * easy handle for each request, pumps them together and answers through onDone. The worker object
 * and its thread share State, so the thread can wind down after the object is gone. Callbacks
 * reach libcurl as plain functions with an ActiveTransfer pointer, and flags set there tell
 * resultOf why a body was cut off. An exit gate guards what is posted to the main thread.
 */
#include "net/TransferWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "base/MainThreadQueue.h"

namespace bw {

namespace {

// Worker threads are detached and may still finish a transfer while the process exits; this gate
// keeps them from posting into a queue that static destruction has already taken down.
struct ExitGate {
  std::mutex mutex;
  bool exiting = false;
};

ExitGate& exitGate() {
  static ExitGate* gate = new ExitGate();  // never destroyed: used by threads up to the very end
  return *gate;
}

void closeExitGate() {
  std::lock_guard<std::mutex> lock(exitGate().mutex);
  exitGate().exiting = true;
}

std::atomic<int> inFlight{0};

// Counts the request as in flight until its onDone has run (which posts the answer to the main
// queue), so the frame that delivers the answer still knows it is coming.
void countInFlight(TransferRequest& request) {
  inFlight.fetch_add(1);
  // The original callback moves inside the wrapper, so each path that answers a request also
  // lowers the count, including refusals made in add().
  request.onDone = [done = std::move(request.onDone)](const TransferResult& result) {
    if (done) done(result);
    inFlight.fetch_sub(1);
  };
}

void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Has to come before any handle is made, which is why the TransferWorker constructor calls
    // this first; call_once covers workers built on several threads at once.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Made before the exit handler is registered, so the queue outlives the handler.
    MainThreadQueue::instance();
    std::atexit(closeExitGate);
  });
}

struct CertificateBundle {
  std::mutex mutex;
  std::string path;
};

CertificateBundle& certificateBundle() {
  static CertificateBundle bundle;
  return bundle;
}

}  // namespace

void postToMainThread(std::function<void()> task) {
  // The lock is held across the post, so closeExitGate cannot finish in the middle of one: a task
  // is either queued before the exit goes on or dropped.
  std::lock_guard<std::mutex> lock(exitGate().mutex);
  if (exitGate().exiting) return;
  MainThreadQueue::instance().post(std::move(task));
}

bool TransferWorker::hasControlByte(const std::string& url) {
  for (const char c : url) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be -61 and pass for a control byte;
    // the cast keeps it at 195.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return true;
  }
  return false;
}

bool TransferWorker::urlHasHost(const std::string& url) {
  // A NUL would cut the address short for libcurl; a line break could start a header.
  if (url.empty() || hasControlByte(url)) return false;
  CURLU* parsed = curl_url();
  if (!parsed) return false;
  bool hasHost = false;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* host = nullptr;
    if (curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && host[0] != '\0') {
      hasHost = true;
    }
    // The host string was allocated by libcurl and must go back through curl_free, which accepts
    // null when no host was found.
    curl_free(host);
  }
  curl_url_cleanup(parsed);
  return hasHost;
}

int TransferWorker::transfersInFlight() { return inFlight.load(); }

void TransferWorker::setCertificateBundle(const std::string& path) {
  CertificateBundle& bundle = certificateBundle();
  std::lock_guard<std::mutex> lock(bundle.mutex);
  bundle.path = path;
}

namespace {

// Only the text is lowered, so the prefix must be given in lower case. A text shorter than the
// prefix does not match.
bool startsWithNoCase(const std::string& text, const char* prefix) {
  for (size_t i = 0; prefix[i] != '\0'; ++i) {
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool TransferWorker::isHttpUrl(const std::string& url) {
  return (startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://")) && urlHasHost(url);
}

struct TransferWorker::State {
  // Guards incoming and multiAlive, and keeps the multi handle from being freed while another
  // thread wakes it.
  std::mutex mutex;
  std::deque<TransferRequest> incoming;
  CURLM* multi = nullptr;  // valid while multiAlive; woken under the mutex
  bool multiAlive = false;
  // Atomic because the transfer callbacks check it without taking the mutex.
  std::atomic<bool> stopping{false};
};

namespace {

// What one running transfer needs. libcurl keeps pointers to this object and to its error buffer,
// so it must stay at one address until its easy handle is cleaned up; the thread holds it by
// unique_ptr for that reason.
struct ActiveTransfer {
  TransferRequest request;
  CURL* easy = nullptr;
  size_t received = 0;
  bool tooLarge = false;
  bool refused = false;  // onData answered false
  const std::atomic<bool>* stopping = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

// Returning anything but the chunk's size makes libcurl abort the transfer, so each refusal
// returns 0 and leaves a flag for resultOf.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<ActiveTransfer*>(user);
  const size_t bytes = size * count;
  if (transfer->stopping->load()) return 0;
  const size_t cap = transfer->request.maxBytes;
  // Checked before the chunk is passed on, so onData is never given more than the cap in total.
  // With a cap of 1000 and 900 received, a chunk of 100 passes and one of 101 fails.
  if (cap != 0 && transfer->received + bytes > cap) {
    transfer->tooLarge = true;
    return 0;
  }
  transfer->received += bytes;
  if (transfer->request.onData && !transfer->request.onData(data, bytes)) {
    transfer->refused = true;
    return 0;
  }
  return bytes;
}

int reportProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<ActiveTransfer*>(user);
  // A non-zero answer makes libcurl abort the transfer, so a stopping worker does not depend on
  // more body data arriving.
  if (transfer->stopping->load()) return 1;  // abandon at once
  if (transfer->request.onProgress && now > 0) {
    transfer->request.onProgress(static_cast<double>(total), static_cast<double>(now));
  }
  return 0;
}

// Read as each transfer starts, on the worker's thread.
void useCertificateBundle(CURL* easy) {
  CertificateBundle& bundle = certificateBundle();
  std::lock_guard<std::mutex> lock(bundle.mutex);
  // libcurl copies the string, so the path may change as soon as the lock is released.
  if (!bundle.path.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, bundle.path.c_str());
}

CURL* startEasy(ActiveTransfer& transfer) {
  CURL* easy = curl_easy_init();
  if (!easy) return nullptr;
  const TransferRequest& request = transfer.request;
  // A negative setting becomes 0, which libcurl takes as its own default connect time-out rather
  // than no limit.
  const long connectTimeout =
      request.connectTimeoutSeconds ? std::max(0L, request.connectTimeoutSeconds->load()) : 0L;
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  // Keeps libcurl from using signals for time-outs, which would not be sound in a process with
  // several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A secure address stays secure: its redirects may only lead to https.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                   startsWithNoCase(request.url, "https://") ? "https" : "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  useCertificateBundle(easy);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Brindlewood");
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, connectTimeout);
  if (request.abortWhenStalled && connectTimeout > 0) {
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, connectTimeout);
  }
  if (request.totalTimeoutSeconds > 0) {
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, request.totalTimeoutSeconds);
  }
  if (request.maxBytes > 0) {
    // Stops a body whose announced length is already over the limit; one that announces no length
    // is caught by the running count in writeBody.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
  }
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  // Progress calls are off by default in libcurl; without this reportProgress would not run, and
  // neither would its stop check.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, reportProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  return easy;
}

// Must run while the easy handle still exists, because the status code is read from it. The code
// is filled in even when the transfer failed, so callers have to look at transportOk first.
TransferResult resultOf(const ActiveTransfer& transfer, CURLcode code) {
  TransferResult result;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.httpCode);
  // An error status such as 404 is still a transfer that worked; judging the status is left to the
  // caller.
  result.transportOk = code == CURLE_OK;
  // The flags come before the general case because an abort from writeBody reaches here as a plain
  // write error, which would hide the real reason.
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.transportOk = false;
    result.error = "body larger than " + std::to_string(transfer.request.maxBytes) + " bytes";
  } else if (transfer.refused) {
    result.transportOk = false;
    result.error = "body could not be stored";
  } else if (!result.transportOk) {
    result.error =
        transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(code);
  }
  return result;
}

void finish(ActiveTransfer& transfer, const TransferResult& result) {
  if (transfer.request.onDone) transfer.request.onDone(result);
}

TransferResult cancelledResult() {
  TransferResult result;
  result.cancelled = true;
  result.error = "cancelled";
  return result;
}

}  // namespace

TransferWorker::TransferWorker() : state_(std::make_shared<State>()) {
  initialiseCurlOnce();
  // Made before the thread starts, so the thread can read it without the lock. If it is null the
  // loop is skipped and add() answers with an error.
  state_->multi = curl_multi_init();
  state_->multiAlive = state_->multi != nullptr;
  std::thread(
      [](std::shared_ptr<State> state) {
        std::map<CURL*, std::unique_ptr<ActiveTransfer>> active;
        CURLM* multi = state->multi;
        while (multi && !state->stopping.load()) {
          std::deque<TransferRequest> arrived;
          {
            std::lock_guard<std::mutex> lock(state->mutex);
            // Swapping the queue out keeps the lock short: add() does not wait while handles are
            // being set up.
            arrived.swap(state->incoming);
          }
          for (TransferRequest& request : arrived) {
            auto transfer = std::make_unique<ActiveTransfer>();
            transfer->request = std::move(request);
            transfer->stopping = &state->stopping;
            transfer->easy = startEasy(*transfer);
            if (!transfer->easy || curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
              TransferResult failed;
              failed.error = "cannot start the transfer";
              if (transfer->easy) curl_easy_cleanup(transfer->easy);
              finish(*transfer, failed);
              continue;
            }
            CURL* easy = transfer->easy;
            active.emplace(easy, std::move(transfer));
          }
          int running = 0;
          curl_multi_perform(multi, &running);
          int left = 0;
          while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto found = active.find(message->easy_handle);
            if (found == active.end()) continue;
            ActiveTransfer& transfer = *found->second;
            // Built before the handle is removed, since the message from libcurl does not survive
            // that call.
            const TransferResult result = resultOf(transfer, message->data.result);
            curl_multi_remove_handle(multi, transfer.easy);
            curl_easy_cleanup(transfer.easy);
            // An answer that completes while the worker is stopping is still reported as
            // cancelled.
            if (state->stopping.load()) {
              finish(transfer, cancelledResult());
            } else {
              finish(transfer, result);
            }
            active.erase(found);
          }
          // Sleeps until a socket is ready, a wake-up comes or a second has passed. A wake-up sent
          // before the call makes it return at once, so a request queued after the swap above is
          // not left waiting.
          curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Shut down: every transfer still held is abandoned, and told so.
        for (auto& [easy, transfer] : active) {
          curl_multi_remove_handle(multi, easy);
          curl_easy_cleanup(easy);
          finish(*transfer, cancelledResult());
        }
        std::deque<TransferRequest> leftOver;
        {
          std::lock_guard<std::mutex> lock(state->mutex);
          // The last swap and the clearing of multiAlive share one lock: a request is either in
          // this batch and cancelled, or turned away by add().
          leftOver.swap(state->incoming);
          state->multiAlive = false;
        }
        for (TransferRequest& request : leftOver) {
          if (request.onDone) request.onDone(cancelledResult());
        }
        // Freed only after multiAlive was cleared under the mutex, so neither add() nor the
        // destructor can wake a freed handle.
        if (multi) curl_multi_cleanup(multi);
      },
      state_)
      .detach();
}

TransferWorker::~TransferWorker() {
  // The thread needs this mutex before it frees the multi handle, so the handle outlives the
  // wake-up below.
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->stopping.store(true);
  if (state_->multiAlive) curl_multi_wakeup(state_->multi);
}

void TransferWorker::add(TransferRequest request) {
  // Comes first so that a request refused below is counted and then uncounted like the others.
  // Those refusals are answered at once, on the calling thread.
  countInFlight(request);
  if (hasControlByte(request.url)) {
    TransferResult refused;
    refused.error = "address holds a control byte";
    if (request.onDone) request.onDone(refused);
    return;
  }
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (!state_->multiAlive || state_->stopping.load()) {
    if (request.onDone) {
      TransferResult failed;
      failed.error = "network worker unavailable";
      request.onDone(failed);
    }
    return;
  }
  state_->incoming.push_back(std::move(request));
  curl_multi_wakeup(state_->multi);
}

}  // namespace bw
