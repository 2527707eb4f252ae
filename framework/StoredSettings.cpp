/*
 * Picks the store's bool, int or string call from the setting's type at compile time, so a value
 * is written and read back by the same kind of call.
 */
#include "framework/StoredSettings.h"

#include "base/Settings.h"

template <typename T>
T StoredSetting<T>::get() const {
  const bw::Settings& store = bw::Settings::instance();
  if constexpr (std::is_same_v<T, bool>) {
    return store.getBool(key_, missing_);
  } else if constexpr (std::is_same_v<T, int>) {
    return store.getInt(key_, missing_);
  } else {
    return store.getString(key_, missing_);
  }
}

template <typename T>
void StoredSetting<T>::set(const T& value) const {
  bw::Settings& store = bw::Settings::instance();
  if constexpr (std::is_same_v<T, bool>) {
    store.setBool(key_, value);
  } else if constexpr (std::is_same_v<T, int>) {
    store.setInt(key_, value);
  } else {
    store.setString(key_, value);
  }
}

// The bodies above are visible only here, so each type a setting uses needs its line, or it fails
// to link.
template class StoredSetting<bool>;
template class StoredSetting<int>;
template class StoredSetting<std::string>;
