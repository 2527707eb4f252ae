#pragma once

#include <string>
#include <type_traits>

// One value the game keeps in the settings store: its stored key, its type, and what it reads as
// while the store holds nothing under the key.
template <typename T>
class StoredSetting {
 public:
  // A text's value for a missing key is a literal, so that every setting below is a constant.
  using Missing = std::conditional_t<std::is_same_v<T, std::string>, const char*, T>;

  constexpr StoredSetting(const char* key, Missing missing) : key_(key), missing_(missing) {}

  T get() const;
  // Kept in memory at once; the store writes its file at the end of the frame.
  void set(const T& value) const;

  const char* key() const { return key_; }
  T missing() const { return T(missing_); }

 private:
  const char* key_;
  Missing missing_;
};

extern template class StoredSetting<bool>;
extern template class StoredSetting<int>;
extern template class StoredSetting<std::string>;

// Every value the game stores. The keys are those of the players' stored files and of the app's
// Java side, spelt as they have always been (their misspellings too): never rename one. Each is
// named in code as it is stored.
namespace StoredSettings {

// What a text setting holds while nothing has been downloaded for it: readers compare with it.
inline constexpr const char* kNothingStored = "NULL";

// True while nothing holds the screen: the touch owner's mirror for stored files and scripts.
inline constexpr StoredSetting<bool> touchState{"touchState", true};
// Written false at every start for the app's Java side; the game itself never reads it.
inline constexpr StoredSetting<bool> isAdLoaded{"isAdLoaded", false};

// Background music on.
inline constexpr StoredSetting<bool> soundState{"soundState", false};
// Sound effects on.
inline constexpr StoredSetting<bool> effectState{"effectState", false};

// The main menu is the screen the player is on (the overlays read it when they are built).
inline constexpr StoredSetting<bool> isOnMain{"isOnMain", false};

// The Java side has reported the banner's height, so the banner squeeze can be applied.
inline constexpr StoredSetting<bool> scaleY{"scaleY", false};
// The banner's height in device pixels, as the Java side reported it.
inline constexpr StoredSetting<int> adData{"adData", 0};
// The banner squeeze may ask for a banner itself while its height is not known yet.
inline constexpr StoredSetting<bool> bannerAllowed{"bannerAllowed", false};
// Which loading sequence runs before an interstitial: 1 or 2 with a progress bar, 3 the short one.
inline constexpr StoredSetting<int> useCase{"useCase", 2};
// Seconds the loading bar takes to fill.
inline constexpr StoredSetting<int> load{"load", 5};
// Seconds, plus one, before the interstitial is loaded.
inline constexpr StoredSetting<int> show{"show", 1};
// True while a loading screen is up.
inline constexpr StoredSetting<bool> isOnLoading{"isOnLoading", false};

// True while the more-apps overlay's ad card or privacy panel is in.
inline constexpr StoredSetting<bool> isAdShowing{"isAdShowing", false};

// The promotion's start rules and exit rules as the server sent them.
inline constexpr StoredSetting<std::string> rulesMetaResponce{"rulesMetaResponce", kNothingStored};
inline constexpr StoredSetting<std::string> rulesExitMetaResponce{"rulesExitMetaResponce",
                                                                  kNothingStored};
// Where the downloaded exit-panel sheet, ad card and thumbnail sheet are stored.
inline constexpr StoredSetting<std::string> exitImagePath{"exitImagePath", kNothingStored};
inline constexpr StoredSetting<std::string> adImagePath{"adImagePath", kNothingStored};
inline constexpr StoredSetting<std::string> newImagePath{"newImagePath", kNothingStored};
// A batch of promotion pictures has started downloading (false again when a rules request fails).
inline constexpr StoredSetting<bool> laodingImages{"laodingImages", false};
// Which promotion pictures are downloaded and stored.
inline constexpr StoredSetting<bool> downloadAdImageComplete{"downloadAdImageComplete", false};
inline constexpr StoredSetting<bool> downloadExitImageComplete{"downloadExitImageComplete", false};
inline constexpr StoredSetting<bool> downloadThumbImageComplete{"downloadThumbImageComplete",
                                                                false};

}  // namespace StoredSettings
