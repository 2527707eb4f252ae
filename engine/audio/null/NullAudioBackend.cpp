/*
 * Answers whether a sound is playing by arithmetic on the clock: each start stores a time, a
 * length and a loop flag, and the queries compare them with the current time. Nothing has to be
 * called when a sound ends, since the passing of time alone ends it.
 */
#include "audio/null/NullAudioBackend.h"

#include <utility>

#include "audio/Mp3Duration.h"

namespace bw {

NullAudioBackend::NullAudioBackend(Clock clock) : clock_(std::move(clock)) {}

std::optional<double> NullAudioBackend::lengthOf(const std::string& fullPath) {
  auto found = lengths_.find(fullPath);
  // A length that could not be read is cached too, so a bad file is tried only once.
  if (found == lengths_.end())
    found = lengths_.emplace(fullPath, mp3DurationSeconds(fullPath)).first;
  return found->second;
}

bool NullAudioBackend::playMusic(const std::string& fullPath, bool loop) {
  const double now = clock_();
  // Asking again for the track already playing must not reset its start time.
  if (fullPath == musicPath_ && isMusicPlaying() && loop == music_.loop) return true;
  musicPath_ = fullPath;
  music_ = Sounding{now, lengthOf(fullPath), loop};
  musicPlaying_ = true;
  return true;
}

bool NullAudioBackend::isMusicPlaying() const {
  return musicPlaying_ && music_.playingAt(clock_());
}

bool NullAudioBackend::playEffect(unsigned id, const std::string& fullPath, bool loop,
                                  float /*pitch*/, float /*pan*/, float /*gain*/) {
  const double now = clock_();
  // Forget the sounds that have ended, so a long run does not pile them up.
  std::erase_if(effects_, [now](const auto& entry) { return !entry.second.playingAt(now); });
  effects_[id] = Sounding{now, lengthOf(fullPath), loop};
  return true;
}

bool NullAudioBackend::isEffectPlaying(unsigned id) const {
  const auto found = effects_.find(id);
  return found != effects_.end() && found->second.playingAt(clock_());
}

size_t NullAudioBackend::playingEffectCount() const {
  const double now = clock_();
  size_t count = 0;
  for (const auto& [id, sounding] : effects_) count += sounding.playingAt(now) ? 1 : 0;
  return count;
}

}  // namespace bw
