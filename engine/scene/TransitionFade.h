#pragma once

#include "scene/DrawList.h"
#include "scene/Scene.h"

namespace bw {

// Fade through a colour: the old scene fades out during the first half, the new one fades in
// during the second. The new scene's onEnter runs at the start and its
// onEnterTransitionDidFinish at the end; the director lets no input through meanwhile.
class TransitionFade : public Scene {
 public:
  static TransitionFade* create(float duration, Scene* incoming, const Color3B& color = {0, 0, 0});
  bool initWithDuration(float duration, Scene* incoming, const Color3B& color);
  ~TransitionFade() override;

  Scene* getInScene() const { return in_; }
  // The scene that was running when the fade started (null before it starts).
  Scene* getOutScene() const { return out_; }
  bool isFinished() const { return finished_; }
  // Past the half: the incoming scene is the one drawn.
  bool showsIncoming() const { return swapped_; }
  float getDuration() const { return duration_; }

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const DrawState& state) override;
  const char* kind() const override { return "transition"; }

 private:
  friend class Director;
  void setOutScene(Scene* outgoing);
  void finish();

  Scene* in_ = nullptr;
  Scene* out_ = nullptr;
  float duration_ = 0.5f;
  double elapsed_ = 0;
  Color3B color_;
  bool swapped_ = false;
  bool finished_ = false;
  DrawList drawList_;
};

}  // namespace bw
