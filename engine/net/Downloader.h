#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bw {

struct DownloadUnit {
  std::string sourceUrl;
  std::string storagePath;
  std::string customId;
};

struct DownloadError {
  std::string batchTag;
  std::string customId;
  std::string url;
  long httpCode = 0;
  std::string message;
};

// Batches of files fetched on worker threads. A file is written to a temporary name (never
// following what is planted there), synced and renamed into place only when complete with status
// 200 (otherwise the partial file is removed); every
// report arrives on the main thread. Reports still pending when the downloader goes are dropped.
class Downloader {
 public:
  using SuccessCallback =
      std::function<void(const std::string& sourceUrl, const std::string& storagePath,
                         const std::string& customId, const std::string& tag)>;
  using ProgressCallback = std::function<void(double total, double downloaded,
                                              const std::string& url, const std::string& customId)>;
  using ErrorCallback = std::function<void(const DownloadError& error)>;
  // Runs on the worker thread on each whole file (under its temporary name) before it is moved
  // into place; answering false, with the reason, refuses it: it is removed and reported as an
  // error.
  using FileCheck =
      std::function<bool(const std::string& path, const DownloadUnit& unit, std::string& reason)>;

  Downloader(ErrorCallback onError, ProgressCallback onProgress, SuccessCallback onSuccess);
  ~Downloader();
  void downloadAsync(const std::vector<DownloadUnit>& units, const std::string& batchTag);
  // Seconds to connect, and the longest a transfer may go without receiving anything.
  void setConnectionTimeout(int seconds);
  void setMaxFileSize(size_t bytes);  // default 16 MiB
  // The longest one file may take from start to end, however steadily it trickles in (default
  // 60 s).
  void setTotalTimeout(int seconds);
  // Applies to batches started afterwards.
  void setFileCheck(FileCheck check);

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace bw
