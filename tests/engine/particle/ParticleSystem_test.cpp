/*
 * Loads particle effects from plist files, steps them in fixed frames and checks how many
 * particles live, what is drawn and which files are refused. Many tests write a small file to a
 * temporary directory, create a system from it and call update by hand; one lets a headless
 * director do the stepping. Drawing goes to a renderer that records batches, and a log sink
 * catches the loader's messages. The last tests load the game's own effects, found through the
 * search path misc. The random generator and the search paths are shared by the whole process.
 */
#include "particle/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/Files.h"
#include "base/Log.h"
#include "base/Random.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/HeadlessDirector.h"
#include "support/TestEnv.h"

namespace bw {
namespace {

// At the plain design's 30 particles a second, one such frame gives one new particle, so where a
// test keeps that rate, frames spent emitting can be read as particles born.
constexpr float kFrame = 1.0f / 30.0f;

// Keeps what the systems ask the renderer to draw.
class RecordingRenderer : public Renderer {
 public:
  struct Batch {
    Texture* texture;
    std::vector<Vertex> vertices;
    BlendMode blend;
  };
  Size getPixelSize() const override { return {960, 640}; }
  void beginFrame(const Color4B&) override {}
  void endFrame() override {}
  void drawTexture(Texture*, const Rect&, const Size&, const AffineTransform&, const Color4B&,
                   BlendMode, bool) override {}
  void drawTriangles(Texture* texture, const Vertex* vertices, int count,
                     BlendMode blend) override {
    // Copies the vertices, so a test can read them after draw has returned, whatever becomes of
    // the buffer behind the pointer.
    batches.push_back({texture, std::vector<Vertex>(vertices, vertices + count), blend});
  }
  Texture* createTextureFromFile(const std::string&) override { return nullptr; }
  Texture* createTextureFromPixels(int width, int height, const void*,
                                   const std::string& name) override {
    return Texture::createWithHandle(nullptr, width, height, name);
  }
  bool readPixels(std::string&, int&, int&) override { return false; }

  std::vector<Batch> batches;
};

// Collects log lines while alive.
class LogCapture {
 public:
  // The sink captures this, so the destructor has to take it out again; a line logged later would
  // otherwise be written to a dead object.
  LogCapture() : id_(addLogSink([this](const std::string& line) { lines.push_back(line); })) {}
  ~LogCapture() { removeLogSink(id_); }
  bool contains(const std::string& a, const std::string& b) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(a) != std::string::npos && line.find(b) != std::string::npos;
    });
  }
  std::vector<std::string> lines;

 private:
  // Has to come after lines: members are initialised in declaration order, and the sink may be
  // added only once the vector exists.
  int id_;
};

// A particle file from a few keys over a plain design: one still particle a frame, a life of
// one second, no picture.
std::string writeParticleFile(const std::map<std::string, std::string>& overrides,
                              const std::string& name = "test.plist") {
  std::map<std::string, std::string> keys = {
      {"maxParticles", "<integer>100</integer>"}, {"duration", "<real>-1</real>"},
      {"emissionRate", "<real>30</real>"},        {"life", "<real>1</real>"},
      {"startSize", "<real>10</real>"},
  };
  for (const auto& [key, value] : overrides) {
    // An empty text takes the key out of the file, which is how the missing-key cases are built.
    if (value.empty()) {
      keys.erase(key);
    } else {
      keys[key] = value;
    }
  }
  std::string text = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n";
  for (const auto& [key, value] : keys) text += "  <key>" + key + "</key>" + value + "\n";
  text += "</dict>\n</plist>\n";
  // Made once per process, so files of the same name overwrite one another. A file has to be
  // loaded before the next one of its name is written.
  static const std::string dir = test::makeTempSubdir("particles");
  const std::string path = dir + "/" + name;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before anyone reads it.
  std::ofstream(path) << text;
  return path;
}

RefPtr<ParticleSystem> makeSystem(const std::map<std::string, std::string>& overrides = {}) {
  RefPtr<ParticleSystem> system(ParticleSystem::create(writeParticleFile(overrides)));
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and can't be used
  // in a function that returns one.
  EXPECT_TRUE(system);
  return system;
}

void run(ParticleSystem& system, int frames) {
  for (int i = 0; i < frames; ++i) system.update(kFrame);
}

