#include "render/PictureDecoder.h"

#include <algorithm>
#include <cstring>

namespace bw {

PictureJob::PictureJob(std::string bytes, PictureFile::Colour colour)
    : bytes_(std::move(bytes)), colour_(colour) {
  // The pixels' buffer is taken here, on the asking (main) thread, not by the worker: memory a
  // worker's own allocator arena took would stay with that arena once the picture is uploaded.
  PictureFile::Info info;
  std::string error;
  if (PictureFile::readHeader(bytes_.data(), bytes_.size(), info, error)) {
    pixels_.resize(static_cast<size_t>(info.width) * static_cast<size_t>(info.height) * 4);
  }
}

bool PictureJob::run() {
  int expected = kQueued;
  if (!state_.compare_exchange_strong(expected, kRunning)) return false;
  PixelBuffer pixels;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pixels.swap(pixels_);
  }
  std::string error;
  PictureFile::Info info;
  const bool ok = PictureFile::decode(bytes_.data(), bytes_.size(), colour_, pixels, error) &&
                  PictureFile::readHeader(bytes_.data(), bytes_.size(), info, error);
  if (ok) {
    // RGBA bytes to ARGB8888 words, in place.
    const size_t count = pixels.size() / 4;
    uint8_t* px = pixels.data();
    for (size_t k = 0; k < count; ++k, px += 4) {
      const uint32_t word = static_cast<uint32_t>(px[3]) << 24 |
                            static_cast<uint32_t>(px[0]) << 16 | static_cast<uint32_t>(px[1]) << 8 |
                            px[2];
      std::memcpy(px, &word, 4);
    }
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    opaque_ = ok && info.opaque;
    pixels_ = std::move(pixels);
    error_ = std::move(error);
    ok_ = ok;
    finished_ = true;
    bytes_.clear();
    bytes_.shrink_to_fit();
  }
  state_.store(kDone);
  doneSignal_.notify_all();
  return true;
}

void PictureJob::cancel() {
  int expected = kQueued;
  state_.compare_exchange_strong(expected, kCancelled);
}

void PictureJob::wait() {
  // Not started yet: the caller would only wait, so it decodes the picture itself.
  if (run()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  doneSignal_.wait(lock, [this] { return finished_ || state_.load() == kCancelled; });
}

PictureDecoder& PictureDecoder::instance() {
  static PictureDecoder decoder;
  return decoder;
}

PictureDecoder::PictureDecoder() {
  // A few threads: decoding is memory-bound, and the main thread helps when it must wait.
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  const unsigned count = std::min(4u, cores - 1);
  for (unsigned k = 0; k < count; ++k) workers_.emplace_back([this] { work(); });
}

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

std::shared_ptr<PictureJob> PictureDecoder::decode(std::string bytes, PictureFile::Colour colour) {
  auto job = std::make_shared<PictureJob>(std::move(bytes), colour);
  bool wasEmpty = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    wasEmpty = queue_.empty();
    queue_.push_back(job);
  }
  // A level asks for a hundred pictures in one go: one wake-up starts the work, and each worker
  // that finds more waiting wakes the next, so the asking thread pays for one signal, not all.
  if (wasEmpty) wake_.notify_one();
  return job;
}

void PictureDecoder::work() {
  for (;;) {
    std::shared_ptr<PictureJob> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
      if (!queue_.empty()) wake_.notify_one();
    }
    job->run();
  }
}

}  // namespace bw
