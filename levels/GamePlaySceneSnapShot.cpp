#include "levels/GamePlaySceneSnapShot.h"

#include <algorithm>
#include <string>

#include "base/Files.h"
#include "base/Log.h"
#include "framework/Road.h"
#include "framework/SceneFactory.h"
#include "levels/PhotoFile.h"
#include "promo/exitMenu.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "ui/Menu.h"
#include "ui/MenuItemImage.h"

namespace {

constexpr int kPhotoZ = 0;
constexpr int kMenuZ = 5;
constexpr int kExitOverlayZ = 30;
constexpr float kExitOverlayGlobalZ = 10;
const bw::Vec2 kHomeAt{84, 220};
constexpr float kPulseSeconds = 0.3f;
constexpr float kPulseLarge = 1.1f;
constexpr float kPulseRest = 1.0f;

}  // namespace

bw::Scene* GamePlaySceneSnapShot::createScene() {
  return createSceneWith<GamePlaySceneSnapShot>(false);
}

GamePlaySceneSnapShot* GamePlaySceneSnapShot::create() {
  return createScreen<GamePlaySceneSnapShot>();
}

bool GamePlaySceneSnapShot::init() {
  if (!bw::Layer::init()) return false;

  homeItem_ = bw::MenuItemImage::create("home.png", "home.png",
                                        [this](bw::Ref* sender) { eventHandler(sender); });
  if (homeItem_) {
    homeItem_->setName("snapShotHome");  // QA scripts find what they touch by name
    homeItem_->setPosition(kHomeAt);
    scaleUpDown(homeItem_, kPulseSeconds, kPulseLarge, kPulseRest);
    menu_ = bw::Menu::create({homeItem_});
    menu_->setPosition(0, 0);
    addChild(menu_, kMenuZ);
  }

  addPhoto();
  bw::TextureCache::instance().removeUnusedTextures();
  addExitOverlay();
  addBannerCover();
  return true;
}

void GamePlaySceneSnapShot::addPhoto() {
  const std::string file = bw::Files::instance().writablePath() + kPhotoFileName;
  photo_ = bw::Sprite::create(file);
  if (!photo_) {
    bw::log("photo scene: no photo at \"%s\"", file.c_str());
    return;
  }
  photo_->setName("snapShotPhoto");
  photo_->setAnchorPoint({0, 0});
  fitPhoto();
  // The banner's squeeze of this scene comes and goes with the exit panel: the fit follows it.
  schedule([this](float) { fitPhoto(); }, 0, "fitPhoto");
  addChild(photo_, kPhotoZ);
}

void GamePlaySceneSnapShot::fitPhoto() {
  // The picture has the window's pixels. It keeps its proportions: scaled uniformly on the
  // screen to the largest size the scene shows (the whole design area, or the part below the
  // banner while the banner squeezes the scene), standing on the bottom edge, centred across.
  const bw::Size picture = photo_->getContentSize();
  const float squeezeX = getScaleX();
  const float squeezeY = getScaleY();
  if (picture.width <= 0 || picture.height <= 0 || squeezeX <= 0 || squeezeY <= 0) return;
  const bw::Size area = bw::Director::instance().getVisibleSize();
  const float onScreen =
      std::min(area.width * squeezeX / picture.width, area.height * squeezeY / picture.height);
  photo_->setScale(onScreen / squeezeX, onScreen / squeezeY);
  photo_->setPosition((area.width - onScreen * picture.width / squeezeX) / 2, 0);
}

void GamePlaySceneSnapShot::addExitOverlay() {
  if (exitMenu* overlay = exitMenu::createExitMenu(nullptr, this)) {
    overlay->setGlobalZOrder(kExitOverlayGlobalZ);
    addChild(overlay, kExitOverlayZ);
  }
}

void GamePlaySceneSnapShot::eventHandler(bw::Ref* sender) {
  if (sender != homeItem_ || !homeItem_) {
    stopAllEffect();
    playEffect("sounds/selection.mp3");
    return;
  }
  // A second tap during the fade finds the item disabled.
  homeItem_->setEnabled(false);
  Road::go(this, Road::Destination::MainMenu, "sounds/selection.mp3");
}
