#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "scene/Node.h"

namespace bw {

class Texture;

// A line (or lines, split at '\n') of text in a TrueType font, drawn as a picture. Content size is
// the text's size in points; the text is laid out again only when it, or its colour, changes.
class Label : public Node {
 public:
  // The bundled font, used for an empty font name and in place of a font that cannot be found.
  static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";
  // Where the system keeps the same fonts: a font is taken from here by its file name first, and
  // from the game's assets (the source tree, the phone) when the system has none. Empty: none.
  static void setSystemFontFolder(const std::string& folder);
  static const std::string& systemFontFolder();

  // Null, and a log line, when no font can be opened or the size is not positive.
  static Label* create(const std::string& text, const std::string& fontFile, float fontSize);
  using Node::init;
  bool init(const std::string& text, const std::string& fontFile, float fontSize);
  ~Label() override;

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return textColor_; }
  float getFontSize() const { return fontSize_; }
  // The font file as found in the system's font folder or through the search paths.
  const std::string& getFontPath() const { return fontPath_; }

  void draw(Renderer& renderer, const DrawState& state) override;
  const char* kind() const override { return "label"; }

 private:
  class Font;

  // Lays the text out into pixels_ and sets the content size.
  void layOut();
  // On a frame drawn at twice the design size or so: the text from the font at that pixel size.
  // False when it cannot be made (the design-size text is drawn instead).
  bool drawSharp(Renderer& renderer, const AffineTransform& world, const Color4B& color);

  std::string text_;
  std::string fontPath_;
  float fontSize_ = 0;
  Color4B textColor_;
  std::unique_ptr<Font> font_;
  std::vector<uint8_t> pixels_;  // RGBA rows from the top, until turned into a texture
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
  bool textureStale_ = false;
  RefPtr<Texture> texture_;
  std::unique_ptr<Font> sharpFont_;  // opened when first drawn sharp
  RefPtr<Texture> sharpTexture_;
};

}  // namespace bw
