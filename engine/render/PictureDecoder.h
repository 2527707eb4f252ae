#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "render/PictureFile.h"

namespace bw {

// One packed picture being decoded: its file's bytes in, its pixels out. Shared by the worker
// that decodes it and the texture waiting for it; nothing else crosses the threads.
class PictureJob {
 public:
  PictureJob(std::string bytes, PictureFile::Colour colour);

  // Blocks until the pixels are there; decodes them on the calling thread when no worker has
  // started yet. Then `ok()` tells whether they are.
  void wait();
  bool ok() const { return ok_; }
  // Decoded, and well: its pixels can be taken without waiting.
  bool isReady() const { return state_.load() == kDone && ok_; }
  // ARGB8888 words (straight colour), the layout the renderer draws from: uploading them
  // converts nothing on the main thread.
  const PixelBuffer& pixels() const { return pixels_; }
  // Every pixel opaque: its texture is made as a PNG's without an alpha channel is.
  bool opaque() const { return opaque_; }
  const std::string& error() const { return error_; }
  // The texture went before it was drawn: a worker that has not started skips it.
  void cancel();

 private:
  friend class PictureDecoder;
  enum State : int { kQueued, kRunning, kDone, kCancelled };
  // Claims and decodes the job; false when someone else already did or it was cancelled.
  bool run();

  std::string bytes_;
  PictureFile::Colour colour_;
  std::atomic<int> state_{kQueued};
  std::mutex mutex_;
  std::condition_variable doneSignal_;
  bool finished_ = false;  // under mutex_
  bool ok_ = false;
  bool opaque_ = false;
  PixelBuffer pixels_;
  std::string error_;
};

// Worker threads that decode packed pictures in the order they were asked for. The results are
// picked up on the main thread only, when a picture is first needed: so whatever the threads'
// timing, every frame and every log line comes out the same.
class PictureDecoder {
 public:
  static PictureDecoder& instance();
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  std::shared_ptr<PictureJob> decode(std::string bytes, PictureFile::Colour colour);
  int workerCount() const { return static_cast<int>(workers_.size()); }

 private:
  PictureDecoder();
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<PictureJob>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace bw
