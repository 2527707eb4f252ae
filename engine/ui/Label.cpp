/*
 * Shows text as a picture drawn with SDL_ttf. A change of text or text colour renders the pixels
 * and sets the content size at once, so layout is right before anything is drawn; the texture
 * waits for draw, which has the renderer. At the sharp draw scale a second texture from a larger
 * copy of the font is used, and the design-size one steps in when that fails. Each new layout
 * drops both textures, while the fonts stay open with the label.
 */
#include "ui/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>

#include "base/Files.h"
#include "base/Log.h"
#include "render/PictureSet.h"
#include "render/Renderer.h"
#include "render/Texture.h"

namespace bw {

// An open TrueType font, closed with the label.
class Label::Font {
 public:
  static std::unique_ptr<Font> open(const std::string& path, int pixelSize) {
    // The font engine is started by the first font opened and left running for later ones.
    if (!TTF_WasInit() && TTF_Init() != 0) {
      log("label: font engine cannot start: %s", TTF_GetError());
      return nullptr;
    }
    SDL_RWops* file = Files::instance().openForReading(path);
    // The 1 hands the file to SDL_ttf, which closes it with the font, or at once if opening fails.
    // The font keeps reading from it, so it must not be closed here.
    TTF_Font* font = file ? TTF_OpenFontRW(file, 1, pixelSize) : nullptr;
    if (!font) {
      log("label: font '%s' cannot be opened: %s", path.c_str(), TTF_GetError());
      return nullptr;
    }
    return std::unique_ptr<Font>(new Font(font));
  }
  ~Font() { TTF_CloseFont(font_); }
  // A copy would close the same font twice.
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  TTF_Font* get() const { return font_; }

 private:
  explicit Font(TTF_Font* font) : font_(font) {}
  TTF_Font* font_;
};

namespace {

// One string shared by the setter, the getter and findFont. While it is empty, fonts come from the
// game's own files alone.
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
    // The folder in the font's name is dropped: "fonts/Sans.ttf" with the system folder "/sys" is
    // tried as "/sys/Sans.ttf".
    const size_t slash = fontFile.rfind('/');
    const std::string path =
        folder + "/" + (slash == std::string::npos ? fontFile : fontFile.substr(slash + 1));
    if (Files::instance().isFile(path)) return path;
  }
  return Files::instance().fullPathFor(fontFile);
}

// The text drawn in `font` as RGBA rows from the top; false (logged) when it cannot be.
bool renderText(TTF_Font* font, const std::string& text, const Color4B& textColor,
                std::vector<uint8_t>& pixels, int& width, int& height) {
  const SDL_Color color{textColor.r, textColor.g, textColor.b, textColor.a};
  // The plain call does not break lines, so text with a newline goes to the wrapping one; a wrap
  // width of 0 breaks at newlines only.
  SDL_Surface* rendered = text.find('\n') == std::string::npos
                              ? TTF_RenderUTF8_Blended(font, text.c_str(), color)
                              : TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, 0);
  if (!rendered) {
    log("label: text '%s' cannot be drawn: %s", text.c_str(), TTF_GetError());
    return false;
  }
  // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which is the layout the
  // pixels are handed on in.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) {
    log("label: text '%s' cannot be converted: %s", text.c_str(), SDL_GetError());
    return false;
  }
  width = rgba->w;
  height = rgba->h;
  // Copied row by row because a surface row may be padded: its pitch can be more than width * 4.
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  pixels.resize(rowBytes * static_cast<size_t>(height));
  SDL_LockSurface(rgba);
  for (int y = 0; y < height; ++y)
    std::memcpy(pixels.data() + rowBytes * static_cast<size_t>(y),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y,
                rowBytes);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace

// Affects fonts looked up from now on; a label already made keeps the path it found.
void Label::setSystemFontFolder(const std::string& folder) { systemFonts() = folder; }

const std::string& Label::systemFontFolder() { return systemFonts(); }

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize) {
  return createAutoreleased<Label>(text, fontFile, fontSize);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize) {
  if (!Node::init()) return false;
  // Written as a negation so that NaN is refused too.
  if (!(fontSize > 0) || fontSize > 1000) {
    log("label: font size %g is not usable", fontSize);
    return false;
  }
  setAnchorPoint(Vec2(0.5f, 0.5f));
  fontSize_ = fontSize;
  const int pixelSize = static_cast<int>(std::lround(fontSize));

  std::string path;
  // A named font that is missing or will not open falls back to the bundled one, so a wrong font
  // name alone does not make the label fail.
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
  // The path that really opened, fallback included, so the sharp font is later opened from the
  // same file.
  fontPath_ = path;
  text_ = text;
  layOut();
  return true;
}

