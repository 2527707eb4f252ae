#pragma once

#include <string>

#include "base/Ref.h"
#include "scene/Node.h"

namespace bw {

class Texture;

// A picture, or a sub-rectangle of one (texture pixels, origin top-left). Content size is the
// rectangle's size: one picture pixel is one design point.
class Sprite : public Node {
 public:
  static Sprite* create();                              // no picture
  static Sprite* create(const std::string& imageName);  // null (and a log line) when missing
  static Sprite* create(const std::string& imageName, const Rect& rect);
  static Sprite* createWithTexture(Texture* texture);
  bool init() override;
  bool initWithFile(const std::string& imageName);
  bool initWithFile(const std::string& imageName, const Rect& rect);
  bool initWithTexture(Texture* texture);
  ~Sprite() override;

  // A new picture by file name; keeps the old one and logs when the file is missing.
  bool setTexture(const std::string& imageName);
  void setTexture(Texture* texture);  // whole picture
  Texture* getTexture() const { return texture_.get(); }
  // The picture's file name as the game asked for it ("GrilDressUp/Dress2/1.png"); empty for a
  // picture made in memory.
  const std::string& getImageName() const { return imageName_; }
  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return textureRect_; }
  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  void setAdditiveBlending(bool additive) { additive_ = additive; }
  bool isAdditiveBlending() const { return additive_; }

  void draw(Renderer& renderer, const DrawState& state) override;
  bool drawnBox(const DrawState& state, Rect& box) const override;
  // Only an opaque picture at full opacity, not turned or sheared, whose box takes in the area.
  bool hidesArea(const DrawState& state, const Rect& area) const override;
  const char* kind() const override { return "sprite"; }

 private:
  RefPtr<Texture> texture_;
  std::string imageName_;
  Rect textureRect_;
  bool flippedX_ = false;
  bool additive_ = false;
};

}  // namespace bw
