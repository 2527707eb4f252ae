/*
 * Turns sound requests by file name into calls on the current backend, a real device or a silent
 * one. Playing music or an effect records the request first, then resolves the name, then asks the
 * backend, so requests that fail are on record too. backend_ is set from construction on and empty
 * only inside useDevice, which is why the other methods use it unchecked. Volume, pause state and
 * the music's name and loop flag are kept here so that useDevice can apply them to a new backend;
 * effects are not carried over.
 */
#include "audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioBackend.h"
#include "audio/null/NullAudioBackend.h"
#include "audio/sdl/SdlMixerBackend.h"
#include "base/Files.h"
#include "base/Log.h"
#include "scene/Director.h"

namespace bw {

namespace {
// Requests nobody takes (a player's run has no automation reading them) must not pile up for
// ever: past this many the older half goes.
constexpr size_t kMostKeptRequests = 10000;

// Handed to the silent backend as a function, so it can read the current game time whenever it
// needs it.
double gameTime() { return Director::instance().getGameTime(); }

// Tells only that the file exists; whether it decodes shows when it is played or passed to
// canDecode.
bool isSoundFile(const std::string& path) { return Files::instance().isFile(path); }
}  // namespace

AudioEngine& AudioEngine::instance() {
  static AudioEngine engine;
  return engine;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<NullAudioBackend>(gameTime)) {}

// Defined here because the header only forward-declares AudioBackend, and unique_ptr needs the
// complete type to delete it.
AudioEngine::~AudioEngine() = default;

void AudioEngine::useDevice(bool device) {
  if (device == hasDevice()) return;
  // Has to be asked before the reset, since only the old backend knows.
  const bool musicWasPlaying = backend_->isMusicPlaying();
  backend_.reset();  // the old device closes before a new one opens
  if (device) {
    std::string error;
    backend_ = SdlMixerBackend::open(&error);
    if (!backend_) log("no sound device (%s): sounds stay silent", error.c_str());
  }
  // Covers both a request for silence and a device that did not open.
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>(gameTime);
  // Volume and pause come before the music, so the track does not start too loud or sound while
  // output is paused.
  backend_->setMusicVolume(musicVolume_);
  backend_->setPaused(paused_);
  if (musicWasPlaying) {
    const std::string path = resolve(musicFile_);
    if (path.empty() || !backend_->playMusic(path, musicLoop_)) musicFile_.clear();
  }
}

bool AudioEngine::hasDevice() const { return backend_->hasDevice(); }

bool AudioEngine::canDecode(const std::string& fullPath, std::string* error) {
  if (!isSoundFile(fullPath)) {
    if (error) *error = "no such file";
    return false;
  }
  return SdlMixerBackend::canDecode(fullPath, error);
}

std::string AudioEngine::resolve(const std::string& file) const {
  std::string path = Files::instance().fullPathFor(file);
  if (isSoundFile(path)) return path;
  log("cannot find sound file %s", file.c_str());
  return {};
}

void AudioEngine::record(const std::string& kind, const std::string& file, bool loop, float value) {
  if (requests_.size() >= kMostKeptRequests) {
    if (!requestsDropped_) log("sound requests not taken: dropping the oldest");
    requestsDropped_ = true;
    // Dropping half at once keeps the costly shift rare: the request after the 10000th leaves 5001
    // entries.
    requests_.erase(requests_.begin(), requests_.begin() + kMostKeptRequests / 2);
  }
  requests_.push_back(AudioRequest{gameTime(), kind, file, loop, value});
}

std::vector<AudioRequest> AudioEngine::takeRequests() {
  std::vector<AudioRequest> taken;
  taken.swap(requests_);
  return taken;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  record("music", file, loop, 0);
  const std::string path = resolve(file);
  if (path.empty() || !backend_->playMusic(path, loop)) {
    backend_->stopMusic();  // asked for another track: the old one does not go on instead
    musicFile_.clear();
    return;
  }
  // Keeps the name as asked for, not the path; useDevice resolves it again.
  musicFile_ = file;
  musicLoop_ = loop;
}

void AudioEngine::stopBackgroundMusic() {
  record("stopMusic", "", false, 0);
  backend_->stopMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  // NaN is caught first because clamp would let it through; otherwise 1.5 becomes 1 and -0.2
  // becomes 0.
  const float clamped = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  record("volume", "", false, clamped);
  musicVolume_ = clamped;
  backend_->setMusicVolume(clamped);
}

void AudioEngine::pauseOutput(bool paused) {
  paused_ = paused;
  backend_->setPaused(paused);
}

bool AudioEngine::isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
  record("effect", file, loop, 0);
  const std::string path = resolve(file);
  if (path.empty()) return 0;
  // The unsigned counter wraps to 0 after its largest value, and the second increment moves it on
  // to 1.
  if (++lastEffectId_ == 0) ++lastEffectId_;  // 0 means "nothing plays"
  const unsigned id = lastEffectId_;
  // The id is used up even when the backend refuses, so ids can have gaps.
  return backend_->playEffect(id, path, loop, pitch, pan, gain) ? id : 0;
}

// Not recorded, unlike stopAllEffects.
void AudioEngine::stopEffect(unsigned id) { backend_->stopEffect(id); }

void AudioEngine::stopAllEffects() {
  record("stopEffects", "", false, 0);
  backend_->stopAllEffects();
}

bool AudioEngine::isEffectPlaying(unsigned id) const { return backend_->isEffectPlaying(id); }

size_t AudioEngine::playingEffectCount() const { return backend_->playingEffectCount(); }

}  // namespace bw
