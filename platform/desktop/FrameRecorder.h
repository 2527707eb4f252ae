#pragma once

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>

// Records a run as video: every frame it is given is drawn and appended to one file as raw
// pixels, 8-bit RGBA, top row first, the frame's width x height x 4 bytes a frame, nothing in
// between. The file may be a named pipe that a video encoder reads while the run goes on.
class FrameRecorder {
 public:
  FrameRecorder() = default;
  ~FrameRecorder();
  FrameRecorder(const FrameRecorder&) = delete;
  FrameRecorder& operator=(const FrameRecorder&) = delete;

  // Creates (or empties) the file; a recording already open ends first. False with the reason.
  bool start(const std::string& path, std::string& error);
  // Ends the recording; the file keeps every whole frame written.
  void stop();
  bool isRecording() const { return file_ != nullptr; }

  // Draws the current frame and appends it. On failure the recording ends, with the reason.
  bool recordFrame(std::string& error);
  uint64_t framesWritten() const { return frames_; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  int width_ = 0;
  int height_ = 0;
  uint64_t frames_ = 0;
  // A reader of a pipe that goes away must fail the write, not end the game.
  void (*previousPipeHandler_)(int) = SIG_DFL;
};
