#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/Ref.h"

namespace bw {

// A picture held by the renderer. Its size is in design points; a sharp picture (PictureSet) has
// twice as many pixels each way.
class Texture : public Ref {
 public:
  ~Texture() override;
  int getWidth() const { return width_ / pixelScale_; }
  int getHeight() const { return height_ / pixelScale_; }
  int getPixelWidth() const { return width_; }
  int getPixelHeight() const { return height_; }
  // Pixels per design point each way, 1 unless the picture is from the sharp set.
  int getPixelScale() const { return pixelScale_; }
  // False (nothing changes) when the pixel size is not a whole multiple of the scale.
  bool setPixelScale(int scale);
  const std::string& getPath() const { return path_; }
  // Every pixel fully opaque: the picture can be drawn without blending, and one that covers the
  // screen hides whatever was drawn before it.
  bool isOpaque() const { return opaque_; }
  // Backend handle (an SDL_Texture); only the render module looks inside.
  void* handle() const { return handle_; }

  // A packed picture still being decoded off the main thread: its size and opaque flag are
  // known, its pixels arrive when it is finished. Drawing it finishes it first.
  bool isPending() const { return pending_; }
  // Waits for the pixels (decoding them here if no worker has started) and uploads them; a
  // picture that cannot be decoded is logged and draws nothing.
  void finishLoading();
  // Finishes every pending picture, in the order they were asked for: at the end of a frame and
  // halfway through a fade, so that frames and log lines never depend on the threads' timing.
  static void finishAllLoading();
  // Uploads the pending pictures whose pixels are already decoded, in order, up to about
  // `byteBudget` bytes of pixels: what a fade's frames do meanwhile, so its half has less left.
  static void finishDecodedLoading(size_t byteBudget);
  static size_t pendingCount() { return pendingList_.size(); }

  // Made by the renderer or the texture cache.
  static Texture* createWithHandle(void* handle, int width, int height, const std::string& path,
                                   bool opaque = false, bool pending = false);

  // Textures alive in the process and their pixels' bytes (4 a pixel), for the QA stats.
  static size_t liveCount() { return liveCount_; }
  static size_t liveBytes() { return liveBytes_; }

 private:
  Texture() = default;
  void* handle_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int pixelScale_ = 1;
  std::string path_;
  bool opaque_ = false;
  bool pending_ = false;
  static std::vector<Texture*> pendingList_;  // main thread only
  static size_t liveCount_;                   // main thread only, like the renderer
  static size_t liveBytes_;
};

}  // namespace bw
