#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "input/Touch.h"
#include "platform/desktop/FrameTimeLog.h"
#include "platform/desktop/Options.h"

union SDL_Event;

namespace bw {
class Application;
class Renderer;
}  // namespace bw

class DesktopRunner;

// Drives a run from outside (the automation driver): asked before every frame of run().
class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  // False ends the run.
  virtual bool beforeFrame(DesktopRunner& runner) = 0;
};

// The game on the desktop, in a window or headless. start() sets the process up the way the phone
// would (files, settings, configuration, random seed, display and sound) and launches the game;
// run() or advanceFrame() then turn the frame loop.
//
// A window frame: SDL events become touches and keys, one director frame of the frame interval,
// the scene drawn and shown, paced to the interval in real time. A headless frame: exactly one
// frame interval of game time, nothing drawn (pictures are drawn when asked for); at once, except
// while an HTTP request or download is in flight, when frames follow the wall clock.
class DesktopRunner {
 public:
  explicit DesktopRunner(Options options);
  // Ends the game, the view and SDL in order.
  ~DesktopRunner();
  DesktopRunner(const DesktopRunner&) = delete;
  DesktopRunner& operator=(const DesktopRunner&) = delete;

  // False, with the reason on `err`, when the game cannot start.
  bool start(std::ostream& err);
  // Frames until the game ends, the window closes, the driver says stop or --frames have run.
  // Answers the exit status.
  int run(FrameDriver* driver = nullptr);

  // One frame (see above). For drivers that keep their own loop.
  void advanceFrame();
  // Input as a player gives it, in design points. A touch lives from Began to Ended or
  // Cancelled; a move or lift of a touch that is not down is ignored.
  void injectTouch(bw::TouchPhase phase, int id, bw::Vec2 designPoint);
  // A press and its release.
  void injectKey(bw::KeyCode code);

  bool isHeadless() const { return options_.headless; }
  const Options& options() const { return options_; }
  // The window was closed, the game asked to end, or the director has ended.
  bool shouldStop() const;
  int exitStatus() const { return exitStatus_; }
  uint64_t framesRun() const { return framesRun_; }

  // Drawn over every frame after the scene, before it is shown or captured (the desktop
  // stand-in for what the phone's Java side shows over the game).
  std::function<void(bw::Renderer&)> overlayDrawer;
  // Sees every touch-down first, in design points; true keeps the touch (down, moves and lift)
  // from the game.
  std::function<bool(bw::Vec2 designPoint)> overlayTap;

 private:
  void pollEvents();
  void handleEvent(const SDL_Event& event);
  void touchInView(bw::TouchPhase phase, int id, bw::Vec2 viewPoint);
  // SDL's window coordinates to the view's pixels.
  bw::Vec2 windowToView(float x, float y) const;
  int fingerId(int64_t sdlFinger, bool forget);
  // pauseSound: the sound is paused here too (a window; a phone's system does it itself).
  void enterBackground(bool pauseSound);
  void enterForeground();
  void followWindowSize();
  void pace();

  Options options_;
  std::unique_ptr<bw::Application> app_;
  bool sdlVideo_ = false;
  bool started_ = false;
  bool quit_ = false;
  int exitStatus_ = 0;
  bool inBackground_ = false;
  bool soundPaused_ = false;
  uint64_t framesRun_ = 0;
  std::map<int, bw::RefPtr<bw::Touch>> touches_;
  std::set<int> overlayTouches_;    // fingers the overlay kept
  std::map<int64_t, int> fingers_;  // SDL finger ids to ours; 0 is the mouse
  int nextFinger_ = 1;
  bool mouseDown_ = false;
  std::chrono::steady_clock::time_point nextFrame_;
  std::unique_ptr<FrameTimeLog> frameTimes_;  // window runs, when asked for
};
