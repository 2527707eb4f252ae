/*
 * Supplies the overlays with checked picture sheets, cell rectangles, input listeners, store
 * links, the quit sequence and rules requests. A sheet passes through path, header and size checks
 * in loadSheet() before its cells are cut with cell() or sheetCell(), and showFitted() can then
 * size a sprite to the result. The functions keep no state of their own and work through the
 * engine's shared services, so listeners and requests outlast the call that made them.
 */
#include "promo/OverlayParts.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "audio/AudioEngine.h"
#include "base/Files.h"
#include "base/Log.h"
#include "base/Settings.h"
#include "base/System.h"
#include "framework/StoredSettings.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "net/HttpClient.h"
#include "promo/Promotion.h"
#include "render/PictureHeader.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Sprite.h"

namespace {

constexpr const char* kStoreDetails = "market://details?id=";
constexpr const char* kRequestTag = "Get Response";
constexpr int kTimeoutSeconds = 4;
constexpr size_t kMaxPictureFileBytes = 16u * 1024u * 1024u;
constexpr int kKeyPriority = 3;

bw::EventDispatcher& dispatcher() { return bw::Director::instance().getEventDispatcher(); }

// The stored path must name a file inside the writable folder: the settings file is outside
// input as far as pictures go.
bool insideWritableFolder(const std::string& path) {
  namespace fs = std::filesystem;
  // With an error code the filesystem calls report failure instead of throwing, and a failure
  // counts as outside.
  std::error_code ec;
  // Resolves links and ".." on both sides before comparing, and unlike canonical() accepts a path
  // whose last parts do not exist.
  const fs::path folder = fs::weakly_canonical(bw::Files::instance().writablePath(), ec);
  if (ec || folder.empty()) return false;
  const fs::path file = fs::weakly_canonical(path, ec);
  if (ec) return false;
  const fs::path relative = file.lexically_relative(folder);
  // For the folder /data/app, the file /data/app/pics/a.png gives "pics/a.png" and passes;
  // /data/other/a.png gives "../other/a.png" and is refused. "." is the folder itself, which is no
  // picture.
  return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

}  // namespace

namespace OverlayParts {

bw::Texture* loadSheet(const std::string& path, float cellSize, const char* what) {
  if (path.empty() || path == StoredSettings::kNothingStored) return nullptr;
  if (!insideWritableFolder(path)) {
    bw::log("%s: picture path is outside the data folder; using the built-in panel", what);
    return nullptr;
  }
  // A picture downloaded in this run was decoded off the main thread already. Any other file is
  // read only once its header says it is no larger than an overlay can show.
  bw::Texture* sheet =
      Promotion::hasInstance() ? Promotion::instance()->downloadedPicture(path) : nullptr;
  // The header check comes before addImage(), so a file with oversized dimensions is refused
  // without being decoded.
  if (!sheet) {
    std::string refused;
    if (!bw::checkPictureFile(path, bw::PictureLimits{}, kMaxPictureFileBytes, refused)) {
      bw::log("%s: downloaded picture cannot be shown (%s); using the built-in panel", what,
              refused.c_str());
      return nullptr;
    }
    sheet = bw::TextureCache::instance().addImage(path);
  }
  if (!sheet) {
    bw::log("%s: downloaded picture cannot be shown; using the built-in panel", what);
    return nullptr;
  }
  // Applies to sheets from either source. With cells of 200 the sheet needs 400 x 400, so 399 x
  // 400 is refused; smaller ones would put the second column or row past the edge.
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

// A 512 x 256 sheet gives column 1, row 1 the rectangle (256, 128) of size 256 x 128. A null sheet
// gives an empty rectangle, which showFitted() does not scale.
bw::Rect sheetCell(const bw::Texture* sheet, int column, int row) {
  const float width = sheet ? sheet->getWidth() / 2.0f : 0;
  const float height = sheet ? sheet->getHeight() / 2.0f : 0;
  return {column * width, row * height, width, height};
}

void showFitted(bw::Sprite* sprite, const bw::Rect& source, bw::Size box) {
  if (!sprite) return;
  sprite->setTextureRect(source);
  // An empty source would divide by zero below.
  if (source.size.width <= 0 || source.size.height <= 0) return;
  // The tighter side decides: 400 x 200 in a 200 x 200 box gives min(1, 0.5, 1) = 0.5, drawn at
  // 200 x 100. The 1 prevents enlarging.
  const float scale =
      std::min({1.0f, box.width / source.size.width, box.height / source.size.height});
  // The drawn size; the picture is scaled into it and the sprite's children keep their places.
  sprite->setContentSize({source.size.width * scale, source.size.height * scale});
}

void openStorePage(const std::string& appId) {
  // Tested before the id becomes part of the link, so text that is not an app id never reaches
  // openURL().
  if (!Promotion::isValidAppId(appId)) {
    bw::log("store link without a usable app id; not opened");
    return;
  }
  bw::System::instance().openURL(kStoreDetails + appId);
}

void quitGame() {
  // Written first, because the process ends below and unsaved settings would go with it. The
  // sounds are stopped before their device is closed.
  bw::Settings::instance().flush();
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
  // Ties the listener to the owner's place in the scene, so its turn among touch listeners follows
  // the drawing order.
  dispatcher().addEventListenerWithSceneGraphPriority(listener, owner);
  return listener;
}

bw::EventListenerKeyboard* listenForBackKey(std::function<void()> released) {
  auto* listener = bw::EventListenerKeyboard::create();
  listener->onKeyReleased = [released = std::move(released)](bw::KeyCode code, bw::Event*) {
    if (isBackKey(code)) released();
  };
  // A fixed priority ties the listener to no node, so the returned pointer is what the caller
  // needs to remove it.
  dispatcher().addEventListenerWithFixedPriority(listener, kKeyPriority);
  return listener;
}

void askRulesServer(const char* path, std::weak_ptr<bool> alive,
                    std::function<void(bw::HttpClient*, bw::HttpResponse*)> answer) {
  bw::HttpClient* client = bw::HttpClient::getInstance();
  // Both timeouts are set on the client before get(), so they are in place when the request
  // starts.
  client->setTimeoutForConnect(kTimeoutSeconds);
  client->setTimeoutForRead(Promotion::kRulesReadTimeoutSeconds);
  client->get(Promotion::rulesUrl(path), kRequestTag,
              [alive = std::move(alive), answer = std::move(answer)](bw::HttpClient* from,
                                                                     bw::HttpResponse* response) {
                // The weak pointer does not prolong the overlay's life. The answer is discarded
                // when the flag is gone or has been set to false; otherwise the locked pointer
                // keeps the flag in existence during the call.
                if (auto flag = alive.lock(); flag && *flag) answer(from, response);
              });
}

}  // namespace OverlayParts
