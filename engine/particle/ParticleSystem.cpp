/*
 * Loads a particle effect from a property list, simulates it and draws it as textured quads.
 * init() reads and checks the file, finds the picture and allocates fixed buffers for the most
 * particles allowed; after that update() emits, ages and moves particles, and draw() turns the
 * living ones into triangles. Living particles fill the first count_ slots of particles_, and
 * emission, removal and drawing all depend on that. Free particles are stored in world points and
 * relative ones in the node's own space, so emission and drawing must agree on the position type.
 */
#include "particle/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "base/Files.h"
#include "base/Log.h"
#include "base/Random.h"
#include "particle/PlistReader.h"
#include "render/Texture.h"
#include "render/TextureCache.h"

namespace bw {

namespace {

// Beyond this a file is surely wrong, and its buffers would be large.
constexpr int kMaxParticlesLimit = 10000;
constexpr float kPi = 3.14159265358979f;
constexpr int kDotSize = 32;

// A uniform draw in [-1, 1] from the game's generator.
float randomMinus1To1() { return static_cast<float>(randomInt() % 20001) / 10000.0f - 1.0f; }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Clamps before scaling and rounds to nearest: 0.5 with scale 255 gives 128, and with scale 128
// gives 64. draw() passes the node's opacity as the scale for alpha.
uint8_t toByte(float unit, uint8_t scale) {
  return static_cast<uint8_t>(std::lround(clamp01(unit) * static_cast<float>(scale)));
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  return createAutoreleased<ParticleSystem>(plistFile);
}

bool ParticleSystem::init(const std::string& plistFile) {
  if (!Node::init()) return false;
  file_ = plistFile;
  std::string reason;
  const std::string path = Files::instance().fullPathFor(plistFile);
  std::optional<PlistValue> root;
  if (path.empty()) {
    reason = "file not found";
  } else {
    root = PlistReader::readFile(path, reason);
  }
  // Either stage fills in the reason, so one log line covers a missing file, a parse error and a
  // bad key.
  if (!root || !readProperties(*root, reason)) {
    log("particle file '%s' not loaded: %s", plistFile.c_str(), reason.c_str());
    return false;
  }

  // The picture: beside the particle file first, then through the search paths.
  if (!textureFileName_.empty()) {
    // For "fx/smoke.plist" naming "dot.png", the first place tried is "fx/dot.png". A picture that
    // is not found does not fail the load.
    const std::filesystem::path beside =
        std::filesystem::path(path).parent_path() / textureFileName_;
    texturePath_ = TextureCache::findPicture(beside.string());
    if (texturePath_.empty()) texturePath_ = TextureCache::findPicture(textureFileName_);
    if (texturePath_.empty())
      log("particle file '%s': picture '%s' not found, drawing soft dots", plistFile.c_str(),
          textureFileName_.c_str());
  }

  // Sized once: emitParticle and draw() index into these buffers without growing them, so count_
  // must not pass maxParticles_. Six vertices a particle make two triangles, so 200 particles need
  // 1200.
  particles_.assign(static_cast<size_t>(maxParticles_), Particle{});
  vertices_.assign(static_cast<size_t>(maxParticles_) * 6, Vertex{});
  scheduleUpdate();
  return true;
}

// Goes through the keys in the file rather than the expected ones, so unknown keys are noticed,
// then checks that the required ones were there. Fields are written as they are read, so after a
// false answer the object may be half filled and must not be used.
bool ParticleSystem::readProperties(const PlistValue& root, std::string& reason) {
  if (root.type() != PlistValue::Type::Dict) {
    reason = "the root value is not a dict";
    return false;
  }
  // One numeric key: where its value goes, the least value accepted, and whether the file must
  // have it.
  struct RealKey {
    const char* name;
    float* target;
    float min;
    bool required;
  };
  // No finite number lies below this, so such keys pass the range check with any sign. The
  // duration needs that: a negative one means the system does not stop by itself.
  constexpr float kAny = -std::numeric_limits<float>::infinity();
  const RealKey reals[] = {
      {"duration", &duration_, kAny, true},
      {"emissionRate", &emissionRate_, 0, false},
      {"life", &life_, 0, true},
      {"lifeVariance", &lifeVariance_, 0, false},
      {"speed", &speed_, kAny, false},
      {"speedVariance", &speedVariance_, 0, false},
      {"angle", &angle_, kAny, false},
      {"angleVariance", &angleVariance_, 0, false},
      {"gravityX", &gravity_.x, kAny, false},
      {"gravityY", &gravity_.y, kAny, false},
      {"positionVarianceX", &positionVariance_.x, 0, false},
      {"positionVarianceY", &positionVariance_.y, 0, false},
      {"startSize", &startSize_, 0, false},
      {"startSizeVariance", &startSizeVariance_, 0, false},
      {"endSize", &endSize_, -1, false},
      {"endSizeVariance", &endSizeVariance_, 0, false},
      {"startSpin", &startSpin_, kAny, false},
      {"startSpinVariance", &startSpinVariance_, 0, false},
      {"endSpin", &endSpin_, kAny, false},
      {"endSpinVariance", &endSpinVariance_, 0, false},
      {"startColorRed", &startColor_.r, 0, false},
      {"startColorGreen", &startColor_.g, 0, false},
      {"startColorBlue", &startColor_.b, 0, false},
      {"startColorAlpha", &startColor_.a, 0, false},
      {"startColorVarianceRed", &startColorVariance_.r, 0, false},
      {"startColorVarianceGreen", &startColorVariance_.g, 0, false},
      {"startColorVarianceBlue", &startColorVariance_.b, 0, false},
      {"startColorVarianceAlpha", &startColorVariance_.a, 0, false},
      {"endColorRed", &endColor_.r, 0, false},
      {"endColorGreen", &endColor_.g, 0, false},
      {"endColorBlue", &endColor_.b, 0, false},
      {"endColorAlpha", &endColor_.a, 0, false},
      {"endColorVarianceRed", &endColorVariance_.r, 0, false},
      {"endColorVarianceGreen", &endColorVariance_.g, 0, false},
      {"endColorVarianceBlue", &endColorVariance_.b, 0, false},
      {"endColorVarianceAlpha", &endColorVariance_.a, 0, false},
  };
  // Colours default to opaque white, sizes to a visible 16 points.
  startSize_ = 16;
  // A negative end size means each particle keeps its start size. Set before the loop, so a value
  // in the file replaces it.
  endSize_ = -1;

  for (const auto& entry : root.entries()) {
    // Named references, not a structured binding: the lambda below captures them.
    const auto& key = entry.first;
    const auto& value = entry.second;
    // Fills in the reason and answers false, so a caller can return its result directly.
    const auto wrongType = [&](const char* wanted) {
      reason =
          "key '" + key + "' must be " + wanted + ", not " + PlistValue::typeName(value.type());
      return false;
    };
    if (key == "maxParticles") {
      if (value.type() != PlistValue::Type::Integer) return wrongType("an integer");
      // Since 0 is refused here, a maxParticles_ of 0 after the loop can stand for a missing key.
      if (value.asInteger() < 1 || value.asInteger() > kMaxParticlesLimit) {
        reason = "maxParticles must be 1.." + std::to_string(kMaxParticlesLimit);
        return false;
      }
      maxParticles_ = static_cast<int>(value.asInteger());
      continue;
    }
    if (key == "textureFileName") {
      if (value.type() != PlistValue::Type::String) return wrongType("a string");
      textureFileName_ = value.asString();
      continue;
    }
    if (key == "blendAdditive") {
      if (value.type() != PlistValue::Type::Boolean) return wrongType("true or false");
      additive_ = value.asBoolean();
      continue;
    }
    if (key == "positionType") {
      if (value.type() != PlistValue::Type::String) return wrongType("a string");
      if (value.asString() == "free") {
        positionType_ = PositionType::Free;
      } else if (value.asString() == "relative") {
        positionType_ = PositionType::Relative;
      } else {
        reason = "positionType must be \"free\" or \"relative\", not \"" + value.asString() + "\"";
        return false;
      }
      continue;
    }
    const RealKey* real = nullptr;
    for (const auto& candidate : reals)
      if (key == candidate.name) real = &candidate;
    // A misspelt key would silently fall back to a default: better to say so.
    if (!real) {
      reason = "unknown key '" + key + "'";
      return false;
    }
    if (!value.isNumber()) return wrongType("a number");
    const double v = value.asReal();
    // Colour channels and their variances are fractions, so they also have an upper limit: 1 is
    // accepted, 255 is out of range.
    const bool isColor = key.find("Color") != std::string::npos;
    if (v < real->min || (isColor && v > 1)) {
      reason = "key '" + key + "' out of range";
      return false;
    }
    *real->target = static_cast<float>(v);
  }

  if (maxParticles_ == 0) {
    reason = "missing key 'maxParticles'";
    return false;
  }
  for (const auto& real : reals) {
    if (real.required && !root.find(real.name)) {
      reason = std::string("missing key '") + real.name + "'";
      return false;
    }
  }
  // The table lets 0 through as its minimum; it is refused here, which also protects the division
  // below.
  if (life_ <= 0) {
    reason = "life must be above 0";
    return false;
  }
  // The default rate fills the system just as the first particles die: 100 particles living 2
  // seconds give 50 a second. A rate of 0 written in the file is kept and emits nothing.
  if (!root.find("emissionRate")) emissionRate_ = static_cast<float>(maxParticles_) / life_;
  return true;
}

// Ends emission only; particles already alive go on moving in update() until their time runs out.
void ParticleSystem::stopSystem() {
  active_ = false;
  emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  // Drops the living particles at once. Their slots keep old data until emitParticle overwrites
  // them.
  count_ = 0;
}

// Fills the slot just past the living ones. The caller must have checked that count_ is below
// maxParticles_. Each field that update() and draw() read is set here, because the slot may hold a
// dead particle.
void ParticleSystem::emitParticle(const Vec2& origin) {
  Particle& p = particles_[static_cast<size_t>(count_++)];
  // Always the same number of draws a particle, so the sequence does not depend on the values.
  p.timeLeft = std::max(0.001f, life_ + lifeVariance_ * randomMinus1To1());
  p.position.x = origin.x + positionVariance_.x * randomMinus1To1();
  p.position.y = origin.y + positionVariance_.y * randomMinus1To1();
  // Degrees to radians, with the variance applied in degrees: 90 plus or minus 10 gives a
  // direction between 80 and 100.
  const float angle = (angle_ + angleVariance_ * randomMinus1To1()) * kPi / 180.0f;
  const float speed = speed_ + speedVariance_ * randomMinus1To1();
  p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;

  // Changes are stored per second and spread over this particle's own life: red going from 1 to 0
  // in 2 seconds changes by -0.5 a second. The lower bound on timeLeft keeps this at 1000 or less.
  const float inverseLife = 1.0f / p.timeLeft;
  const auto pick = [](float base, float variance) {
    return clamp01(base + variance * randomMinus1To1());
  };
  Color4F start, end;
  // The draws follow the order of these lines, so swapping two would give the channels different
  // random values from the same seed.
  start.r = pick(startColor_.r, startColorVariance_.r);
  start.g = pick(startColor_.g, startColorVariance_.g);
  start.b = pick(startColor_.b, startColorVariance_.b);
  start.a = pick(startColor_.a, startColorVariance_.a);
  end.r = pick(endColor_.r, endColorVariance_.r);
  end.g = pick(endColor_.g, endColorVariance_.g);
  end.b = pick(endColor_.b, endColorVariance_.b);
  end.a = pick(endColor_.a, endColorVariance_.a);
  p.color = start;
  p.deltaColor = {(end.r - start.r) * inverseLife, (end.g - start.g) * inverseLife,
                  (end.b - start.b) * inverseLife, (end.a - start.a) * inverseLife};

  const float startSize = std::max(0.0f, startSize_ + startSizeVariance_ * randomMinus1To1());
  // Drawn even when the end size is not used, to keep the number of draws the same.
  const float endDraw = randomMinus1To1();
  const float endSize =
      endSize_ < 0 ? startSize : std::max(0.0f, endSize_ + endSizeVariance_ * endDraw);
  p.size = startSize;
  p.deltaSize = (endSize - startSize) * inverseLife;

  const float startSpin = startSpin_ + startSpinVariance_ * randomMinus1To1();
  const float endSpin = endSpin_ + endSpinVariance_ * randomMinus1To1();
  p.rotation = startSpin;
  p.deltaRotation = (endSpin - startSpin) * inverseLife;
}

// Emits first, then checks the duration, then steps the living particles, so a new particle is
// already aged and moved by the full dt in the frame that made it.
void ParticleSystem::update(float dt) {
  if (active_ && emissionRate_ > 0) {
    const double interval = 1.0 / emissionRate_;
    emitCounter_ += dt;
    if (count_ < maxParticles_ && emitCounter_ >= interval) {
      // Free particles start where the emitter is in the world; relative ones at its origin.
      const Vec2 origin = positionType_ == PositionType::Free
                              ? getNodeToWorldTransform().apply(Vec2(0, 0))
                              : Vec2(0, 0);
      // Several may be due in one frame: at 50 a second the interval is 0.02, so a frame of 0.05
      // emits two and carries 0.01 over.
      while (count_ < maxParticles_ && emitCounter_ >= interval) {
        emitParticle(origin);
        emitCounter_ -= interval;
      }
    }
    // A full system does not save up particles for a burst later.
    if (count_ >= maxParticles_) emitCounter_ = std::min(emitCounter_, interval);
  }
  if (active_) {
    elapsed_ += dt;
    // A duration of 0 stops the system after its first update, whose emission has already taken
    // place.
    if (duration_ >= 0 && elapsed_ >= duration_) stopSystem();
  }

  int i = 0;
  while (i < count_) {
    Particle& p = particles_[static_cast<size_t>(i)];
    p.timeLeft -= dt;
    if (p.timeLeft <= 0) {
      // The last living particle fills the gap and i stays put, so the moved one still gets its
      // step this frame. With 5 alive and slot 1 expiring, slot 4 moves to slot 1 and 4 remain.
      // Drawing order is therefore not kept.
      p = particles_[static_cast<size_t>(--count_)];
      continue;
    }
    // Velocity changes before position, so gravity already affects this frame's movement.
    p.velocity = p.velocity + gravity_ * dt;
    p.position = p.position + p.velocity * dt;
    // Rounding may carry a channel slightly outside 0 to 1; toByte clamps it when drawing.
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    ++i;
  }
}

// Gets the texture on the first draw that has particles, because the fallback needs a renderer.
// The tried flag is set before the attempt, so a failure is not repeated each frame.
Texture* ParticleSystem::pictureFor(Renderer& renderer) {
  if (textureTried_) return texture_.get();
  textureTried_ = true;
  if (!texturePath_.empty()) texture_.reset(TextureCache::instance().addImage(texturePath_));
  if (!texture_) {
    // A soft round dot, bright in the middle and fading to the rim.
    std::vector<uint8_t> pixels(static_cast<size_t>(kDotSize) * kDotSize * 4);
    // The centre is 15.5, between the two middle pixels, which makes the dot symmetrical.
    const float centre = (kDotSize - 1) / 2.0f;
    for (int y = 0; y < kDotSize; ++y) {
      for (int x = 0; x < kDotSize; ++x) {
        // Distance as a fraction of the radius: a corner pixel gives about 1.37 and ends up fully
        // clear, while the four middle ones give about 0.04.
        const float d = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre) /
                        (kDotSize / 2.0f);
        const float alpha = clamp01(1.0f - d);
        uint8_t* px = &pixels[(static_cast<size_t>(y) * kDotSize + x) * 4];
        // The colour stays white up to the rim and only alpha fades, so the particle's own colour
        // shows unchanged.
        px[0] = px[1] = px[2] = 255;
        // Squaring makes the fade softer: halfway to the rim alpha is 0.25, stored as 64.
        px[3] = static_cast<uint8_t>(std::lround(alpha * alpha * 255.0f));
      }
    }
    texture_.reset(
        renderer.createTextureFromPixels(kDotSize, kDotSize, pixels.data(), "particle soft dot"));
  }
  return texture_.get();
}

void ParticleSystem::draw(Renderer& renderer, const DrawState& state) {
  if (count_ == 0) return;
  Texture* texture = pictureFor(renderer);
  // A particle's size is its width, and the height follows the picture: 64 by 32 gives 0.5, so
  // size 20 is drawn 20 by 10. A missing texture or zero width falls back to a square.
  const float aspect = texture && texture->getWidth() > 0
                           ? static_cast<float>(texture->getHeight()) / texture->getWidth()
                           : 1.0f;

  // Free particles are kept in world points; carry them into this node's space first.
  const bool isFree = positionType_ == PositionType::Free;
  // Going from world to node and back through state.world leaves free particles where they were
  // emitted when the node moves.
  const AffineTransform toScreen = isFree ? state.world * getWorldToNodeTransform() : state.world;
  const AffineTransform nodeToWorld = getNodeToWorldTransform();
  // That round trip also cancels the node's scale, so free particles get it back through their
  // size. Relative ones already have it in state.world and would be scaled twice.
  const float scaleX = isFree ? std::hypot(nodeToWorld.a, nodeToWorld.b) : 1.0f;
  const float scaleY = isFree ? std::hypot(nodeToWorld.c, nodeToWorld.d) : 1.0f;

  const float tintR = state.color.r / 255.0f, tintG = state.color.g / 255.0f,
              tintB = state.color.b / 255.0f;
  Vertex* v = vertices_.data();
  for (int i = 0; i < count_; ++i) {
    const Particle& p = particles_[static_cast<size_t>(i)];
    const Color4B color{toByte(p.color.r * tintR, 255), toByte(p.color.g * tintG, 255),
                        toByte(p.color.b * tintB, 255), toByte(p.color.a, state.opacity)};
    const float hw = p.size * 0.5f * scaleX, hh = p.size * 0.5f * aspect * scaleY;
    // Spin turns clockwise, as node rotation does.
    const float r = -p.rotation * kPi / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    // Turns an offset around the particle's centre, then maps it to the target space. A rotation
    // of 90 sends the top offset (0, h) to (h, 0), on the right.
    const auto corner = [&](float x, float y) {
      return toScreen.apply(Vec2(p.position.x + x * cs - y * sn, p.position.y + x * sn + y * cs));
    };
    // Picture coordinates start at the top left and grow downwards while y grows upwards, so the
    // upper corners take 0 as their second coordinate.
    const Vertex topLeft{corner(-hw, hh), color, Vec2(0, 0)};
    const Vertex topRight{corner(hw, hh), color, Vec2(1, 0)};
    const Vertex bottomLeft{corner(-hw, -hh), color, Vec2(0, 1)};
    const Vertex bottomRight{corner(hw, -hh), color, Vec2(1, 1)};
    // Two triangles share the diagonal from top left to bottom right, so those two corners appear
    // twice.
    v[0] = topLeft;
    v[1] = bottomLeft;
    v[2] = bottomRight;
    v[3] = topLeft;
    v[4] = bottomRight;
    v[5] = topRight;
    v += 6;
  }
  // Only the vertices written this frame are passed on; the rest of the buffer may hold old ones.
  // One call draws the whole system with a single texture and blend mode.
  renderer.drawTriangles(texture, vertices_.data(), count_ * 6,
                         additive_ ? BlendMode::Additive : BlendMode::Alpha);
}

}  // namespace bw
