#include "render/RenderDevice.h"

#include <SDL_image.h>

#include <cstring>

#include "base/Files.h"
#include "base/Log.h"
#include "render/PictureFile.h"
#include "render/Texture.h"

namespace bw {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// True when no pixel of the picture lets anything show through. A format without alpha (and
// without a colour key) is opaque as it stands; any other is read through an RGBA copy, so
// palettes, keys and packed formats are judged by what the texture will hold.
bool hasNoTransparentPixel(SDL_Surface* pixels) {
  const bool keyed = SDL_HasColorKey(pixels) == SDL_TRUE;
  const SDL_PixelFormat* format = pixels->format;
  if (!keyed && !SDL_ISPIXELFORMAT_INDEXED(format->format) && format->Amask == 0) return true;
  SurfacePtr copy;
  SDL_Surface* rgba = pixels;
  if (format->format != SDL_PIXELFORMAT_RGBA32 || keyed) {
    copy.reset(SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGBA32, 0));
    if (!copy) return false;  // cannot tell: drawn with blending, which is always right
    rgba = copy.get();
  }
  if (SDL_MUSTLOCK(rgba) && SDL_LockSurface(rgba) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < rgba->h && opaque; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      if (row[x * 4 + 3] != 255) {
        opaque = false;
        break;
      }
    }
  }
  if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
  return opaque;
}

// The renderer's first texture format when it is 32 bits with alpha, else ARGB8888, which every
// renderer takes.
Uint32 fastFormat(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0) {
    const Uint32 first = info.texture_formats[0];
    if (!SDL_ISPIXELFORMAT_FOURCC(first) && SDL_BITSPERPIXEL(first) == 32 &&
        SDL_ISPIXELFORMAT_ALPHA(first)) {
      return first;
    }
  }
  return SDL_PIXELFORMAT_ARGB8888;
}

// As the picture was decoded: an alpha channel, a colour key or a palette colour that is not
// opaque. SDL gives a picture without any of them a texture without alpha.
bool hasAlphaChannel(SDL_Surface* pixels) {
  const SDL_PixelFormat* format = pixels->format;
  if (format->Amask != 0 || SDL_HasColorKey(pixels) == SDL_TRUE) return true;
  if (format->palette) {
    for (int i = 0; i < format->palette->ncolors; ++i) {
      if (format->palette->colors[i].a != SDL_ALPHA_OPAQUE) return true;
    }
  }
  return false;
}

// What the shared device's surface points at while no frame is drawn.
uint32_t idleAnchorPixel = 0;

// A streaming texture in `format` filled with the picture. On the software renderer its pixels are
// the very memory SDL blits from, and they stay put while it lives: `kept` points at them.
SDL_Texture* uploadReadable(SDL_Renderer* renderer, SDL_Surface* pixels, Uint32 format,
                            const uint32_t*& kept) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, pixels->w, pixels->h);
  if (!texture) return nullptr;
  void* memory = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &memory, &pitch) != 0 || pitch != pixels->w * 4) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  // Converted straight into the texture: no converted copy of a big picture beside its pixels
  // and the texture.
  if (SDL_MUSTLOCK(pixels)) SDL_LockSurface(pixels);
  const int converted = SDL_ConvertPixels(pixels->w, pixels->h, pixels->format->format,
                                          pixels->pixels, pixels->pitch, format, memory, pitch);
  if (SDL_MUSTLOCK(pixels)) SDL_UnlockSurface(pixels);
  SDL_UnlockTexture(texture);
  if (converted != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  kept = static_cast<const uint32_t*>(memory);
  return texture;
}

}  // namespace

RenderDevice& RenderDevice::shared() {
  // Never destroyed: textures held by caches and nodes may be released during exit.
  static RenderDevice* device = [] {
    // The renderer draws into the frames of offscreen views: its surface is pointed at the
    // pixels of the frame being drawn (useFrame), and at a pixel of its own in between.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(&idleAnchorPixel, 1, 1, 32, 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) log("Renderer: cannot create the software renderer: %s", SDL_GetError());
    auto* shared = new RenderDevice(renderer, surface, true);
    if (renderer) shared->anchor_ = surface;
    return shared;
  }();
  return *device;
}

