/*
 * Appends rendered frames to one open file, whose handle doubles as the recording flag. start()
 * opens it, recordFrame() draws the scene, reads the pixels back and writes them, and a failure
 * there goes through stop(), which closes the file and restores the SIGPIPE handler that start()
 * replaced.
 */
#include "platform/desktop/FrameRecorder.h"

#include <cerrno>
#include <cstring>

#include "render/Renderer.h"
#include "scene/Director.h"

FrameRecorder::~FrameRecorder() { stop(); }

bool FrameRecorder::start(const std::string& path, std::string& error) {
  stop();
  if (path.empty()) {
    error = "record needs a file name";
    return false;
  }
  // With the signal ignored, a pipe whose reader has gone makes fwrite() come up short, which
  // recordFrame() reports as an error.
  previousPipeHandler_ = std::signal(SIGPIPE, SIG_IGN);
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = "cannot record to " + path + ": " + std::strerror(errno);
    std::signal(SIGPIPE, previousPipeHandler_);
    return false;
  }
  path_ = path;
  width_ = height_ = 0;
  frames_ = 0;
  return true;
}

void FrameRecorder::stop() {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
  std::signal(SIGPIPE, previousPipeHandler_);
}

bool FrameRecorder::recordFrame(std::string& error) {
  if (!file_) return true;
  auto& director = bw::Director::instance();
  bw::Renderer* renderer = director.getRenderer();
  std::string rgba;
  int width = 0, height = 0;
  if (renderer) {
    director.drawScene();
    renderer->readPixels(rgba, width, height);
  }
  if (rgba.empty()) {
    error = "cannot draw a frame to record";
  } else if (frames_ > 0 && (width != width_ || height != height_)) {
    // A reader of raw frames knows one size only.
    error = "the frame size changed while recording to " + path_;
  } else if (std::fwrite(rgba.data(), 1, rgba.size(), file_) != rgba.size()) {
    error = "cannot write a frame to " + path_ + ": " + std::strerror(errno);
  } else {
    // The first frame sets the size that later ones must match.
    width_ = width;
    height_ = height;
    ++frames_;
    return true;
  }
  stop();
  return false;
}
