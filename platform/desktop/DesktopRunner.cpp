#include "platform/desktop/DesktopRunner.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include "app/AppDelegate.h"
#include "audio/AudioEngine.h"
#include "base/Config.h"
#include "base/Files.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/Settings.h"
#include "base/System.h"
#include "input/EventDispatcher.h"
#include "net/TransferWorker.h"
#include "render/View.h"
#include "scene/Director.h"

namespace {

constexpr int kMouseFinger = 0;
constexpr const char* kWindowIcon = "AppIcon/brindlewood.png";

// Whether a file can be made in the folder; the reason when not.
bool canWriteIn(const std::string& folder, std::string& reason) {
  std::string probe = folder + ".write-test-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

// The picture the window shows in the task bar and the window list: the game's own icon.
void setWindowIcon(bw::View& view) {
  auto* window = static_cast<SDL_Window*>(view.windowHandle());
  if (!window) return;
  auto& files = bw::Files::instance();
  const std::string path = files.fullPathFor(kWindowIcon);
  SDL_RWops* file = path.empty() ? nullptr : files.openForReading(path);
  SDL_Surface* icon = file ? IMG_Load_RW(file, 1) : nullptr;
  if (!icon) {
    bw::log("Desktop: the window icon %s cannot be loaded: %s", kWindowIcon,
            path.empty() ? "not found" : IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// Store links have no handler on a desktop; their web pages say the same.
std::string desktopUrl(const std::string& url) {
  const std::string details = "market://details?";
  const std::string search = "market://search?";
  if (url.rfind(details, 0) == 0) {
    return "https://play.google.com/store/apps/details?" + url.substr(details.size());
  }
  if (url.rfind(search, 0) == 0) {
    return "https://play.google.com/store/search?" + url.substr(search.size());
  }
  return url;
}

// Links come from the promotion server too: only web pages are handed to the desktop, never a
// local file or another program's scheme.
bool openUrlOnDesktop(const std::string& url) {
  const std::string target = desktopUrl(url);
  if (target.rfind("https://", 0) != 0 && target.rfind("http://", 0) != 0) {
    bw::log("Desktop: not opening \"%s\": only web links are opened", url.c_str());
    return false;
  }
  return SDL_OpenURL(target.c_str()) == 0;
}

bw::KeyCode keyCodeOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return bw::KeyCode::Back;
    case SDLK_BACKSPACE:
      return bw::KeyCode::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return bw::KeyCode::Enter;
    case SDLK_SPACE:
      return bw::KeyCode::Space;
    default:
      return bw::KeyCode::None;
  }
}

}  // namespace

DesktopRunner::DesktopRunner(Options options) : options_(std::move(options)) {}

DesktopRunner::~DesktopRunner() {
  touches_.clear();
  overlayTouches_.clear();
  if (started_) {
    bw::Director::instance().shutdown();
    app_.reset();
  }
  if (started_ || sdlVideo_) SDL_Quit();
}

bool DesktopRunner::start(std::ostream& err) {
  if (started_) return true;
  // The writable folder first: the settings store and every download live there.
  // One that cannot be written is said once, here; the game then plays with its settings in
  // memory rather than failing each write.
  auto& files = bw::Files::instance();
  std::string problem;
  files.setWritablePath(
      options_.dataDir.empty() ? bw::Files::defaultWritableFolder() : options_.dataDir, &problem);
  const bool writable = problem.empty() && canWriteIn(files.writablePath(), problem);
  if (!writable) {
    err << "brindlewood: warning: the data folder \"" << files.writablePath()
        << "\" cannot be written (" << problem
        << "); settings, downloads and photos will not be kept\n";
  }
  if (writable) files.removeLeftovers();
  bw::Settings::instance().open(files.writablePath() + "settings.json", writable);
  bw::seedRandom(options_.seed ? *options_.seed : std::random_device{}());

  auto& config = bw::Config::instance();
  config.set("promoUrl", options_.promoUrl);
  config.set("ads", options_.ads);
  config.set("headless", options_.headless ? "1" : "0");
  config.set("bannerHeight", "90");
  config.set("fit", options_.fit);

  bw::View::setHeadless(options_.headless);
  if (options_.width > 0 && options_.height > 0) {
    bw::View::setDefaultFrameSize(options_.width, options_.height);
  }
  if (!options_.headless) {
    // Touch screens give finger events; SDL's copies of them as mouse events would be doubles.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // On a phone: landscape only, and the back key comes to the game instead of closing the app.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      err << "brindlewood: cannot open the display: " << SDL_GetError()
          << " (--headless runs without one)\n";
      return false;
    }
    sdlVideo_ = true;
    // Without a display SDL quietly falls back to a driver whose windows nobody sees; a player
    // is better told. (Asked for by name, as the tests do, such a driver is fine.)
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
      err << "brindlewood: no display found (--headless runs without one)\n";
      return false;
    }
    bw::System::instance().setUrlOpener(openUrlOnDesktop);
    frameTimes_ = FrameTimeLog::fromEnvironment();
  }
  started_ = true;
  bw::AudioEngine::instance().useDevice(!options_.headless);
  bw::System::instance().setExiter([this](int status) {
    exitStatus_ = status;
    quit_ = true;
    bw::Director::instance().end();
  });