// With 30 particles a second, half a second gives 15 of them. The last is born at 0.5 s and is
// gone by 2.5 s, which is frame 75 = 1 + 14 + 15 + 45.
TEST(ParticleSystem, EmitsAtItsRateUntilItsDurationEnds) {
  auto system = makeSystem({{"duration", "<real>0.5</real>"}, {"life", "<real>2</real>"}});
  EXPECT_TRUE(system->isActive());
  EXPECT_EQ(system->getParticleCount(), 0);
  run(*system, 1);
  EXPECT_EQ(system->getParticleCount(), 1);
  run(*system, 14);  // half a second
  EXPECT_EQ(system->getParticleCount(), 15);
  EXPECT_FALSE(system->isActive());
  run(*system, 15);
  EXPECT_EQ(system->getParticleCount(), 15) << "no new particles after the duration";
  run(*system, 45);  // the last one was born at 0.5 s and lives 2 s
  EXPECT_EQ(system->getParticleCount(), 0);
}

TEST(ParticleSystem, StopLetsTheLiveParticlesFinishTheirLives) {
  auto system = makeSystem();
  run(*system, 10);
  ASSERT_EQ(system->getParticleCount(), 10);
  system->stopSystem();
  EXPECT_FALSE(system->isActive());
  run(*system, 15);
  EXPECT_EQ(system->getParticleCount(), 10) << "half a life on, all still alive";
  // That makes 32 frames after the stop: the youngest particle has outlived its 30 frames, with
  // two to spare for rounding.
  run(*system, 17);
  EXPECT_EQ(system->getParticleCount(), 0);
}

TEST(ParticleSystem, ResetAfterStopEmitsAgainFromTimeZero) {
  auto system = makeSystem({{"duration", "<real>0.2</real>"}});
  run(*system, 10);
  ASSERT_FALSE(system->isActive());
  const int afterFirstRun = system->getParticleCount();
  // 0.2 s at 30 a second makes 6; after 10 frames none of them has reached its one-second life.
  EXPECT_EQ(afterFirstRun, 6);
  run(*system, 40);
  ASSERT_EQ(system->getParticleCount(), 0);

  system->resetSystem();
  EXPECT_TRUE(system->isActive());
  run(*system, 10);
  EXPECT_EQ(system->getParticleCount(), afterFirstRun) << "a full new run of the same length";
  EXPECT_FALSE(system->isActive());

  // A restart while particles are alive starts afresh.
  system->resetSystem();
  EXPECT_EQ(system->getParticleCount(), 0);
  run(*system, 1);
  EXPECT_EQ(system->getParticleCount(), 1);
}

TEST(ParticleSystem, EndlessDurationKeepsEmitting) {
  auto system = makeSystem({{"duration", "<real>0.3</real>"}});
  system->setDuration(ParticleSystem::kDurationInfinity);
  EXPECT_LT(system->getDuration(), 0);
  run(*system, 300);  // ten seconds
  EXPECT_TRUE(system->isActive());
  // Born one a frame, each living one second: a steady thirty or so.
  EXPECT_GE(system->getParticleCount(), 29);
  EXPECT_LE(system->getParticleCount(), 31);
}

TEST(ParticleSystem, NeverHoldsMoreThanItsMaximum) {
  auto system = makeSystem(
      {{"maxParticles", "<integer>20</integer>"}, {"emissionRate", "<real>3000</real>"}});
  // 3000 a second asks for 100 in this frame, and the cap keeps 20. Two seconds later the first
  // ones have died, so the count holds because new ones took their places.
  run(*system, 1);
  EXPECT_EQ(system->getParticleCount(), 20);
  run(*system, 60);
  EXPECT_EQ(system->getParticleCount(), 20);
}

TEST(ParticleSystem, SameSeedGivesTheSameParticles) {
  // Lives vary by the random draws, so the count from frame to frame follows the generator.
  const std::map<std::string, std::string> varied = {{"life", "<real>0.5</real>"},
                                                     {"lifeVariance", "<real>0.45</real>"},
                                                     {"speed", "<real>100</real>"},
                                                     {"angleVariance", "<real>180</real>"}};
  // Seeds before the system is created, so no draw can escape the seed. Returns 90 counts and one
  // position in thousandths of a point, so both the lives and the movement are compared. Lives
  // range from 0.05 to 0.95 s.
  const auto counts = [&](uint32_t seed) {
    seedRandom(seed);
    auto system = makeSystem(varied);
    std::vector<int> out;
    for (int i = 0; i < 90; ++i) {
      run(*system, 1);
      out.push_back(system->getParticleCount());
    }
    RecordingRenderer renderer;
    system->draw(renderer, DrawState{});
    out.push_back(static_cast<int>(renderer.batches.at(0).vertices.at(0).position.x * 1000));
    return out;
  };
  const std::vector<int> first = counts(1234);
  EXPECT_EQ(counts(1234), first);
  EXPECT_NE(counts(99), first);
}

