#include "promo/OverlayParts.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "audio/AudioEngine.h"
#include "base/Files.h"
#include "base/Log.h"
#include "base/System.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "net/HttpClient.h"
#include "promo/Promotion.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Node.h"

namespace {

constexpr const char* kStoreDetails = "market://details?id=";
constexpr const char* kRequestTag = "Get Response";
constexpr int kTimeoutSeconds = 4;
constexpr int kKeyPriority = 3;

bw::EventDispatcher& dispatcher() { return bw::Director::instance().getEventDispatcher(); }

// The stored path must name a file inside the writable folder: the settings file is outside
// input as far as pictures go.
bool insideWritableFolder(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(bw::Files::instance().writablePath(), ec);
  if (ec || folder.empty()) return false;
  const fs::path file = fs::weakly_canonical(path, ec);
  if (ec) return false;
  const fs::path relative = file.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

}  // namespace

namespace OverlayParts {

bw::Texture* loadSheet(const std::string& path, float cellSize, const char* what) {
  if (path.empty() || path == "NULL") return nullptr;
  if (!insideWritableFolder(path)) {
    bw::log("%s: picture path is outside the data folder; using the built-in panel", what);
    return nullptr;
  }
  bw::Texture* sheet = bw::TextureCache::instance().addImage(path);
  if (!sheet) {
    bw::log("%s: downloaded picture cannot be shown; using the built-in panel", what);
    return nullptr;
  }
  if (sheet->getWidth() < 2 * cellSize || sheet->getHeight() < 2 * cellSize) {
    bw::log("%s: downloaded picture is %dx%d, too small for its cells; using the built-in panel",
            what, sheet->getWidth(), sheet->getHeight());
    return nullptr;
  }
  return sheet;
}

bw::Rect cell(int column, int row, float cellSize) {
  return {column * cellSize, row * cellSize, cellSize, cellSize};
}

void openStorePage(const std::string& appId) {
  if (!Promotion::isValidAppId(appId)) {
    bw::log("store link without a usable app id; not opened");
    return;
  }
  bw::System::instance().openURL(kStoreDetails + appId);
}

void quitGame() {
  auto& audio = bw::AudioEngine::instance();
  audio.stopAllEffects();
  audio.stopBackgroundMusic();
  audio.useDevice(false);
  bw::Director::instance().end();
  bw::System::instance().exitProgram(0);
}

bool isBackKey(bw::KeyCode code) {
  return code == bw::KeyCode::Back || code == bw::KeyCode::Backspace;
}

bw::EventListenerTouchOneByOne* listenForTouches(bw::Node* owner,
                                                 std::function<bool(bw::Touch*)> began) {
  auto* listener = bw::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [began = std::move(began)](bw::Touch* touch, bw::Event*) {
    return began(touch);
  };
  dispatcher().addEventListenerWithSceneGraphPriority(listener, owner);
  return listener;
}

bw::EventListenerKeyboard* listenForBackKey(std::function<void()> released) {
  auto* listener = bw::EventListenerKeyboard::create();
  listener->onKeyReleased = [released = std::move(released)](bw::KeyCode code, bw::Event*) {
    if (isBackKey(code)) released();
  };
  dispatcher().addEventListenerWithFixedPriority(listener, kKeyPriority);
  return listener;
}

void askRulesServer(const char* path, std::weak_ptr<bool> alive,
                    std::function<void(bw::HttpClient*, bw::HttpResponse*)> answer) {
  bw::HttpClient* client = bw::HttpClient::getInstance();
  client->setTimeoutForConnect(kTimeoutSeconds);
  client->get(Promotion::rulesUrl(path), kRequestTag,
              [alive = std::move(alive), answer = std::move(answer)](bw::HttpClient* from,
                                                                     bw::HttpResponse* response) {
                if (auto flag = alive.lock(); flag && *flag) answer(from, response);
              });
}

}  // namespace OverlayParts
