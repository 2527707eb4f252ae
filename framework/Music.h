#pragma once

#include <string>

#include "base/Geometry.h"

namespace bw {
class Menu;
class MenuItemImage;
class Node;
class Ref;
}  // namespace bw

// The game's only way to sound: background music, effects and the sound toggle button, gated by
// the stored switches `StoredSettings::soundState` (music) and `effectState` (effects), read once
// when built.
class Music {
 public:
  Music();
  virtual ~Music() = default;
  Music(const Music&) = delete;
  Music& operator=(const Music&) = delete;

  void playbackGroundMusic(const std::string& file);
  void stopbackGroundMusic();
  void setbackGroundMusicVolume(float volume);
  // Answers the effect's id, or 0 when effects are off or nothing plays.
  unsigned playEffect(const std::string& file, bool loop = false);
  void stopAllEffect();

  void addSoundButton(bw::Vec2 point, bw::Node* layer);
  void addSoundButton(float x, float y, bw::Node* layer);
  void toggleSound();
  void menuSoundCallback(bw::Ref* sender);

  bool isMusicOn() const { return musicOn_; }
  bool isEffectsOn() const { return effectsOn_; }
  bw::MenuItemImage* getSoundItem() const { return soundItem_; }

 private:
  bool musicOn_ = false;
  bool effectsOn_ = false;
  // Owned by the layer the button was added to.
  bw::MenuItemImage* soundItem_ = nullptr;
  bw::Menu* soundMenu_ = nullptr;
};
