#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Ref.h"

namespace bw {

class HttpClient;

// What came back: the status code (0 when no answer) and the body.
class HttpResponse : public Ref {
 public:
  static HttpResponse* create(const std::string& tag, long code, std::string body, bool succeeded,
                              const std::string& error);
  const std::string& getTag() const { return tag_; }
  long getResponseCode() const { return code_; }
  const std::string& getBody() const { return body_; }
  bool isSucceed() const { return succeeded_; }
  const std::string& getErrorBuffer() const { return error_; }

 private:
  HttpResponse() = default;
  std::string tag_;
  long code_ = 0;
  std::string body_;
  bool succeeded_ = false;
  std::string error_;
};

// GET requests on worker threads; the completion runs on the main thread at the start of a frame.
// A URL without a host (empty: offline) fails on the next frame with code 0, as does a transport
// error (no connection, time-out, a body over the size cap). TLS certificates are verified.
class HttpClient {
 public:
  using Completion = std::function<void(HttpClient* client, HttpResponse* response)>;

  // The shared instance, made on first use.
  static HttpClient* getInstance();
  // Pending requests are dropped without their completions.
  static void destroyInstance();
  static bool hasInstance();

  void get(const std::string& url, const std::string& tag, Completion completion);
  void setTimeoutForConnect(int seconds);
  int getTimeoutForConnect() const;
  // The whole request may take at most this long (default 60 s).
  void setTimeoutForRead(int seconds);
  int getTimeoutForRead() const;
  // Bodies over this size fail (default 4 MiB).
  void setMaxBodySize(size_t bytes);

  ~HttpClient();

 private:
  HttpClient();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bw
