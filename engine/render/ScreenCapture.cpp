#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "base/Files.h"
#include "base/Log.h"
#include "base/TempFile.h"
#include "render/Renderer.h"

namespace bw {

namespace {

Renderer* captureRenderer = nullptr;
std::function<void()> drawCapturedFrame;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

std::string capturePath(const std::string& fileName) {
  if (!fileName.empty() && fileName[0] == '/') return fileName;
  return Files::instance().writablePath() + fileName;
}

// Writes next to the final name, syncs and renames into place, so a reader never sees half a
// picture.
bool writePng(const std::string& rgba, int width, int height, const std::string& path) {
  // SDL only reads through the pointer.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<char*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    log("captureScreen: cannot wrap the frame: %s", SDL_GetError());
    return false;
  }
  TempFile file(path, ".part");
  SDL_RWops* stream = file.stream() ? SDL_RWFromFP(file.stream(), SDL_FALSE) : nullptr;
  if (!stream) {
    log("captureScreen: cannot write \"%s\": %s", file.temporaryPath().c_str(),
        file.error().empty() ? SDL_GetError() : file.error().c_str());
    return false;
  }
  if (IMG_SavePNG_RW(surface.get(), stream, 1) != 0) {
    log("captureScreen: cannot write \"%s\": %s", file.temporaryPath().c_str(), IMG_GetError());
    file.discard();
    return false;
  }
  if (!file.commit()) {
    log("captureScreen: cannot store the picture as \"%s\": %s", path.c_str(),
        file.error().c_str());
    return false;
  }
  return true;
}

}  // namespace

void setCaptureSource(Renderer* renderer, std::function<void()> drawFrame) {
  captureRenderer = renderer;
  drawCapturedFrame = std::move(drawFrame);
}

// The picture is drawn, read and written at once, and `done` is called before this returns, on
// the calling (main) thread: a caller may rely on the file being there when it is told so.
void captureScreen(const std::string& fileName,
                   const std::function<void(bool success, const std::string& path)>& done,
                   CaptureContent content) {
  const std::string path = capturePath(fileName);
  bool success = false;
  if (fileName.empty()) {
    log("captureScreen: no file name");
  } else if (Renderer* renderer = captureRenderer) {
    const bool gameViewOnly = content == CaptureContent::GameView;
    if (gameViewOnly) renderer->setDrawingForCapture(true);
    if (drawCapturedFrame) drawCapturedFrame();
    std::string rgba;
    int width = 0, height = 0;
    const bool read = renderer->readPixels(rgba, width, height);
    if (gameViewOnly) renderer->setDrawingForCapture(false);
    success = read && writePng(rgba, width, height, path);
  } else {
    log("captureScreen: no view to capture");
  }
  if (done) done(success, path);
}

}  // namespace bw
