#pragma once

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

// Busy time of every frame of a window run, for the window benchmarks: when BRINDLEWOOD_FRAME_TIMES
// names a file, each frame adds a line "GAME_TIME BUSY_MS" (the game's time after the frame, and
// the wall time from taking the frame's input to having shown it, without the wait for the next
// frame).
class FrameTimeLog {
 public:
  // Null when the variable is unset or empty; a file that cannot be written is logged.
  static std::unique_ptr<FrameTimeLog> fromEnvironment();

  void frameStarts() { start_ = std::chrono::steady_clock::now(); }
  void frameShown(double gameTime);

 private:
  explicit FrameTimeLog(const std::string& path) : out_(path) {}
  std::ofstream out_;
  std::chrono::steady_clock::time_point start_;
};
