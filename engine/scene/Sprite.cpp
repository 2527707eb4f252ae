/*
 * Makes nodes that paint a picture or a part of one. File names go through the texture cache, and
 * both files and ready textures end in the same setter, which resets name, rectangle and content
 * size together. The rectangle chooses what is read from the picture and the content size how
 * large it is painted. The two area queries let the draw list skip sprites off the screen or
 * beneath a covering one.
 */
#include "scene/Sprite.h"

#include "base/Log.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "render/TextureCache.h"

namespace bw {

namespace {

// Runs the given init on a new sprite and deletes the sprite when it fails, so the create
// functions return either a ready sprite or null.
template <typename Init>
Sprite* makeSprite(Init&& init) {
  auto* sprite = new Sprite();
  if (init(*sprite)) {
    sprite->autorelease();
    return sprite;
  }
  delete sprite;
  return nullptr;
}

// A null texture gives the default rectangle, so setTexture can take null without reading a size
// from it.
Rect wholePicture(const Texture* texture) {
  return texture ? Rect(0, 0, static_cast<float>(texture->getWidth()),
                        static_cast<float>(texture->getHeight()))
                 : Rect();
}

}  // namespace

Sprite* Sprite::create() {
  return makeSprite([](Sprite& s) { return s.init(); });
}

Sprite* Sprite::create(const std::string& imageName) {
  return makeSprite([&](Sprite& s) { return s.initWithFile(imageName); });
}

Sprite* Sprite::create(const std::string& imageName, const Rect& rect) {
  return makeSprite([&](Sprite& s) { return s.initWithFile(imageName, rect); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  return makeSprite([&](Sprite& s) { return s.initWithTexture(texture); });
}

Sprite::~Sprite() = default;

bool Sprite::init() {
  if (!Node::init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

bool Sprite::initWithFile(const std::string& imageName) {
  Texture* texture = TextureCache::instance().addImage(imageName);
  if (!texture) {
    log("Sprite: cannot load picture \"%s\"", imageName.c_str());
    return false;
  }
  if (!initWithTexture(texture)) return false;
  // The name is stored last because setTexture(Texture*), called on the way, clears it. The
  // overload that takes a name keeps the same order.
  imageName_ = imageName;
  return true;
}

bool Sprite::initWithFile(const std::string& imageName, const Rect& rect) {
  if (!initWithFile(imageName)) return false;
  // Comes after the picture is loaded, since loading sets the rectangle to the whole picture.
  setTextureRect(rect);
  return true;
}

bool Sprite::initWithTexture(Texture* texture) {
  if (!init()) return false;
  if (!texture) {
    log("Sprite: no picture given");
    return false;
  }
  setTexture(texture);
  return true;
}

bool Sprite::setTexture(const std::string& imageName) {
  Texture* texture = TextureCache::instance().addImage(imageName);
  if (!texture) {
    log("Sprite: cannot load picture \"%s\", keeping the current one", imageName.c_str());
    return false;
  }
  setTexture(texture);
  imageName_ = imageName;
  return true;
}

void Sprite::setTexture(Texture* texture) {
  texture_.reset(texture);
  imageName_.clear();
  setTextureRect(wholePicture(texture));
}

void Sprite::setTextureRect(const Rect& rect) {
  textureRect_ = rect;
  // This replaces a size set earlier through setContentSize, so a stretched sprite must be given
  // its size again after a change of picture or rectangle.
  setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
  if (!texture_ || state.opacity == 0) return;
  renderer.drawTexture(texture_.get(), textureRect_, getContentSize(), state.world,
                       Color4B{state.color.r, state.color.g, state.color.b, state.opacity},
                       additive_ ? BlendMode::Additive : BlendMode::Alpha, flippedX_);
}

bool Sprite::drawnBox(const DrawState& state, Rect& box) const {
  const Size& size = getContentSize();
  box = state.world.applyToRect(Rect(0, 0, size.width, size.height));
  return true;
}

bool Sprite::hidesArea(const DrawState& state, const Rect& area) const {
  // The opacity tested is the cascaded one, so a faded parent also rules the sprite out as a
  // cover.
  if (!texture_ || !texture_->isOpaque() || additive_ || state.opacity != 255) return false;
  // A rectangle reaching past the picture would sample outside it.
  const Rect& source = textureRect_;
  // Touching the edge is allowed: for a picture 64 pixels wide, a right edge at 64 passes and one
  // at 64.5 does not.
  if (source.minX() < 0 || source.minY() < 0 ||
      source.maxX() > static_cast<float>(texture_->getWidth()) ||
      source.maxY() > static_cast<float>(texture_->getHeight())) {
    return false;
  }
  // A turn or shear leaves corners of the area uncovered; a flip or a stretch does not.
  const AffineTransform& world = state.world;
  // With both terms zero the sides stay parallel to the axes, so the box is exactly the painted
  // area. A quarter turn is refused too, which only costs the shortcut.
  if (world.b != 0 || world.c != 0) return false;
  Rect box;
  drawnBox(state, box);
  // Equal edges count as covered, so a picture exactly the size of the area qualifies.
  return box.minX() <= area.minX() && box.minY() <= area.minY() && box.maxX() >= area.maxX() &&
         box.maxY() >= area.maxY();
}

}  // namespace bw