Label::~Label() = default;

void Label::setString(const std::string& text) {
  // Saves a new rendering and texture when the same text is set again, as in a counter updated
  // every frame.
  if (text == text_) return;
  text_ = text;
  layOut();
}

void Label::setTextColor(const Color4B& color) {
  // This colour is baked into the pixels, unlike the node's colour, which is applied while
  // drawing; a change therefore needs a new layout.
  if (color == textColor_) return;
  textColor_ = color;
  layOut();
}

void Label::layOut() {
  // Everything made from the old text goes first, so an early return below cannot leave the old
  // picture showing.
  pixels_.clear();
  pixelWidth_ = pixelHeight_ = 0;
  texture_.reset();
  sharpTexture_.reset();
  textureStale_ = false;
  if (text_.empty()) {
    // Nothing to draw, but an empty line still has the font's height.
    setContentSize(Size(0, static_cast<float>(TTF_FontHeight(font_->get()))));
    return;
  }
  // On failure the label takes no space and draws nothing: textureStale_ stays false and both
  // textures are gone.
  if (!renderText(font_->get(), text_, textColor_, pixels_, pixelWidth_, pixelHeight_)) {
    pixels_.clear();
    pixelWidth_ = pixelHeight_ = 0;
    setContentSize(Size());
    return;
  }
  setContentSize(Size(static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)));
  textureStale_ = true;
}

void Label::draw(Renderer& renderer, const DrawState& state) {
  const Color4B color{state.color.r, state.color.g, state.color.b, state.opacity};
  // drawSharp answers false when it cannot draw, and the design-size picture below is used
  // instead.
  if (PictureSet::scaleFor(renderer.getDrawScale()) == PictureSet::kSharpScale &&
      drawSharp(renderer, state.world, color)) {
    return;
  }
  // The picture is made by the renderer that draws it, once per change of text.
  if (textureStale_) {
    // Cleared before the attempt, so a texture that cannot be made is not tried again every frame,
    // just after the next layout.
    textureStale_ = false;
    texture_.reset(renderer.createTextureFromPixels(pixelWidth_, pixelHeight_, pixels_.data(),
                                                    "label: " + text_));
    pixels_.clear();
    // clear() alone keeps the memory. The width and height stay, since drawing and drawSharp still
    // need them.
    pixels_.shrink_to_fit();
  }
  if (!texture_) return;
  const Size size(static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_));
  renderer.drawTexture(texture_.get(), Rect(0, 0, size.width, size.height), size, state.world,
                       color);
}

bool Label::drawSharp(Renderer& renderer, const AffineTransform& world, const Color4B& color) {
  // A width of 0 means the layout had nothing to draw or failed.
  if (text_.empty() || pixelWidth_ <= 0) return false;
  if (!sharpTexture_) {
    // The same text from the font opened at the pixel size it is drawn at, laid out at the design
    // size: the lines keep their box, the glyphs their edges.
    const int scale = PictureSet::kSharpScale;
    // Kept across changes of text; only the sharp texture is made anew.
    if (!sharpFont_) {
      // Scaled before rounding: with a scale of 2, size 12.5 opens at 25, not at twice the 13 the
      // design font is rounded to.
      sharpFont_ = Font::open(fontPath_, static_cast<int>(std::lround(fontSize_ * scale)));
      if (!sharpFont_) return false;
    }
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    if (!renderText(sharpFont_->get(), text_, textColor_, pixels, width, height)) return false;
    sharpTexture_.reset(
        renderer.createTextureFromPixels(width, height, pixels.data(), "label: " + text_));
    if (!sharpTexture_) return false;
  }
  const float scale = static_cast<float>(PictureSet::kSharpScale);
  const auto width = static_cast<float>(sharpTexture_->getPixelWidth());
  const auto height = static_cast<float>(sharpTexture_->getPixelHeight());
  // Back in design units: at scale 2 a texture 201 pixels wide covers 100.5, and in a box of 100
  // it is shifted by -0.25.
  const Size size(width / scale, height / scale);
  // Hinting at the larger size may make the box a pixel or two off twice the design one: centred.
  const AffineTransform placed =
      world * AffineTransform::translation((getContentSize().width - size.width) / 2,
                                           (getContentSize().height - size.height) / 2);
  renderer.drawTexture(sharpTexture_.get(), Rect(0, 0, width, height), size, placed, color);
  return true;
}

}  // namespace bw