TEST(ParticleSystem, UpdatesOnTheSchedulerOnlyWhileRunning) {
  test::HeadlessDirector stage;
  // The RefPtr keeps the system alive: it has no parent yet, and the frames that follow empty the
  // pool that holds the other reference.
  RefPtr<ParticleSystem> system(ParticleSystem::create(writeParticleFile({})));
  ASSERT_TRUE(system);
  stage.frames(10);
  EXPECT_EQ(system->getParticleCount(), 0) << "not on stage";

  Scene* scene = Scene::create();
  scene->addChild(system.get());
  stage.director().runWithScene(scene);
  stage.seconds(1);
  EXPECT_GE(system->getParticleCount(), 25);
  EXPECT_LE(system->getParticleCount(), 31);
}

// The centre of each particle quad drawn, in x.
std::vector<float> drawnCentresX(ParticleSystem& system) {
  RecordingRenderer renderer;
  DrawState state;
  state.world = system.getNodeToWorldTransform();
  system.draw(renderer, state);
  EXPECT_EQ(renderer.batches.size(), 1u) << "one batch for all particles";
  std::vector<float> xs;
  // EXPECT carries on after a failure, so this keeps batches[0] from being read when nothing was
  // drawn.
  if (renderer.batches.empty()) return xs;
  const auto& v = renderer.batches[0].vertices;
  EXPECT_EQ(v.size(), static_cast<size_t>(system.getParticleCount()) * 6);
  for (size_t i = 0; i + 5 < v.size(); i += 6)
    xs.push_back((v[1].position.x + v[5].position.x) / 2);
  return xs;
}

TEST(ParticleSystem, FreeParticlesStayWhereEmittedRelativeOnesMoveAlong) {
  for (const char* type : {"free", "relative"}) {
    SCOPED_TRACE(type);
    auto system = makeSystem({{"positionType", std::string("<string>") + type + "</string>"}});
    system->setPosition(100, 100);
    run(*system, 5);
    // No update follows this move, so the difference has to come from the drawing: free particles
    // stay at x 100, relative ones appear at 300.
    system->setPosition(300, 100);
    for (float x : drawnCentresX(*system))
      EXPECT_NEAR(x, std::string(type) == "free" ? 100 : 300, 0.01);
  }
}

TEST(ParticleSystem, DrawsWithItsBlendModeAndASoftDotForAMissingPicture) {
  LogCapture logged;
  auto system = makeSystem(
      {{"textureFileName", "<string>nowhere/missing.png</string>"}, {"blendAdditive", "<true/>"}});
  EXPECT_TRUE(logged.contains("test.plist", "nowhere/missing.png"));
  run(*system, 3);
  RecordingRenderer renderer;
  system->draw(renderer, DrawState{});
  ASSERT_EQ(renderer.batches.size(), 1u);
  EXPECT_EQ(renderer.batches[0].blend, BlendMode::Additive);
  ASSERT_NE(renderer.batches[0].texture, nullptr) << "a soft dot in place of the picture";
  // The dot is 32 pixels wide, yet the quad is 10 points, so the size comes from startSize and not
  // from the texture.
  EXPECT_EQ(renderer.batches[0].texture->getWidth(), 32);
  // Particles are 10 points wide.
  const auto& v = renderer.batches[0].vertices;
  EXPECT_NEAR(v[5].position.x - v[1].position.x, 10, 0.01);
}

// One file to be refused. The text in what becomes part of the test's name, so it must be unique
// and hold just letters, digits and underscores; reason is a piece of the expected log line.
struct BadFile {
  const char* what;
  std::map<std::string, std::string> keys;  // over the plain design; "" removes a key
  const char* reason;
};

class ParticleSystemRejects : public testing::TestWithParam<BadFile> {};

TEST_P(ParticleSystemRejects, WithNullAndALogLine) {
  LogCapture logged;
  const std::string path = writeParticleFile(GetParam().keys, "bad.plist");
  EXPECT_EQ(ParticleSystem::create(path), nullptr);
  EXPECT_TRUE(logged.contains("bad.plist", GetParam().reason))
      << testing::PrintToString(logged.lines);
}

