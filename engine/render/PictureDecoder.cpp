#include "render/PictureDecoder.h"

#include <algorithm>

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
  int bytesPerPixel = 4;
  if (ok && info.opaque) {
    // In place, front to back: each RGB lands at or before the RGBA it comes from.
    const size_t count = pixels.size() / 4;
    for (size_t k = 0; k < count; ++k) {
      pixels[k * 3] = pixels[k * 4];
      pixels[k * 3 + 1] = pixels[k * 4 + 1];
      pixels[k * 3 + 2] = pixels[k * 4 + 2];
    }
    pixels.resize(count * 3);
    bytesPerPixel = 3;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    bytesPerPixel_ = bytesPerPixel;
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
