/*
 * Checks each unit of a batch, then hands it to a TransferWorker as a request whose handlers write
 * the body to a TempFile and report back. Outcomes and progress are posted to the main thread,
 * where the user's callbacks run. Posted tasks hold a weak pointer to the callbacks, so they can
 * outlast the downloader without keeping it alive. The size limit, total timeout and file check
 * are taken when a unit is queued, so set them before downloadAsync().
 */
#include "net/Downloader.h"

#include <atomic>
#include <chrono>

#include "base/Log.h"
#include "base/TempFile.h"
#include "net/TransferWorker.h"

namespace bw {

namespace {

constexpr long kDefaultConnectTimeoutSeconds = 30;
constexpr size_t kDefaultMaxFileBytes = 16u * 1024u * 1024u;
constexpr long kDefaultTotalTimeoutSeconds = 60;
// Progress reports are spaced so a fast download does not flood the main thread.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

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
  long totalTimeout = kDefaultTotalTimeoutSeconds;
  FileCheck fileCheck;
  // Declared last, so it is destroyed first, while the callbacks and settings above still exist.
  TransferWorker worker;

  ~Impl() { callbacks->alive = false; }

  void postError(const DownloadUnit& unit, const std::string& tag, long code,
                 const std::string& message) {
    std::weak_ptr<Callbacks> weak = callbacks;
    DownloadError error{tag, unit.customId, unit.sourceUrl, code, message};
    postToMainThread([weak, error] {
      // The strong pointer held through the call keeps the callback object in existence even if
      // the callback destroys the downloader.
      auto live = weak.lock();
      if (!live || !live->alive) return;
      log("download of %s (%s) failed: %s", printableForLog(error.url, 256).c_str(),
          error.batchTag.c_str(), error.message.c_str());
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

void Downloader::setTotalTimeout(int seconds) { impl_->totalTimeout = seconds; }

void Downloader::setFileCheck(FileCheck check) { impl_->fileCheck = std::move(check); }

// Units stand alone: one that fails the checks below is reported with code 0 and the rest of the
// batch goes on.
void Downloader::downloadAsync(const std::vector<DownloadUnit>& units,
                               const std::string& batchTag) {
  for (const DownloadUnit& unit : units) {
    if (TransferWorker::hasControlByte(unit.sourceUrl)) {
      impl_->postError(unit, batchTag, 0, "control byte in URL");
      continue;
    }
    if (!TransferWorker::urlHasHost(unit.sourceUrl)) {
      impl_->postError(unit, batchTag, 0, "no host in URL");
      continue;
    }
    if (unit.storagePath.empty()) {
      impl_->postError(unit, batchTag, 0, "no storage path");
      continue;
    }
    // The file is written under "<path>.part" and moved into place only when whole.
    auto file = std::make_shared<TempFile>(unit.storagePath, ".part");
    std::weak_ptr<Impl::Callbacks> weak = impl_->callbacks;
    // Only the worker thread touches this.
    auto lastProgress = std::make_shared<std::chrono::steady_clock::time_point>();

    TransferRequest request;
    request.url = unit.sourceUrl;
    // Hands over the shared atomic, not its present value, whereas the two limits below are
    // copied.
    request.connectTimeoutSeconds = impl_->connectTimeout;
    request.abortWhenStalled = true;
    request.totalTimeoutSeconds = impl_->totalTimeout;
    request.maxBytes = impl_->maxFileBytes;
    request.onData = [file](const char* data, size_t size) { return file->write(data, size); };
    request.onProgress = [weak, unit, lastProgress](double total, double received) {
      const auto now = std::chrono::steady_clock::now();
      // Within 100 ms of the last report, one is dropped unless it completes a known total: 500 of
      // 1000 is held back, 1000 of 1000 goes out, and with total 0 the spacing applies throughout.
      if (now - *lastProgress < kProgressInterval && (total <= 0 || received < total)) return;
      *lastProgress = now;
      postToMainThread([weak, unit, total, received] {
        auto live = weak.lock();
        if (live && live->alive && live->onProgress) {
          live->onProgress(total, received, unit.sourceUrl, unit.customId);
        }
      });
    };
    request.onDone = [file, weak, unit, batchTag,
                      check = impl_->fileCheck](const TransferResult& result) {
      // Cancelling is silent: the temporary file goes and neither callback is called.
      if (result.cancelled) {
        file->discard();
        return;
      }
      std::string message;
      long code = result.httpCode;
      // Any status but 200 is a failure, even when the transfer itself went well: a 404 is
      // reported with code 404.
      bool ok = result.transportOk && result.httpCode == 200;
      if (!result.transportOk) {
        message = result.error;
      } else if (result.httpCode != 200) {
        message = "HTTP status " + std::to_string(result.httpCode);
      }
      // finish() creates the file if no data ever came, so an empty 200 response yields an empty
      // file.
      if (ok && !file->finish()) {
        ok = false;
        message = file->error();
      }
      // The check sees the synced and closed file under its temporary name, before commit()
      // replaces the final one, so a rejection leaves an existing file untouched. The reported
      // code is then still 200.
      if (ok && check && !check(file->temporaryPath(), unit, message)) ok = false;
      if (ok && !file->commit()) {
        ok = false;
        message = file->error();
      }
      // Needed after a bad status or a failed check; after a failed finish() or commit() nothing
      // is left to remove and this has no effect.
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
