/*
 * Turns a GET into a TransferRequest for a worker thread and brings the outcome back to the main
 * thread as an HttpResponse. get() turns away an address that cannot be fetched; otherwise the
 * body gathers in a shared string on the worker thread, and onDone posts a task that calls the
 * completion. Refusals take the same posted route, so the completion does not run inside get()
 * itself. A shared alive flag, cleared when the client is destroyed, decides whether a posted task
 * may still call back.
 */
#include "net/HttpClient.h"

#include <atomic>

#include "base/Log.h"
#include "net/TransferWorker.h"

namespace bw {

namespace {

constexpr long kDefaultConnectTimeoutSeconds = 30;
constexpr long kDefaultReadTimeoutSeconds = 60;
constexpr size_t kDefaultMaxBodyBytes = 4u * 1024u * 1024u;

HttpClient* sharedInstance = nullptr;

}  // namespace

struct HttpClient::Impl {
  // Read and written on the main thread only: false once the client is gone, so completions that
  // were already queued are dropped instead of reaching a caller that stopped listening.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  // Shared and atomic because the worker thread reads it when a transfer starts, while
  // setTimeoutForConnect may be changing it. The two limits below are copied into each request by
  // get(), so they need neither.
  std::shared_ptr<std::atomic<long>> connectTimeout =
      std::make_shared<std::atomic<long>>(kDefaultConnectTimeoutSeconds);
  long readTimeout = kDefaultReadTimeoutSeconds;
  size_t maxBodyBytes = kDefaultMaxBodyBytes;
  TransferWorker worker;

  ~Impl() { *alive = false; }
};

HttpClient* HttpClient::getInstance() {
  if (!sharedInstance) sharedInstance = new HttpClient();
  return sharedInstance;
}

void HttpClient::destroyInstance() {
  HttpClient* client = sharedInstance;
  // Cleared before the delete, so hasInstance() already answers false while the client is being
  // torn down.
  sharedInstance = nullptr;
  delete client;
}

bool HttpClient::hasInstance() { return sharedInstance != nullptr; }

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::setTimeoutForConnect(int seconds) { impl_->connectTimeout->store(seconds); }

int HttpClient::getTimeoutForConnect() const {
  return static_cast<int>(impl_->connectTimeout->load());
}

void HttpClient::setTimeoutForRead(int seconds) { impl_->readTimeout = seconds; }

int HttpClient::getTimeoutForRead() const { return static_cast<int>(impl_->readTimeout); }

void HttpClient::setMaxBodySize(size_t bytes) { impl_->maxBodyBytes = bytes; }

void HttpClient::get(const std::string& url, const std::string& tag, Completion completion) {
  std::weak_ptr<bool> alive = impl_->alive;
  HttpClient* client = this;
  auto deliver = [alive, client, tag, completion = std::move(completion)](
                     long code, std::string body, bool succeeded, const std::string& error) {
    // The task holds only a weak pointer: once the client is destroyed the flag is gone or false,
    // and the raw client pointer is not used.
    auto flag = alive.lock();
    if (!flag || !*flag || !completion) return;
    completion(client, HttpResponse::create(tag, code, std::move(body), succeeded, error));
  };

  if (TransferWorker::hasControlByte(url)) {
    log("http: an address holding a control byte is refused");
    postToMainThread([deliver] { deliver(0, std::string(), false, "control byte in URL"); });
    return;
  }
  if (!TransferWorker::urlHasHost(url)) {
    // Offline (no server configured) or a broken address: fail on the next frame, like a request
    // that could not connect. Offline is a normal state, so nothing is logged.
    postToMainThread([deliver] { deliver(0, std::string(), false, "no host in URL"); });
    return;
  }

  auto body = std::make_shared<std::string>();
  TransferRequest request;
  request.url = url;
  request.connectTimeoutSeconds = impl_->connectTimeout;
  request.totalTimeoutSeconds = impl_->readTimeout;
  request.maxBytes = impl_->maxBodyBytes;
  request.onData = [body](const char* data, size_t size) {
    body->append(data, size);
    return true;
  };
  request.onDone = [deliver, body, url](const TransferResult& result) {
    // Cancelled means the worker shut down along with its client, so nothing is posted.
    if (result.cancelled) return;
    // A 404 keeps its code and body but does not count as success; a time-out halfway through a
    // 200 is reported with code 0 and an empty body.
    const bool succeeded = result.transportOk && result.httpCode >= 200 && result.httpCode < 300;
    const long code = result.transportOk ? result.httpCode : 0;
    std::string text = result.transportOk ? std::move(*body) : std::string();
    std::string error = result.error;
    postToMainThread([deliver, code, text = std::move(text), succeeded, error, url]() mutable {
      if (code == 0) log("http: GET %s failed: %s", url.c_str(), error.c_str());
      deliver(code, std::move(text), succeeded, error);
    });
  };
  impl_->worker.add(std::move(request));
}

}  // namespace bw
