#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_set>

#include "render/PictureDecoder.h"

namespace bw {

class RenderDevice;
class Texture;

// What a Texture's handle points at. The device that made the SDL texture keeps a registry of its
// handles: when the device goes, it clears them, so a texture released later (the cache at exit, a
// node that outlived its view) never touches a destroyed renderer.
struct SdlTextureHandle {
  SDL_Texture* texture = nullptr;
  RenderDevice* device = nullptr;
  bool reportedForeign = false;  // drawn once by another device: logged, not again
  // The picture's own pixels in the device's layout, on the device that draws into frames in
  // memory: the span blitter reads them where the SDL texture keeps them.
  const uint32_t* pixels = nullptr;
  int pitch = 0;  // in pixels
  // Whether the decoded picture had an alpha channel (or a colour key): one without blends a
  // fade the way SDL blends a surface-wide alpha.
  bool alphaChannel = true;
  std::shared_ptr<PictureJob> job;  // a packed picture's pixels, until they are uploaded
};

// One SDL_Renderer and the textures made on it.
class RenderDevice {
 public:
  // The software device shared by every offscreen view and by pictures loaded before any view
  // exists; it lives for the process, so its textures stay valid across views (tests make many).
  static RenderDevice& shared();
  // A window's own device: accelerated without vsync, or software when that fails. Null (logged)
  // when neither can be made.
  static std::unique_ptr<RenderDevice> createForWindow(SDL_Window* window);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  SDL_Renderer* sdl() const { return renderer_; }
  bool isSoftware() const { return software_; }
  // The layout the renderer blends fastest (ARGB8888 unless it prefers another 32-bit layout with
  // alpha): the frame and every picture are held in it, so drawing never converts.
  Uint32 pixelFormat() const { return format_; }

  // Loads a picture file; null and a log line naming it when it cannot be read. A PNG is decoded
  // here; a packed picture (PictureFile) is read and checked here and decoded off the main
  // thread, its texture pending until it is first needed (Texture::finishLoading).
  Texture* loadTexture(const std::string& fullPath);
  // RGBA8 rows from the top.
  Texture* createTexture(int width, int height, const void* rgba, const std::string& name);
  // The SDL texture to draw `texture` with on this device, or null (logged once per texture) when
  // it was made on another device or its device is gone.
  SDL_Texture* textureFor(const Texture* texture);
  // The picture's pixels for the span blitter (pitch in pixels), or null when this device keeps
  // none for it.
  const uint32_t* pixelsFor(const Texture* texture, int& pitch, bool& alphaChannel) const;

  // The shared device draws into frames held in memory: SDL's drawing and the span blitter then
  // write the same ARGB8888 pixels. Points the renderer at `pixels` (width * height, owned by the
  // caller, kept until releaseFrame); false on a device that cannot.
  bool drawsIntoMemory() const { return anchor_ != nullptr && format_ == SDL_PIXELFORMAT_ARGB8888; }
  bool useFrame(uint32_t* pixels, int width, int height);
  // The frame's pixels are going away: the renderer no longer points at them.
  void releaseFrame(const uint32_t* pixels);

  // Texture's destructor.
  static void destroyHandle(void* handle);
  // Texture::finishLoading: waits for a packed picture's pixels and uploads them on the device
  // that asked for them (nothing when that device is gone).
  static void finishHandle(void* handle, const std::string& path, int width, int height);
  // Its pixels are decoded and good: finishing it would not wait (and logs nothing).
  static bool isHandleReady(const void* handle);

 private:
  RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, bool software);
  void pointAnchorAt(uint32_t* pixels, int width, int height);
  Texture* upload(SDL_Surface* pixels, const std::string& path);
  Texture* loadPacked(const std::string& fullPath);
  // Puts decoded pixels on this renderer, in its own layout, into `handle`; false and a log line
  // when they cannot be.
  bool makeSdlTexture(SDL_Surface* pixels, const std::string& path, SdlTextureHandle& handle);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the shared device's own tiny drawing surface
  SDL_Surface* anchor_ = nullptr;   // surface_ when it draws into frames in memory
  bool software_ = true;
  Uint32 format_ = SDL_PIXELFORMAT_ARGB8888;
  std::unordered_set<SdlTextureHandle*> handles_;
};

}  // namespace bw