std::unique_ptr<RenderDevice> RenderDevice::createForWindow(SDL_Window* window) {
  // Drawing in software, the finished frame goes straight to the window (shared memory on X11),
  // not through a hidden OpenGL texture that a software OpenGL would draw a second time. An
  // environment setting still wins.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Pacing is ours (the frame interval), so no vsync. Every frame is drawn into a target picture,
  // so an accelerated renderer that cannot draw into one is no use.
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  bool software = false;
  if (!renderer) {
    log("Renderer: no accelerated renderer (%s), drawing in software", SDL_GetError());
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    software = true;
  }
  if (!renderer) {
    log("Renderer: cannot create a renderer for the window: %s", SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    software = software || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    log("Renderer: the window draws with SDL's %s renderer", info.name);
  }
  return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, nullptr, software));
}

RenderDevice::RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, bool software)
    : renderer_(renderer), surface_(surface), software_(software), format_(fastFormat(renderer)) {}

RenderDevice::~RenderDevice() {
  // SDL_DestroyRenderer frees every texture made on it: forget them first.
  for (SdlTextureHandle* handle : handles_) {
    handle->texture = nullptr;
    handle->device = nullptr;
  }
  handles_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool RenderDevice::useFrame(uint32_t* pixels, int width, int height) {
  if (!drawsIntoMemory() || !pixels || width <= 0 || height <= 0) return false;
  const bool moved = anchor_->pixels != pixels || anchor_->w != width || anchor_->h != height;
  if (!moved && SDL_GetRenderTarget(renderer_) == nullptr) return true;
  pointAnchorAt(pixels, width, height);
  return true;
}

void RenderDevice::releaseFrame(const uint32_t* pixels) {
  if (anchor_ && anchor_->pixels == pixels) pointAnchorAt(&idleAnchorPixel, 1, 1);
}

void RenderDevice::pointAnchorAt(uint32_t* pixels, int width, int height) {
  // What SDL still holds for the old pixels lands there first.
  SDL_RenderFlush(renderer_);
  if (SDL_GetRenderTarget(renderer_)) SDL_SetRenderTarget(renderer_, nullptr);
  anchor_->pixels = pixels;
  anchor_->w = width;
  anchor_->h = height;
  anchor_->pitch = width * 4;
  SDL_SetClipRect(anchor_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
}

Texture* RenderDevice::loadTexture(const std::string& fullPath) {
  if (endsWith(fullPath, PictureFile::kExtension)) return loadPacked(fullPath);
  SDL_RWops* file = Files::instance().openForReading(fullPath);
  if (!file) return nullptr;
  SurfacePtr pixels(IMG_Load_RW(file, 1));
  if (!pixels) {
    log("Renderer: cannot decode picture \"%s\": %s", fullPath.c_str(), IMG_GetError());
    return nullptr;
  }
  return upload(pixels.get(), fullPath);
}

Texture* RenderDevice::createTexture(int width, int height, const void* rgba,
                                     const std::string& name) {
  if (width <= 0 || height <= 0 || !rgba) {
    log("Renderer: no pixels for picture \"%s\"", name.c_str());
    return nullptr;
  }
  // SDL only reads through the pointer here.
  SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(rgba), width, height, 32,
                                                       width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!pixels) {
    log("Renderer: cannot wrap the pixels of picture \"%s\": %s", name.c_str(), SDL_GetError());
    return nullptr;
  }
  return upload(pixels.get(), name);
}

Texture* RenderDevice::loadPacked(const std::string& fullPath) {
  if (!renderer_) {
    log("Renderer: no renderer to hold picture \"%s\"", fullPath.c_str());
    return nullptr;
  }
  std::optional<std::string> bytes = Files::instance().readText(fullPath);
  if (!bytes) {
    log("Renderer: cannot read picture \"%s\"", fullPath.c_str());
    return nullptr;
  }
  PictureFile::Info info;
  std::string error;
  if (!PictureFile::readHeader(bytes->data(), bytes->size(), info, error)) {
    log("Renderer: cannot decode picture \"%s\": %s", fullPath.c_str(), error.c_str());
    return nullptr;
  }
  auto* handle = new SdlTextureHandle{};
  handle->device = this;
  handle->job = PictureDecoder::instance().decode(std::move(*bytes), PictureFile::Colour::Straight);
  handles_.insert(handle);
  return Texture::createWithHandle(handle, info.width, info.height, fullPath, info.opaque, true);
}

void RenderDevice::finishHandle(void* opaque, const std::string& path, int width, int height) {
  auto* handle = static_cast<SdlTextureHandle*>(opaque);
  if (!handle || !handle->job) return;
  std::shared_ptr<PictureJob> job = std::move(handle->job);
  job->wait();
  if (!job->ok()) {
    log("Renderer: cannot decode picture \"%s\": %s", path.c_str(), job->error().c_str());
    return;
  }
  if (!handle->device) return;  // its renderer went first: nothing to draw it on
  const PixelBuffer& pixels = job->pixels();
  if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return;
  // SDL only reads through the pointer here: the texture gets its own copy.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    log("Renderer: cannot wrap the pixels of picture \"%s\": %s", path.c_str(), SDL_GetError());
    return;
  }
  // An opaque picture blends a fade as a PNG without an alpha channel does.
  if (handle->device->makeSdlTexture(surface.get(), path, *handle)) {
    handle->alphaChannel = !job->opaque();
  }
}

