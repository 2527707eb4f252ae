/*
 * Keeps up to two sprites as children of the item and shows one of them according to the pressed
 * state. Both setters swap the child through replaceImage and then let updateImagesVisibility
 * choose again; selected() and unselected() end in the same step.
 */
#include "ui/MenuItemImage.h"

#include "base/Log.h"
#include "scene/Sprite.h"

namespace bw {

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage, Callback callback) {
  return createAutoreleased<MenuItemImage>(normalImage, selectedImage, std::move(callback));
}

bool MenuItemImage::init(const std::string& normalImage, const std::string& selectedImage,
                         Callback callback) {
  if (!MenuItem::init(std::move(callback))) return false;
  if (Sprite* normal = Sprite::create(normalImage)) {
    setNormalImage(normal);
  } else {
    log("menu item: normal picture '%s' not found", normalImage.c_str());
  }
  // An empty name is a valid choice, so it is not logged as a missing picture.
  if (!selectedImage.empty()) {
    if (Sprite* pressed = Sprite::create(selectedImage)) {
      setSelectedImage(pressed);
    } else {
      log("menu item: selected picture '%s' not found", selectedImage.c_str());
    }
  }
  return true;
}

void MenuItemImage::replaceImage(RefPtr<Sprite>& slot, Sprite* sprite) {
  // Setting the same sprite again must not take the child out and put it back.
  if (slot.get() == sprite) return;
  if (slot) removeChild(slot.get(), true);
  // The slot takes its reference before the sprite leaves a former parent, whose reference might
  // be the last one.
  slot.reset(sprite);
  if (sprite) {
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(Vec2(0, 0));
    // A sprite handed over from elsewhere moves here.
    if (sprite->getParent()) sprite->removeFromParentAndCleanup(false);
    addChild(sprite);
  }
}

void MenuItemImage::setNormalImage(Sprite* sprite) {
  replaceImage(normal_, sprite);
  // The size follows the normal picture alone; without one it is empty. A change of the selected
  // picture leaves the touch area as it was.
  setContentSize(normal_ ? normal_->getContentSize() : Size());
  updateImagesVisibility();
}

void MenuItemImage::setSelectedImage(Sprite* sprite) {
  replaceImage(selectedImage_, sprite);
  updateImagesVisibility();
}

void MenuItemImage::selected() {
  // The base class sets the flag that updateImagesVisibility reads, so it has to run first.
  MenuItem::selected();
  updateImagesVisibility();
}

void MenuItemImage::unselected() {
  MenuItem::unselected();
  updateImagesVisibility();
}

void MenuItemImage::updateImagesVisibility() {
  // Without a selected picture this stays false, and the normal one remains visible during a
  // press.
  const bool showSelected = isSelected() && selectedImage_;
  if (normal_) normal_->setVisible(!showSelected);
  if (selectedImage_) selectedImage_->setVisible(showSelected);
}

}  // namespace bw
