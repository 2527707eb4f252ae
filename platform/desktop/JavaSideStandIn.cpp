/*
 * Plays the receiving end of the ad bridge. send() reads a message's name, changes the shared
 * banner and interstitial flags and queues any answer on the main thread queue, from where it
 * enters the library through NDKHelper::HandleNativeText(). draw() and tap() work from the same
 * flags, so what is painted and which taps are taken follow the messages. Queued answers hold the
 * state only weakly and do nothing once it is gone.
 */
#include "platform/desktop/JavaSideStandIn.h"

#include <jansson.h>

#include <cstdlib>

#include "base/Config.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "promo/NDKHelper.h"
#include "render/Renderer.h"
#include "render/View.h"
#include "scene/Director.h"

namespace {

constexpr int kDefaultBannerHeight = 90;
const bw::Rect kInterstitialCard{80, 60, 800, 520};

// Text that does not parse, or a name that is missing or not a string, gives an empty name, which
// matches no branch in send(). The name is copied out because jansson frees its string along with
// the root.
std::string messageName(const std::string& jsonText) {
  json_error_t error;
  json_t* root = json_loadb(jsonText.data(), jsonText.size(), 0, &error);
  if (!root) return std::string();
  std::string name;
  if (const char* text = json_string_value(json_object_get(root, "calling_method_name"))) {
    name = text;
  }
  json_decref(root);
  return name;
}

// Takes over the caller's reference to params, so the caller must not release it. Null params
// leave the key out: "onCloseReturn" alone becomes {"calling_method_name":"onCloseReturn"}.
std::string answerText(const char* name, json_t* params) {
  json_t* message = json_object();
  json_object_set_new(message, "calling_method_name", json_string(name));
  if (params) json_object_set_new(message, "calling_method_params", params);
  char* dumped = json_dumps(message, JSON_COMPACT | JSON_ENSURE_ASCII);
  std::string text = dumped ? dumped : "";
  std::free(dumped);
  json_decref(message);
  return text;
}

// A thick line from a to b as two triangles.
void drawBar(bw::Renderer& renderer, bw::Vec2 a, bw::Vec2 b, float width, bw::Color4B color) {
  const bw::Vec2 along = b - a;
  const float length = along.length();
  // Two equal points have no direction, and the next line would divide by zero.
  if (length <= 0) return;
  // The direction turned by a right angle and scaled to half the width: from (0,0) to (10,0) at
  // width 6 it is (0,3), so the bar reaches 3 to each side.
  const bw::Vec2 across{-along.y / length * width / 2, along.x / length * width / 2};
  const bw::Vertex vertices[6] = {
      {a - across, color, {}}, {b - across, color, {}}, {a + across, color, {}},
      {a + across, color, {}}, {b - across, color, {}}, {b + across, color, {}},
  };
  renderer.drawTriangles(nullptr, vertices, 6);
}

}  // namespace

struct JavaSideStandIn::State {
  bool bannerLoaded = false;
  bool bannerShown = false;
  bool interstitialShown = false;
};

JavaSideStandIn::JavaSideStandIn() : state_(std::make_shared<State>()) { readConfig(); }

// Read again at every message, so the runner may set its options before or after making this.
void JavaSideStandIn::readConfig() {
  const auto& config = bw::Config::instance();
  answers_ = config.get("ads", "off") == "test";
  headless_ = config.getBool("headless", false);
  bannerHeight_ = config.getInt("bannerHeight", kDefaultBannerHeight);
  // Only a negative height falls back to the default; 0 is kept and gives a strip of no height.
  if (bannerHeight_ < 0) bannerHeight_ = kDefaultBannerHeight;
}

JavaSideStandIn::~JavaSideStandIn() = default;

void JavaSideStandIn::install() { BridgeTransport::setCurrent(this); }

namespace {

// Answers reach the library as the Java side's calls do: on the main thread, on a later frame.
void answerLater(const std::weak_ptr<void>& alive, std::string text) {
  // The closure owns its text but not the state, so a waiting answer does not keep the state
  // alive.
  bw::MainThreadQueue::instance().post([alive, text = std::move(text)] {
    if (alive.expired()) return;
    NDKHelper::HandleNativeText(text);
  });
}

}  // namespace