  app_ = std::make_unique<AppDelegate>();
  app_->initGLContextAttrs();
  if (!app_->applicationDidFinishLaunching()) {
    err << "brindlewood: the game did not start\n";
    return false;
  }
  bw::View* view = bw::Director::instance().getView();
  if (!view) {
    err << "brindlewood: the game made no view to draw in\n";
    return false;
  }
  if (!options_.headless && view->isOffscreen()) {
    err << "brindlewood: cannot open a window (see the log above; --headless runs without one)\n";
    return false;
  }
  if (!options_.headless) setWindowIcon(*view);
  view->setOverlayDrawer([this](bw::Renderer& renderer) {
    if (overlayDrawer) overlayDrawer(renderer);
  });
  nextFrame_ = std::chrono::steady_clock::now();
  return true;
}

bool DesktopRunner::shouldStop() const { return quit_ || bw::Director::instance().hasEnded(); }

int DesktopRunner::run(FrameDriver* driver) {
  while (!shouldStop()) {
    if (driver && !driver->beforeFrame(*this)) break;
    if (shouldStop()) break;
    advanceFrame();
    if (options_.frames > 0 && framesRun_ >= static_cast<uint64_t>(options_.frames)) break;
  }
  return exitStatus_;
}

void DesktopRunner::advanceFrame() {
  auto& director = bw::Director::instance();
  if (options_.headless) {
    // Flat out, except while the network is busy: then a frame takes its interval of wall time,
    // so game time never outruns the answers a phone would have had by then.
    if (bw::TransferWorker::transfersInFlight() > 0) {
      pace();
    } else {
      nextFrame_ = std::chrono::steady_clock::now();
    }
    director.mainLoop(director.getAnimationInterval());
    ++framesRun_;
    return;
  }
  if (frameTimes_) frameTimes_->frameStarts();
  pollEvents();
  if (quit_) return;
  director.mainLoop(director.getAnimationInterval());
  // A minimised window is not drawn; the director stands still meanwhile.
  if (!inBackground_) director.drawScene();
  if (frameTimes_) frameTimes_->frameShown(director.getGameTime());
  ++framesRun_;
  pace();
}

void DesktopRunner::pace() {
  const auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(bw::Director::instance().getAnimationInterval()));
  nextFrame_ += interval;
  const auto now = std::chrono::steady_clock::now();
  // Far behind (a stall, a debugger): start afresh rather than rush through the missed frames.
  if (nextFrame_ + 2 * interval < now) {
    nextFrame_ = now;
    return;
  }
  std::this_thread::sleep_until(nextFrame_);
}

void DesktopRunner::pollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
}

bw::Vec2 DesktopRunner::windowToView(float x, float y) const {
  bw::View* view = bw::Director::instance().getView();
  auto* window = view ? static_cast<SDL_Window*>(view->windowHandle()) : nullptr;
  if (!window) return {x, y};
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  const bw::Size frame = view->getFrameSize();
  if (width <= 0 || height <= 0) return {x, y};
  return {x * frame.width / static_cast<float>(width),
          y * frame.height / static_cast<float>(height)};
}

int DesktopRunner::fingerId(int64_t sdlFinger, bool forget) {
  auto it = fingers_.find(sdlFinger);
  if (it == fingers_.end()) {
    if (forget) return -1;
    it = fingers_.emplace(sdlFinger, nextFinger_++).first;
  }
  const int id = it->second;
  if (forget) fingers_.erase(it);
  return id;
}

