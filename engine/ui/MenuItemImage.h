#pragma once

#include <string>

#include "base/Ref.h"
#include "ui/MenuItem.h"

namespace bw {

class Sprite;

// A menu item drawn as a picture, with another picture while pressed. Its content size is the
// normal picture's.
class MenuItemImage : public MenuItem {
 public:
  // An empty selected name uses the normal picture while pressed. A missing picture is logged and
  // leaves the item without it (an empty item cannot be hit).
  static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                               Callback callback);
  using MenuItem::init;
  bool init(const std::string& normalImage, const std::string& selectedImage, Callback callback);

  // Pictures become children of the item, placed at its lower-left corner; null removes one.
  void setNormalImage(Sprite* sprite);
  void setSelectedImage(Sprite* sprite);
  Sprite* getNormalImage() const { return normal_.get(); }
  Sprite* getSelectedImage() const { return selectedImage_.get(); }

  void selected() override;
  void unselected() override;

 private:
  void replaceImage(RefPtr<Sprite>& slot, Sprite* sprite);
  void updateImagesVisibility();

  RefPtr<Sprite> normal_;
  RefPtr<Sprite> selectedImage_;
};

}  // namespace bw
