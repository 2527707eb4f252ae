#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"
#include "render/Renderer.h"
#include "scene/Node.h"

namespace bw {

class PlistValue;
class Texture;

// A particle emitter read from a particle file (docs/particle-files.md). It starts emitting when
// made, emits `emissionRate` particles a second for `duration` seconds (or for ever), and each
// particle lives its life under gravity, its size, spin and colour moving from start to end.
// Runs on the scheduler every frame while the node is running; random draws come from the game's
// seeded generator, so a fixed seed gives the same particles every run.
class ParticleSystem : public Node {
 public:
  // Where live particles are: left behind in the world where they were emitted, or carried along
  // with the emitter.
  enum class PositionType { Free, Relative };
  static constexpr float kDurationInfinity = -1;

  // Null, and a log line naming the file and the reason, when it is missing or malformed.
  static ParticleSystem* create(const std::string& plistFile);
  using Node::init;
  bool init(const std::string& plistFile);

  // No new particles; the live ones finish their lives.
  void stopSystem();
  // Starts again from time 0: live particles are dropped and emission begins anew.
  void resetSystem();
  bool isActive() const { return active_; }
  int getParticleCount() const { return count_; }

  // Seconds of emission after a start; kDurationInfinity (any negative) for endless.
  void setDuration(float seconds) { duration_ = seconds; }
  float getDuration() const { return duration_; }
  void setPositionType(PositionType type) { positionType_ = type; }
  PositionType getPositionType() const { return positionType_; }

  int getMaxParticles() const { return maxParticles_; }
  float getEmissionRate() const { return emissionRate_; }
  float getLife() const { return life_; }
  bool isBlendAdditive() const { return additive_; }
  const std::string& getTextureFileName() const { return textureFileName_; }
  const std::string& getFile() const { return file_; }

  void update(float dt) override;
  void draw(Renderer& renderer, const DrawState& state) override;
  const char* kind() const override { return "particle"; }

 private:
  struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
  };
  struct Particle {
    Vec2 position;  // world points (free) or emitter space (relative)
    Vec2 velocity;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeLeft = 0;
  };

  // Reads the properties; false with `reason` set on a wrong key, type or range.
  bool readProperties(const PlistValue& root, std::string& reason);
  void emitParticle(const Vec2& origin);
  Texture* pictureFor(Renderer& renderer);

  std::string file_;
  // Properties from the file.
  int maxParticles_ = 0;
  float emissionRate_ = 0;
  float duration_ = kDurationInfinity;
  float life_ = 1, lifeVariance_ = 0;
  float speed_ = 0, speedVariance_ = 0;
  float angle_ = 0, angleVariance_ = 0;
  Vec2 gravity_;
  Vec2 positionVariance_;
  float startSize_ = 0, startSizeVariance_ = 0, endSize_ = -1, endSizeVariance_ = 0;
  float startSpin_ = 0, startSpinVariance_ = 0, endSpin_ = 0, endSpinVariance_ = 0;
  Color4F startColor_, startColorVariance_, endColor_, endColorVariance_;
  std::string textureFileName_;
  std::string texturePath_;  // resolved when the file was read; empty = soft dot
  bool additive_ = false;
  PositionType positionType_ = PositionType::Free;

  // Running state.
  bool active_ = true;
  double elapsed_ = 0;
  double emitCounter_ = 0;
  int count_ = 0;
  std::vector<Particle> particles_;  // maxParticles_ slots, the first count_ alive
  std::vector<Vertex> vertices_;     // six a particle, filled each draw
  RefPtr<Texture> texture_;
  bool textureTried_ = false;
};

}  // namespace bw