void DesktopRunner::handleEvent(const SDL_Event& event) {
  bw::View* view = bw::Director::instance().getView();
  const bw::Size frame = view ? view->getFrameSize() : bw::Size(960, 640);
  switch (event.type) {
    case SDL_QUIT:
      // The director ends too, so that a script driving the window stops with it.
      quit_ = true;
      bw::Director::instance().end();
      break;
    // A phone's app going to the background and coming back.
    case SDL_APP_WILLENTERBACKGROUND:
      enterBackground(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      enterForeground();
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          enterBackground(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          enterForeground();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          followWindowSize();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      touchInView(
          bw::TouchPhase::Began, kMouseFinger,
          windowToView(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      touchInView(
          bw::TouchPhase::Moved, kMouseFinger,
          windowToView(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
          !mouseDown_) {
        break;
      }
      mouseDown_ = false;
      touchInView(
          bw::TouchPhase::Ended, kMouseFinger,
          windowToView(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window.
      const bw::Vec2 point{event.tfinger.x * frame.width, event.tfinger.y * frame.height};
      if (event.type == SDL_FINGERDOWN) {
        touchInView(bw::TouchPhase::Began, fingerId(event.tfinger.fingerId, false), point);
      } else if (event.type == SDL_FINGERMOTION) {
        const int id = fingerId(event.tfinger.fingerId, false);
        touchInView(bw::TouchPhase::Moved, id, point);
      } else if (const int id = fingerId(event.tfinger.fingerId, true); id >= 0) {
        touchInView(bw::TouchPhase::Ended, id, point);
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) break;
      const bw::KeyCode code = keyCodeOf(event.key.keysym.sym);
      if (code == bw::KeyCode::None) break;
      bw::Director::instance().getEventDispatcher().dispatchKey(code, event.type == SDL_KEYDOWN);
      break;
    }
    default:
      break;
  }
}

void DesktopRunner::injectTouch(bw::TouchPhase phase, int id, bw::Vec2 designPoint) {
  touchInView(phase, id, bw::Director::instance().convertToUI(designPoint));
}

void DesktopRunner::injectKey(bw::KeyCode code) {
  auto& dispatcher = bw::Director::instance().getEventDispatcher();
  dispatcher.dispatchKey(code, true);
  dispatcher.dispatchKey(code, false);
}

void DesktopRunner::touchInView(bw::TouchPhase phase, int id, bw::Vec2 viewPoint) {
  auto& director = bw::Director::instance();
  // Where the finger is in the game, as the view lays the game out at this moment.
  const bw::Vec2 designPoint = director.convertToGL(viewPoint);
  if (phase == bw::TouchPhase::Began) {
    // A finger that comes down again without having been lifted: its old touch is cancelled.
    if (touches_.count(id) || overlayTouches_.count(id)) {
      touchInView(bw::TouchPhase::Cancelled, id, viewPoint);
    }
    if (overlayTap && overlayTap(designPoint)) {
      overlayTouches_.insert(id);
      return;
    }
    bw::RefPtr<bw::Touch> touch(bw::Touch::create(id, viewPoint, designPoint));
    touches_[id] = touch;
    director.getEventDispatcher().dispatchTouch(phase, touch.get());
    return;
  }
  const bool lifted = phase != bw::TouchPhase::Moved;
  if (overlayTouches_.count(id)) {
    if (lifted) overlayTouches_.erase(id);
    return;
  }
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  // Held here: a listener may end the scene, and with it much else, during the dispatch.
  bw::RefPtr<bw::Touch> touch = it->second;
  if (lifted) touches_.erase(it);
  touch->moveTo(viewPoint, designPoint);
  director.getEventDispatcher().dispatchTouch(phase, touch.get());
}

void DesktopRunner::enterBackground(bool pauseSound) {
  if (inBackground_ || !app_) return;
  inBackground_ = true;
  // A phone's system pauses the sound of an app it sends away; a minimised window's must be
  // paused here.
  soundPaused_ = pauseSound;
  if (soundPaused_) bw::AudioEngine::instance().pauseOutput(true);
  // As on the phone: fingers on the screen are cancelled when the app leaves it.
  std::vector<std::pair<int, bw::Vec2>> down;
  for (const auto& [id, touch] : touches_) down.emplace_back(id, touch->getLocationInView());
  for (const auto& [id, point] : down) touchInView(bw::TouchPhase::Cancelled, id, point);
  overlayTouches_.clear();
  mouseDown_ = false;
  app_->applicationDidEnterBackground();
}

void DesktopRunner::enterForeground() {
  if (!inBackground_ || !app_) return;
  inBackground_ = false;
  if (soundPaused_) bw::AudioEngine::instance().pauseOutput(false);
  soundPaused_ = false;
  app_->applicationWillEnterForeground();
  nextFrame_ = std::chrono::steady_clock::now();
}

void DesktopRunner::followWindowSize() {
  bw::View* view = bw::Director::instance().getView();
  auto* window = view ? static_cast<SDL_Window*>(view->windowHandle()) : nullptr;
  if (!window) return;
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(window, &width, &height);
  if (width > 0 && height > 0) {
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
  }
}