// The cases cover broken XML, wrong value types, unknown names, values out of range and missing
// keys. Types aren't converted: a real 100 isn't taken for an integer, nor an integer 1 for true.
// A misspelt key is refused, not skipped, so a typo can't quietly go unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Malformed, ParticleSystemRejects,
    testing::Values(
        BadFile{"bad_xml", {{"life", "<real>1</rea>"}}, "expected </real>"},
        BadFile{"string_for_integer",
                {{"maxParticles", "<string>100</string>"}},
                "'maxParticles' must be an integer, not string"},
        BadFile{"real_for_integer", {{"maxParticles", "<real>100</real>"}}, "must be an integer"},
        BadFile{"string_for_number",
                {{"speed", "<string>fast</string>"}},
                "'speed' must be a number, not string"},
        BadFile{"number_for_bool",
                {{"blendAdditive", "<integer>1</integer>"}},
                "must be true or false"},
        BadFile{"unknown_position_type",
                {{"positionType", "<string>sideways</string>"}},
                "positionType must be"},
        BadFile{"unknown_key", {{"lifeVarience", "<real>1</real>"}}, "unknown key 'lifeVarience'"},
        BadFile{"no_particles", {{"maxParticles", "<integer>0</integer>"}}, "maxParticles must be"},
        BadFile{"too_many_particles",
                {{"maxParticles", "<integer>1000000</integer>"}},
                "maxParticles must be"},
        BadFile{"colour_above_one", {{"startColorRed", "<real>1.5</real>"}}, "out of range"},
        BadFile{"negative_variance", {{"speedVariance", "<real>-2</real>"}}, "out of range"},
        BadFile{"zero_life", {{"life", "<real>0</real>"}}, "life must be above 0"},
        BadFile{"missing_life", {{"life", ""}}, "missing key 'life'"},
        BadFile{"missing_duration", {{"duration", ""}}, "missing key 'duration'"}),
    [](const testing::TestParamInfo<BadFile>& p) { return std::string(p.param.what); });

TEST(ParticleSystem, MissingOrNonDictFileIsLoggedWithNull) {
  LogCapture logged;
  EXPECT_EQ(ParticleSystem::create("particles/noSuchEffect.plist"), nullptr);
  EXPECT_TRUE(logged.contains("particles/noSuchEffect.plist", "not found"));

  const std::string path = test::makeTempSubdir("particles") + "/array.plist";
  std::ofstream(path) << "<plist><array><real>1</real></array></plist>";
  EXPECT_EQ(ParticleSystem::create(path), nullptr);
  EXPECT_TRUE(logged.contains("array.plist", "root value is not a dict"));
}

class GameParticleFile : public testing::TestWithParam<const char*> {
 protected:
  // SetUp runs once per file name but Files is shared by the process, so the path is looked for
  // first and not added again.
  void SetUp() override {
    const auto& paths = Files::instance().searchPaths();
    if (std::find(paths.begin(), paths.end(), "misc") == paths.end())
      Files::instance().addSearchPath("misc");
  }
};

TEST_P(GameParticleFile, LoadsWithItsPicture) {
  LogCapture logged;
  const std::string name = std::string("particles/") + GetParam();
  RefPtr<ParticleSystem> system(ParticleSystem::create(name));
  ASSERT_TRUE(system);
  // A missing picture alone wouldn't make create fail, as the soft dot takes its place; the empty
  // log and findPicture are what show that the picture is there.
  EXPECT_TRUE(logged.lines.empty()) << testing::PrintToString(logged.lines);
  EXPECT_FALSE(TextureCache::findPicture(system->getTextureFileName()).empty());
  run(*system, 10);
  EXPECT_GT(system->getParticleCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(All, GameParticleFile,
                         testing::Values("onPodium.plist", "tinyExp.plist", "selectiontouch.plist",
                                         "explosion.plist", "dressExp.plist", "star1.plist",
                                         "star2.plist", "star3.plist", "star4.plist", "star5.plist",
                                         "levelStar.plist"),
                         [](const testing::TestParamInfo<const char*>& p) {
                           std::string name = p.param;
                           // gtest allows no dot in a test name, so star1.plist becomes star1.
                           return name.substr(0, name.find('.'));
                         });

TEST(GameParticleFiles, DurationsFitTheirUse) {
  // A plain TEST doesn't run the fixture's SetUp, so the path is added here too.
  Files::instance().addSearchPath("misc");
  const auto duration = [](const char* name) {
    RefPtr<ParticleSystem> system(ParticleSystem::create(std::string("particles/") + name));
    return system ? system->getDuration() : -999.0f;
  };
  // Below zero means no end, as with kDurationInfinity.
  EXPECT_LT(duration("tinyExp.plist"), 0) << "the finger's trail is endless";
  EXPECT_NEAR(duration("onPodium.plist"), 1.5f, 0.25f);
  EXPECT_GE(duration("explosion.plist"), 0.5f);
  EXPECT_LE(duration("explosion.plist"), 1.0f);
  for (const char* burst :
       {"selectiontouch.plist", "dressExp.plist", "star1.plist", "levelStar.plist"})
    EXPECT_GT(duration(burst), 0) << burst;
}

}  // namespace
}  // namespace bw
