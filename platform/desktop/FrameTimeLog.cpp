/*
 * Writes one line per shown frame, measuring from the last frameStarts(), so that call has to come
 * before frameShown() in each frame; without a usable file the factory returns null.
 */
#include "platform/desktop/FrameTimeLog.h"

#include <cstdlib>

#include "base/Log.h"

std::unique_ptr<FrameTimeLog> FrameTimeLog::fromEnvironment() {
  const char* path = std::getenv("BRINDLEWOOD_FRAME_TIMES");
  if (!path || !*path) return nullptr;
  std::unique_ptr<FrameTimeLog> frameLog(new FrameTimeLog(path));
  if (!frameLog->out_) {
    bw::log("frame times: cannot write \"%s\"", path);
    return nullptr;
  }
  return frameLog;
}

void FrameTimeLog::frameShown(double gameTime) {
  const std::chrono::duration<double, std::milli> busy = std::chrono::steady_clock::now() - start_;
  out_ << gameTime << ' ' << busy.count() << '\n';
}
