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
  bool reportedForeign = false;     // drawn once by another device: logged, not again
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

  // Loads a picture file; null and a log line naming it when it cannot be read. A PNG is decoded
  // here; a packed picture (PictureFile) is read and checked here and decoded off the main
  // thread, its texture pending until it is first needed (Texture::finishLoading).
  Texture* loadTexture(const std::string& fullPath);
  // RGBA8 rows from the top.
  Texture* createTexture(int width, int height, const void* rgba, const std::string& name);
  // The SDL texture to draw `texture` with on this device, or null (logged once per texture) when
  // it was made on another device or its device is gone.
  SDL_Texture* textureFor(const Texture* texture);

  // Texture's destructor.
  static void destroyHandle(void* handle);
  // Texture::finishLoading: waits for a packed picture's pixels and uploads them on the device
  // that asked for them (nothing when that device is gone).
  static void finishHandle(void* handle, const std::string& path, int width, int height);
  // Its pixels are decoded and good: finishing it would not wait (and logs nothing).
  static bool isHandleReady(const void* handle);

 private:
  RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, bool software);
  Texture* upload(SDL_Surface* pixels, const std::string& path);
  Texture* loadPacked(const std::string& fullPath);
  SDL_Texture* makeSdlTexture(SDL_Surface* pixels, const std::string& path);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the shared device's own tiny drawing surface
  bool software_ = true;
  std::unordered_set<SdlTextureHandle*> handles_;
};

}  // namespace bw
