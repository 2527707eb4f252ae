#include "ui/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>

#include "base/Files.h"
#include "base/Log.h"
#include "render/Renderer.h"
#include "render/Texture.h"

namespace bw {

// An open TrueType font, closed with the label.
class Label::Font {
 public:
  static std::unique_ptr<Font> open(const std::string& path, int pixelSize) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
      log("label: font engine cannot start: %s", TTF_GetError());
      return nullptr;
    }
    SDL_RWops* file = Files::instance().openForReading(path);
    TTF_Font* font = file ? TTF_OpenFontRW(file, 1, pixelSize) : nullptr;
    if (!font) {
      log("label: font '%s' cannot be opened: %s", path.c_str(), TTF_GetError());
      return nullptr;
    }
    return std::unique_ptr<Font>(new Font(font));
  }
  ~Font() { TTF_CloseFont(font_); }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  TTF_Font* get() const { return font_; }

 private:
  explicit Font(TTF_Font* font) : font_(font) {}
  TTF_Font* font_;
};

namespace {

std::string& systemFonts() {
#ifdef BW_SYSTEM_FONT_DIR
  static std::string folder = BW_SYSTEM_FONT_DIR;
#else
  static std::string folder;
#endif
  return folder;
}

// The system's copy of a font first (an installed game uses the distribution's fonts), then the
// game's own.
std::string findFont(const std::string& fontFile) {
  const std::string& folder = systemFonts();
  if (!folder.empty()) {
    const size_t slash = fontFile.rfind('/');
    const std::string path =
        folder + "/" + (slash == std::string::npos ? fontFile : fontFile.substr(slash + 1));
    if (Files::instance().isFile(path)) return path;
  }
  return Files::instance().fullPathFor(fontFile);
}

}  // namespace

void Label::setSystemFontFolder(const std::string& folder) { systemFonts() = folder; }

const std::string& Label::systemFontFolder() { return systemFonts(); }

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize) {
  return createAutoreleased<Label>(text, fontFile, fontSize);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize) {
  if (!Node::init()) return false;
  if (!(fontSize > 0) || fontSize > 1000) {
    log("label: font size %g is not usable", fontSize);
    return false;
  }
  setAnchorPoint(Vec2(0.5f, 0.5f));
  fontSize_ = fontSize;
  const int pixelSize = static_cast<int>(std::lround(fontSize));

  std::string path;
  if (!fontFile.empty()) {
    path = findFont(fontFile);
    if (path.empty()) log("label: font '%s' not found, using %s", fontFile.c_str(), kDefaultFont);
  }
  if (!path.empty()) font_ = Font::open(path, pixelSize);
  if (!font_) {
    path = findFont(kDefaultFont);
    if (path.empty()) {
      log("label: the bundled font '%s' is missing", kDefaultFont);
      return false;
    }
    font_ = Font::open(path, pixelSize);
    if (!font_) return false;
  }
  fontPath_ = path;
  text_ = text;
  layOut();
  return true;
}

Label::~Label() = default;

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  layOut();
}

void Label::setTextColor(const Color4B& color) {
  if (color == textColor_) return;
  textColor_ = color;
  layOut();
}

void Label::layOut() {
  pixels_.clear();
  pixelWidth_ = pixelHeight_ = 0;
  texture_.reset();
  textureStale_ = false;
  if (text_.empty()) {
    // Nothing to draw, but an empty line still has the font's height.
    setContentSize(Size(0, static_cast<float>(TTF_FontHeight(font_->get()))));
    return;
  }
  const SDL_Color color{textColor_.r, textColor_.g, textColor_.b, textColor_.a};
  SDL_Surface* rendered =
      text_.find('\n') == std::string::npos
          ? TTF_RenderUTF8_Blended(font_->get(), text_.c_str(), color)
          : TTF_RenderUTF8_Blended_Wrapped(font_->get(), text_.c_str(), color, 0);
  if (!rendered) {
    log("label: text '%s' cannot be drawn: %s", text_.c_str(), TTF_GetError());
    setContentSize(Size());
    return;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) {
    log("label: text '%s' cannot be converted: %s", text_.c_str(), SDL_GetError());
    setContentSize(Size());
    return;
  }
  pixelWidth_ = rgba->w;
  pixelHeight_ = rgba->h;
  const size_t rowBytes = static_cast<size_t>(pixelWidth_) * 4;
  pixels_.resize(rowBytes * static_cast<size_t>(pixelHeight_));
  SDL_LockSurface(rgba);
  for (int y = 0; y < pixelHeight_; ++y)
    std::memcpy(pixels_.data() + rowBytes * static_cast<size_t>(y),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y,
                rowBytes);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  setContentSize(Size(static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)));
  textureStale_ = true;
}

void Label::draw(Renderer& renderer, const DrawState& state) {
  // The picture is made by the renderer that draws it, once per change of text.
  if (textureStale_) {
    textureStale_ = false;
    texture_.reset(renderer.createTextureFromPixels(pixelWidth_, pixelHeight_, pixels_.data(),
                                                    "label: " + text_));
    pixels_.clear();
    pixels_.shrink_to_fit();
  }
  if (!texture_) return;
  const Size size(static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_));
  renderer.drawTexture(texture_.get(), Rect(0, 0, size.width, size.height), size, state.world,
                       Color4B{state.color.r, state.color.g, state.color.b, state.opacity});
}

}  // namespace bw
