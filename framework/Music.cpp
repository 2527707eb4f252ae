/*
 * Plays music and effects under two switches read from the stored settings at construction, and
 * puts a sound button on a layer. musicOn_ decides the background volume and the button's picture,
 * and toggleSound writes it back to the settings. effectsOn_ is separate: it gates playEffect and
 * is not changed by the button.
 */
#include "framework/Music.h"

#include "audio/AudioEngine.h"
#include "framework/StoredSettings.h"
#include "framework/TouchOwner.h"
#include "scene/Sprite.h"
#include "ui/Menu.h"
#include "ui/MenuItemImage.h"

namespace {
constexpr const char* kSoundOnPicture = "soundOn.png";
constexpr const char* kSoundOffPicture = "soundOff.png";
constexpr int kSoundMenuZ = 2;
}  // namespace

Music::Music()
    : musicOn_(StoredSettings::soundState.get()), effectsOn_(StoredSettings::effectState.get()) {
  bw::AudioEngine::instance().setBackgroundMusicVolume(musicOn_ ? 1.0f : 0.0f);
}

void Music::playbackGroundMusic(const std::string& file) {
  // The track is started looping.
  if (musicOn_) bw::AudioEngine::instance().playBackgroundMusic(file, true);
}

void Music::stopbackGroundMusic() {
  if (musicOn_) bw::AudioEngine::instance().stopBackgroundMusic();
}

void Music::setbackGroundMusicVolume(float volume) {
  bw::AudioEngine::instance().setBackgroundMusicVolume(volume);
}

unsigned Music::playEffect(const std::string& file, bool loop) {
  // With effects off the engine is not called, and 0 stands in for the effect's id.
  if (!effectsOn_) return 0;
  return bw::AudioEngine::instance().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void Music::stopAllEffect() { bw::AudioEngine::instance().stopAllEffects(); }

void Music::addSoundButton(bw::Vec2 point, bw::Node* layer) {
  // The same picture serves both states, so a press does not change the button's look.
  const char* picture = musicOn_ ? kSoundOnPicture : kSoundOffPicture;
  soundItem_ = bw::MenuItemImage::create(picture, picture,
                                         [this](bw::Ref* sender) { menuSoundCallback(sender); });
  if (!soundItem_) return;
  soundItem_->setPosition(point);
  soundMenu_ = bw::Menu::create({soundItem_});
  // With the menu at the layer's origin, `point` is in the layer's own coordinates.
  soundMenu_->setPosition(0, 0);
  layer->addChild(soundMenu_, kSoundMenuZ);
}

void Music::addSoundButton(float x, float y, bw::Node* layer) { addSoundButton({x, y}, layer); }

void Music::toggleSound() {
  // The switch does nothing while the touch owner is not free.
  if (!TouchOwner::isFree()) return;
  musicOn_ = !musicOn_;
  StoredSettings::soundState.set(musicOn_);
  // Sound is switched by volume alone; no track is started or stopped here.
  bw::AudioEngine::instance().setBackgroundMusicVolume(musicOn_ ? 1.0f : 0.0f);
  // Without a button the setting and the volume have still changed; only the pictures are skipped.
  if (!soundItem_) return;
  const char* picture = musicOn_ ? kSoundOnPicture : kSoundOffPicture;
  // Each state needs a sprite of its own, because both become children of the item and are shown
  // and hidden separately.
  soundItem_->setNormalImage(bw::Sprite::create(picture));
  soundItem_->setSelectedImage(bw::Sprite::create(picture));
}

void Music::menuSoundCallback(bw::Ref* sender) {
  if (sender == soundItem_) toggleSound();
}
