#include "net/Downloader.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/Log.h"
#include "net/TransferWorker.h"

namespace bw {

namespace {

constexpr long kDefaultConnectTimeoutSeconds = 30;
constexpr size_t kDefaultMaxFileBytes = 16u * 1024u * 1024u;
// Progress reports are spaced so a fast download does not flood the main thread.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

// The file being written on the worker thread: "<path>.part", moved into place only when whole.
class PartFile {
 public:
  explicit PartFile(std::string finalPath)
      : finalPath_(std::move(finalPath)), partPath_(finalPath_ + ".part") {}
  ~PartFile() { close(); }
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  bool write(const char* data, size_t size) {
    if (!open()) return false;
    return std::fwrite(data, 1, size, file_) == size;
  }
  // Closes and renames; false (and the partial file removed) when that fails.
  bool commit(std::string& error) {
    if (!open()) {
      error = "cannot write " + partPath_;
      return false;
    }
    const bool flushed = std::fflush(file_) == 0;
    close();
    if (!flushed) {
      error = "cannot write " + partPath_;
      discard();
      return false;
    }
    std::error_code ec;
    std::filesystem::rename(partPath_, finalPath_, ec);
    if (ec) {
      error = "cannot move " + partPath_ + " into place: " + ec.message();
      discard();
      return false;
    }
    return true;
  }
  void discard() {
    close();
    std::error_code ec;
    std::filesystem::remove(partPath_, ec);
  }

 private:
  bool open() {
    if (!file_ && !failed_) {
      file_ = std::fopen(partPath_.c_str(), "wb");
      failed_ = file_ == nullptr;
    }
    return file_ != nullptr;
  }
  void close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
  }

  std::string finalPath_;
  std::string partPath_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace

struct Downloader::Impl {
  // The callbacks, shared with the tasks posted to the main thread; cleared when the downloader
  // goes, so reports still in the queue are dropped.
  struct Callbacks {
    ErrorCallback onError;
    ProgressCallback onProgress;
    SuccessCallback onSuccess;
    bool alive = true;  // main thread only
  };
  std::shared_ptr<Callbacks> callbacks = std::make_shared<Callbacks>();
  std::shared_ptr<std::atomic<long>> connectTimeout =
      std::make_shared<std::atomic<long>>(kDefaultConnectTimeoutSeconds);
  size_t maxFileBytes = kDefaultMaxFileBytes;
  TransferWorker worker;

  ~Impl() { callbacks->alive = false; }

  void postError(const DownloadUnit& unit, const std::string& tag, long code,
                 const std::string& message) {
    std::weak_ptr<Callbacks> weak = callbacks;
    DownloadError error{tag, unit.customId, unit.sourceUrl, code, message};
    postToMainThread([weak, error] {
      auto live = weak.lock();
      if (!live || !live->alive) return;
      log("download of %s (%s) failed: %s", error.url.c_str(), error.batchTag.c_str(),
          error.message.c_str());
      if (live->onError) live->onError(error);
    });
  }
};

Downloader::Downloader(ErrorCallback onError, ProgressCallback onProgress,
                       SuccessCallback onSuccess)
    : impl_(std::make_shared<Impl>()) {
  impl_->callbacks->onError = std::move(onError);
  impl_->callbacks->onProgress = std::move(onProgress);
  impl_->callbacks->onSuccess = std::move(onSuccess);
}

Downloader::~Downloader() = default;

void Downloader::setConnectionTimeout(int seconds) { impl_->connectTimeout->store(seconds); }

void Downloader::setMaxFileSize(size_t bytes) { impl_->maxFileBytes = bytes; }

void Downloader::downloadAsync(const std::vector<DownloadUnit>& units,
                               const std::string& batchTag) {
  for (const DownloadUnit& unit : units) {
    if (!TransferWorker::urlHasHost(unit.sourceUrl)) {
      impl_->postError(unit, batchTag, 0, "no host in URL");
      continue;
    }
    if (unit.storagePath.empty()) {
      impl_->postError(unit, batchTag, 0, "no storage path");
      continue;
    }
    auto file = std::make_shared<PartFile>(unit.storagePath);
    std::weak_ptr<Impl::Callbacks> weak = impl_->callbacks;
    // Only the worker thread touches this.
    auto lastProgress = std::make_shared<std::chrono::steady_clock::time_point>();

    TransferRequest request;
    request.url = unit.sourceUrl;
    request.connectTimeoutSeconds = impl_->connectTimeout;
    request.abortWhenStalled = true;
    request.maxBytes = impl_->maxFileBytes;
    request.onData = [file](const char* data, size_t size) { return file->write(data, size); };
    request.onProgress = [weak, unit, lastProgress](double total, double received) {
      const auto now = std::chrono::steady_clock::now();
      if (now - *lastProgress < kProgressInterval && (total <= 0 || received < total)) return;
      *lastProgress = now;
      postToMainThread([weak, unit, total, received] {
        auto live = weak.lock();
        if (live && live->alive && live->onProgress) {
          live->onProgress(total, received, unit.sourceUrl, unit.customId);
        }
      });
    };
    request.onDone = [file, weak, unit, batchTag](const TransferResult& result) {
      if (result.cancelled) {
        file->discard();
        return;
      }
      std::string message;
      long code = result.httpCode;
      bool ok = result.transportOk && result.httpCode == 200;
      if (!result.transportOk) {
        message = result.error;
      } else if (result.httpCode != 200) {
        message = "HTTP status " + std::to_string(result.httpCode);
      }
      if (ok && !file->commit(message)) ok = false;
      if (!ok) file->discard();
      postToMainThread([weak, unit, batchTag, ok, code, message] {
        auto live = weak.lock();
        if (!live || !live->alive) return;
        if (ok) {
          if (live->onSuccess)
            live->onSuccess(unit.sourceUrl, unit.storagePath, unit.customId, batchTag);
          return;
        }
        log("download of %s (%s) failed: %s", unit.sourceUrl.c_str(), batchTag.c_str(),
            message.c_str());
        if (live->onError)
          live->onError(DownloadError{batchTag, unit.customId, unit.sourceUrl, code, message});
      });
    };
    impl_->worker.add(std::move(request));
  }
}

}  // namespace bw