void JavaSideStandIn::send(const std::string& jsonText) {
  readConfig();
  // With answers off the message is dropped and the flags keep their old values; the isShown
  // methods test answers_ as well, so nothing stays on screen.
  if (!answers_) return;
  const std::string name = messageName(jsonText);
  State& state = *state_;
  if (name == "loadAdMobBanner") {
    state.bannerLoaded = true;
    json_t* params = json_object();
    // The height travels as text in device pixels, so 90 is sent as "90".
    json_object_set_new(params, "bundleid", json_string(std::to_string(bannerHeight_).c_str()));
    answerLater(state_, answerText("returnFromBanner", params));
  } else if (name == "showAd") {
    state.bannerShown = true;
  } else if (name == "hideAd") {
    state.bannerShown = false;
  } else if (name == "loadAdMobInterstitial") {
    state.interstitialShown = true;
    if (headless_) {
      // Nobody can tap a headless run: the test interstitial is closed on the next frame.
      std::weak_ptr<State> weak = state_;
      bw::MainThreadQueue::instance().post([weak] {
        auto live = weak.lock();
        // Two loads before the queue runs leave two closures; the first clears the flag and
        // answers, and the second stops here, so only one close is reported.
        if (!live || !live->interstitialShown) return;
        live->interstitialShown = false;
        NDKHelper::HandleNativeText(answerText("onCloseReturn", nullptr));
      });
    }
  }
}

bool JavaSideStandIn::isBannerShown() const {
  // Loading and showing are separate messages that may come in either order; the strip appears
  // once both have arrived. Hiding leaves it loaded, so another "showAd" is enough to bring it
  // back.
  return answers_ && state_->bannerLoaded && state_->bannerShown;
}

bool JavaSideStandIn::isInterstitialShown() const { return answers_ && state_->interstitialShown; }

bw::Rect JavaSideStandIn::interstitialCloseButton() {
  constexpr float kSize = 56;
  constexpr float kMargin = 12;
  // Set into the corner with the largest x and y: the card ends at (880, 580), so the button
  // starts at (812, 512).
  return {kInterstitialCard.maxX() - kSize - kMargin, kInterstitialCard.maxY() - kSize - kMargin,
          kSize, kSize};
}

bw::Rect JavaSideStandIn::bannerStrip() const {
  auto& director = bw::Director::instance();
  const bw::Size visible = director.getVisibleSize();
  const bw::View* view = director.getView();
  const float pixelsPerPoint = view && view->getScaleY() > 0 ? view->getScaleY() : 1.0f;
  // The configured height is in device pixels and the strip in design points: 90 pixels at a scale
  // of 1.5 make 60 points. Without a view, or with a scale that is not positive, one pixel counts
  // as one point.
  const float height = static_cast<float>(bannerHeight_) / pixelsPerPoint;
  return {0, visible.height - height, visible.width, height};
}

void JavaSideStandIn::draw(bw::Renderer& renderer) {
  const bw::AffineTransform identity = bw::AffineTransform::identity();
  if (isBannerShown()) {
    const bw::Rect strip = bannerStrip();
    renderer.drawRect(strip, identity, {250, 196, 40, 255});
    renderer.drawRect({strip.minX(), strip.minY(), strip.size.width, 3}, identity,
                      {120, 84, 10, 255});
  }
  // Drawn after the banner so that the dimming and the card cover it.
  if (isInterstitialShown()) {
    const bw::Size visible = bw::Director::instance().getVisibleSize();
    renderer.drawRect({0, 0, visible.width, visible.height}, identity, {16, 18, 28, 230});
    renderer.drawRect(kInterstitialCard, identity, {238, 238, 244, 255});
    // A few bands so the card reads as a picture in screenshots.
    for (int i = 0; i < 4; ++i) {
      // The bands start at y 120, 220, 320 and 420 and end at x 740, clear of the close button.
      const float y = kInterstitialCard.minY() + 60 + static_cast<float>(i) * 100;
      renderer.drawRect({kInterstitialCard.minX() + 60, y, kInterstitialCard.size.width - 200, 60},
                        identity, {90, static_cast<uint8_t>(120 + i * 30), 200, 255});
    }
    const bw::Rect close = interstitialCloseButton();
    renderer.drawRect(close, identity, {200, 40, 40, 255});
    const float inset = 14;
    drawBar(renderer, {close.minX() + inset, close.minY() + inset},
            {close.maxX() - inset, close.maxY() - inset}, 6, {255, 255, 255, 255});
    drawBar(renderer, {close.minX() + inset, close.maxY() - inset},
            {close.maxX() - inset, close.minY() + inset}, 6, {255, 255, 255, 255});
  }
}

bool JavaSideStandIn::tap(bw::Vec2 designPoint) {
  // Without the card a tap goes on to the game, even one on the banner strip.
  if (!isInterstitialShown()) return false;
  if (interstitialCloseButton().containsPoint(designPoint)) closeInterstitial();
  return true;
}

void JavaSideStandIn::closeInterstitial() {
  // Cleared at once while the answer waits in the queue, so a second tap before then is not taken
  // and cannot queue a second close.
  state_->interstitialShown = false;
  answerLater(state_, answerText("onCloseReturn", nullptr));
}