bool RenderDevice::isHandleReady(const void* opaque) {
  const auto* handle = static_cast<const SdlTextureHandle*>(opaque);
  return handle && handle->job && handle->job->isReady();
}

bool RenderDevice::makeSdlTexture(SDL_Surface* pixels, const std::string& path,
                                  SdlTextureHandle& handle) {
  if (!renderer_) {
    log("Renderer: no renderer to hold picture \"%s\"", path.c_str());
    return false;
  }
  SurfacePtr converted;
  SDL_Surface* native = pixels;
  if (pixels->format->format != format_ && !drawsIntoMemory()) {
    converted.reset(SDL_ConvertSurfaceFormat(pixels, format_, 0));
    if (!converted) {
      log("Renderer: cannot convert picture \"%s\": %s", path.c_str(), SDL_GetError());
      return false;
    }
    native = converted.get();
  }
  const uint32_t* kept = nullptr;
  SDL_Texture* texture = drawsIntoMemory() ? uploadReadable(renderer_, native, format_, kept)
                                           : SDL_CreateTextureFromSurface(renderer_, native);
  if (!texture) {
    log("Renderer: cannot upload picture \"%s\": %s", path.c_str(), SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Offscreen pictures stay exact (tests compare pixels); a window smooths stretched pictures.
  SDL_SetTextureScaleMode(texture, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  handle.texture = texture;
  handle.pixels = kept;
  handle.pitch = native->w;
  handle.alphaChannel = hasAlphaChannel(pixels);
  return true;
}

Texture* RenderDevice::upload(SDL_Surface* pixels, const std::string& path) {
  auto* handle = new SdlTextureHandle{};
  handle->device = this;
  if (!makeSdlTexture(pixels, path, *handle)) {
    delete handle;
    return nullptr;
  }
  handles_.insert(handle);
  return Texture::createWithHandle(handle, pixels->w, pixels->h, path,
                                   hasNoTransparentPixel(pixels));
}

SDL_Texture* RenderDevice::textureFor(const Texture* texture) {
  auto* handle = texture ? static_cast<SdlTextureHandle*>(texture->handle()) : nullptr;
  if (!handle) return nullptr;
  // Drawn before it was finished (a picture asked for during a fade's first half): it waits.
  if (texture->isPending()) const_cast<Texture*>(texture)->finishLoading();
  if (handle->device == this) return handle->texture;  // null: its pixels failed, as logged
  if (!handle->reportedForeign) {
    handle->reportedForeign = true;
    log("Renderer: picture \"%s\" belongs to another renderer and is not drawn",
        texture->getPath().c_str());
  }
  return nullptr;
}

const uint32_t* RenderDevice::pixelsFor(const Texture* texture, int& pitch,
                                        bool& alphaChannel) const {
  auto* handle = texture ? static_cast<SdlTextureHandle*>(texture->handle()) : nullptr;
  if (!handle || handle->device != this || !handle->texture || !handle->pixels) return nullptr;
  pitch = handle->pitch;
  alphaChannel = handle->alphaChannel;
  return handle->pixels;
}

void RenderDevice::destroyHandle(void* opaque) {
  auto* handle = static_cast<SdlTextureHandle*>(opaque);
  if (!handle) return;
  if (handle->job) handle->job->cancel();
  if (handle->device) {
    handle->device->handles_.erase(handle);
    if (handle->texture) SDL_DestroyTexture(handle->texture);
  }
  delete handle;
}

}  // namespace bw
