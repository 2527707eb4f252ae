// Sprites neither turned nor sheared, drawn by the offscreen renderer (its span blitter), against
// SDL's own software drawing of the same quads into a frame of RGBA pictures, the way every frame
// was drawn before: every pixel and every level must be the same.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "render/RenderDevice.h"
#include "render/SdlRenderer.h"
#include "render/Texture.h"
#include "support/TestEnv.h"

namespace bw {
namespace {

// Draws the same quads through SdlRenderer's offscreen frame and through a plain SDL software
// renderer, then compares the two frames byte for byte. Pictures come from a seeded generator, so
// both sides get the same pixels. In the sprite tests SdlReference supplies the expected frame: it
// is one object for the whole process, and fresh() must be called before a test draws, as it wipes
// what the last test left. The rectangle test does without it and compares two drawRect versions
// of one renderer. On both sides the drawing order must match, because later quads blend with what
// lies below.
constexpr int kWidth = 64, kHeight = 48;
constexpr Color4B kClear{40, 90, 160, 200};  // not opaque: the frame's alpha is blended too

// RGBA pixels, seeded: some clear, some opaque, the rest anything.
std::vector<uint8_t> randomPicture(int width, int height, uint32_t seed, bool opaque) {
  // The standard fixes what mt19937 yields for a seed, so a picture is the same on each run and a
  // reported pixel can be looked at again.
  std::mt19937 random(seed);
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    for (int c = 0; c < 4; ++c) rgba[i + c] = static_cast<uint8_t>(random());
    // Drawn for opaque pictures too, so one seed gives the same colours whether or not opaque is
    // set. Otherwise about a quarter of the pixels become opaque, a quarter clear, and the rest
    // keep their random alpha.
    const uint32_t kind = random() % 4;
    if (opaque || kind == 0) rgba[i + 3] = 255;
    if (!opaque && kind == 1) rgba[i + 3] = 0;
  }
  return rgba;
}

// The picture's colours as a PNG with no alpha channel.
bool writeWithoutAlpha(const std::vector<uint8_t>& rgba, int width, int height,
                       const std::string& path) {
  // RGB24 has no alpha mask. The sprite test later asserts that the decoded file has none either.
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
  if (!rgb) return false;
  for (int y = 0; y < height; ++y) {
    // Rows are found by pitch, not by width * 3, because SDL pads them to a multiple of four
    // bytes: 50 pixels fill 150 bytes of a 152-byte row.
    auto* row = static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch;
    for (int x = 0; x < width; ++x) {
      for (int k = 0; k < 3; ++k)
        row[x * 3 + k] = rgba[(static_cast<size_t>(y) * width + x) * 4 + k];
    }
  }
  // The result is kept in a variable so that the surface is freed whether or not the file was
  // written.
  const bool written = IMG_SavePNG(rgb, path.c_str()) == 0;
  SDL_FreeSurface(rgb);
  return written;
}

// One sprite to draw on both sides. The name also becomes the test's name and the PNG's file name,
// so it must be unique and hold only letters, digits and underscores, as googletest demands.
struct Case {
  const char* name;
  int pictureWidth, pictureHeight;
  Rect source;    // pixels of the picture, top-left origin
  Vec2 position;  // the sprite's bottom-left corner, design points = frame pixels
  // Frame pixels for each source pixel. In clipped_left, 20 pixels at 1.3 make 26, so the sprite
  // runs from x -9.6 to 16.4 and its left part falls outside the frame.
  float scaleX, scaleY;
  Color4B color;
  BlendMode blend;
  bool flipX;
  bool opaque;                // a picture with no transparent pixel: copied at full opacity
  // Last and with a default, so rows may leave it out. It goes together with opaque: the file
  // drops the alpha, and the test wants the loaded texture to report itself as opaque as that flag
  // says.
  bool withoutAlpha = false;  // an opaque picture read from a PNG without an alpha channel
};

// googletest finds this by the argument's namespace and prints the name; without it a failing case
// would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// White at full alpha multiplies each channel by one, so the picture's own colours and alpha come
// through.
constexpr Color4B kPlain{255, 255, 255, 255};
// Full alpha, so an opaque picture is still copied rather than blended, with its colours
// multiplied first.
constexpr Color4B kTint{200, 120, 30, 255};
// Changes only the alpha, which makes even an opaque picture blend with the ground.
constexpr Color4B kFade{255, 255, 255, 140};
constexpr Color4B kTintFade{90, 255, 180, 77};

// One case a line reads as a table.
// clang-format off
const Case kCases[] = {
    // name, picture size, source rectangle, position, scale, colour, blend, mirrored, opaque
    {"one_to_one", 20, 14, {0, 0, 20, 14}, {10, 12}, 1, 1, kPlain, BlendMode::Alpha, false, false},
    {"squeezed_below_banner", 30, 24, {0, 0, 30, 24}, {5.3f, 7.7f}, 0.859f, 0.859f, kPlain, BlendMode::Alpha, false, false},
    {"scaled_down", 40, 30, {0, 0, 40, 30}, {3, 4}, 0.37f, 0.52f, kPlain, BlendMode::Alpha, false, false},
    {"scaled_up", 7, 5, {0, 0, 7, 5}, {2.5f, 3.25f}, 4.3f, 5.1f, kPlain, BlendMode::Alpha, false, false},
    {"tinted", 20, 20, {0, 0, 20, 20}, {6, 6}, 1.7f, 1.2f, kTint, BlendMode::Alpha, false, false},
    {"faded", 20, 20, {0, 0, 20, 20}, {6, 6}, 1, 1, kFade, BlendMode::Alpha, false, false},
    {"faded_scaled", 20, 20, {0, 0, 20, 20}, {6, 6}, 0.859f, 1.6f, kFade, BlendMode::Alpha, false, false},
    {"tinted_and_faded", 20, 20, {0, 0, 20, 20}, {6, 6}, 1.3f, 1.3f, kTintFade, BlendMode::Alpha, false, false},
    {"additive", 16, 16, {0, 0, 16, 16}, {20, 10}, 1, 1, kPlain, BlendMode::Additive, false, false},
    {"additive_scaled_faded", 16, 16, {0, 0, 16, 16}, {20, 10}, 2.2f, 1.4f, kTintFade, BlendMode::Additive, false, false},
    {"opaque_copied", 24, 18, {0, 0, 24, 18}, {8, 9}, 1, 1, kPlain, BlendMode::Alpha, false, true},
    {"opaque_scaled_tinted", 24, 18, {0, 0, 24, 18}, {8, 9}, 0.859f, 1.9f, kTint, BlendMode::Alpha, false, true},
    {"opaque_faded_blends", 24, 18, {0, 0, 24, 18}, {8, 9}, 1.5f, 1.5f, kFade, BlendMode::Alpha, false, true},
    {"clipped_left", 20, 20, {0, 0, 20, 20}, {-9.6f, 10}, 1.3f, 1.3f, kPlain, BlendMode::Alpha, false, false},
    {"clipped_right", 20, 20, {0, 0, 20, 20}, {52.2f, 10}, 0.859f, 0.859f, kPlain, BlendMode::Alpha, false, false},
    {"clipped_top", 20, 20, {0, 0, 20, 20}, {10, 40.4f}, 1.3f, 0.9f, kTint, BlendMode::Alpha, false, false},
    {"clipped_bottom", 20, 20, {0, 0, 20, 20}, {10, -7}, 1, 1, kPlain, BlendMode::Alpha, false, false},
    {"over_every_edge", 50, 40, {0, 0, 50, 40}, {-11.5f, -9.25f}, 1.8f, 1.7f, kPlain, BlendMode::Alpha, false, false},
    {"opaque_over_every_edge", 50, 40, {0, 0, 50, 40}, {-11.5f, -9.25f}, 1.8f, 1.7f, kPlain, BlendMode::Alpha, false, true},
    {"one_pixel", 1, 1, {0, 0, 1, 1}, {30, 20}, 1, 1, kPlain, BlendMode::Alpha, false, false},
    {"one_pixel_stretched", 1, 1, {0, 0, 1, 1}, {30.4f, 20.6f}, 13.3f, 7.7f, kFade, BlendMode::Alpha, false, false},
    {"odd_sizes", 7, 13, {0, 0, 7, 13}, {11.1f, 5.9f}, 0.5f, 0.77f, kPlain, BlendMode::Alpha, false, false},
    {"part_of_a_sheet", 32, 32, {5, 9, 11, 7}, {14, 15}, 2.1f, 1.6f, kPlain, BlendMode::Alpha, false, false},
    {"mirrored", 15, 11, {0, 0, 15, 11}, {20, 20}, 1, 1, kPlain, BlendMode::Alpha, true, false},
    {"mirrored_scaled", 15, 11, {0, 0, 15, 11}, {20, 20}, 1.9f, 0.859f, kPlain, BlendMode::Alpha, true, false},
    {"mirrored_clipped", 15, 11, {0, 0, 15, 11}, {-6.5f, 40}, 1.4f, 1.4f, kPlain, BlendMode::Alpha, true, false},
    {"mirrored_additive", 15, 11, {0, 0, 15, 11}, {20, 20}, 2, 2, kPlain, BlendMode::Additive, true, false},
    {"faded_scaled_over_the_left_edge", 30, 24, {0, 0, 30, 24}, {-9.3f, 20.2f}, 0.859f, 0.859f, kFade, BlendMode::Alpha, false, false},
    {"faded_over_the_left_edge", 30, 24, {0, 0, 30, 24}, {-9, 20}, 1, 1, kFade, BlendMode::Alpha, false, false},
    {"tinted_over_every_edge", 50, 40, {0, 0, 50, 40}, {-11.5f, -9.25f}, 1.8f, 1.7f, kTintFade, BlendMode::Alpha, false, false},
    {"no_alpha_faded_one_to_one", 24, 18, {0, 0, 24, 18}, {8, 9}, 1, 1, kFade, BlendMode::Alpha, false, true, true},
    {"no_alpha_faded_over_edges", 50, 40, {0, 0, 50, 40}, {-11.5f, -9.25f}, 1.8f, 1.7f, kFade, BlendMode::Alpha, false, true, true},
    {"no_alpha_faded_scaled", 24, 18, {0, 0, 24, 18}, {8, 9}, 0.859f, 1.5f, kFade, BlendMode::Alpha, false, true, true},
    {"no_alpha_tinted_and_faded", 24, 18, {0, 0, 24, 18}, {8, 9}, 1, 1, kTintFade, BlendMode::Alpha, false, true, true},
    {"no_alpha_copied_scaled", 24, 18, {0, 0, 24, 18}, {8, 9}, 1.3f, 0.859f, kPlain, BlendMode::Alpha, false, true, true},
};
// clang-format on

// SDL's software renderer drawing into an RGBA frame, with RGBA pictures. One for the process,
// like the game's shared device: SDL keeps a little of every software renderer after it is
// destroyed, which the leak checker would count.
class SdlReference {
 public:
  // Built on the first call and never deleted. Each call returns the same object, cleared, so a
  // second call within a test would wipe what the first had drawn.
  static SdlReference& fresh() {
    static SdlReference* reference = new SdlReference();
    reference->clear();
    return *reference;
  }

  // Frees the textures that draw() collected, then fills the target. SDL_RenderClear writes the
  // colour without blending, so the frame starts as exactly kClear, its alpha of 200 included.
  void clear() {
    for (SDL_Texture* texture : textures_) SDL_DestroyTexture(texture);
    textures_.clear();
    SDL_SetRenderDrawColor(renderer_, kClear.r, kClear.g, kClear.b, kClear.a);
    SDL_RenderClear(renderer_);
  }
  // The target is the last link of the chain surface, renderer, texture. SDL refuses to make a
  // later one from a null earlier one, so this one pointer covers them all.
  bool ready() const { return target_ != nullptr; }

  void draw(const std::vector<uint8_t>& rgba, int width, int height, const Rect& source,
            const AffineTransform& world, const Color4B& color, BlendMode blend, bool flipX,
            bool opaque) {
    // Wraps the caller's pixels without copying them, hence the const_cast. They need to live only
    // until the call returns: the texture takes its own copy, and freeing the surface leaves the
    // buffer alone.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    draw(pixels, source, world, color, blend, flipX, opaque);
    SDL_FreeSurface(pixels);
  }

  // The picture as decoded, uploaded as SDL picks (a picture without alpha gets a texture without).
  void draw(SDL_Surface* pixels, const Rect& source, const AffineTransform& world,
            const Color4B& color, BlendMode blend, bool flipX, bool opaque) {
    const int width = pixels->w, height = pixels->h;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, pixels);
    textures_.push_back(texture);
    // An opaque picture at full alpha covers what lies below, so blending is switched off and the
    // pixels are copied. With kTint (alpha 255) an opaque picture is copied; with kFade (alpha
    // 140) it blends. Additive drawing is never a copy, since it needs the ground.
    const bool copies = blend == BlendMode::Alpha && color.a == 255 && opaque;
    SDL_SetTextureBlendMode(texture, copies                         ? SDL_BLENDMODE_NONE
                                     : blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                                                    : SDL_BLENDMODE_BLEND);
    // SDL wants texture coordinates from 0 to 1. In part_of_a_sheet the source runs from x 5 to 16
    // of 32, so left is 0.15625 and right is 0.5.
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    float left = source.minX() / w, right = source.maxX() / w;
    // Mirroring swaps only the texture coordinates; the corners stay put, so the sprite covers the
    // same pixels.
    if (flipX) std::swap(left, right);
    const float top = source.minY() / h, bottom = source.maxY() / h;
    // Design points count up from the bottom, SDL's rows down from the top, so y is taken from the
    // frame height. For one_to_one the bottom-left corner (10, 12) lands at row 36, and the top
    // edge at y 26 lands at row 22.
    const auto at = [&](float x, float y) {
      const Vec2 p = world.apply({x, y});
      return SDL_FPoint{p.x, kHeight - p.y};
    };
    const SDL_Color tint{color.r, color.g, color.b, color.a};
    const float sw = source.size.width, sh = source.size.height;
    // Bottom left, bottom right, top left, top right. The bottom corners take the source's larger
    // y, because the picture's rows run downwards; with top and bottom exchanged the sprite would
    // stand on its head.
    const SDL_Vertex corners[4] = {{at(0, 0), tint, {left, bottom}},
                                   {at(sw, 0), tint, {right, bottom}},
                                   {at(0, sh), tint, {left, top}},
                                   {at(sw, sh), tint, {right, top}}};
    // Two triangles that share the diagonal from bottom right to top left.
    const int quad[6] = {0, 1, 2, 2, 1, 3};
    SDL_RenderGeometry(renderer_, texture, corners, 4, quad, 6);
  }

  std::string read() {
    // Tightly packed rows from the top, 64 * 48 * 4 = 12288 bytes. RGBA32 means the byte order
    // red, green, blue, alpha on any machine, so the string can be compared directly with what
    // readPixels gives.
    std::string rgba(static_cast<size_t>(kWidth) * kHeight * 4, '\0');
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), kWidth * 4);
    return rgba;
  }

 private:
  SdlReference() {
    // A software renderer needs a surface to exist, but nothing is drawn here: all drawing goes to
    // the target texture, so one pixel is enough.
    anchor_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(anchor_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kWidth,
                                kHeight);
    // Set once and left in place. clear(), draw() and read() all act on the current target, so
    // changing it would send them to the one-pixel surface.
    SDL_SetRenderTarget(renderer_, target_);
  }

  SDL_Surface* anchor_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;
  // Textures made since the last clear(), which destroys them.
  std::vector<SDL_Texture*> textures_;
};

// Where the two frames first part, for the failure message.
std::string firstDifference(const std::string& got, const std::string& want) {
  // Compares four bytes at a time, so the report names a whole pixel. Byte 5000 is pixel 1250,
  // which is column 34 of row 19, counted from the top.
  for (size_t i = 0; i < got.size() && i < want.size(); i += 4) {
    if (got.compare(i, 4, want, i, 4) != 0) {
      char text[160];
      const size_t pixel = i / 4;
      // Where char is signed, a level of 200 would print as -56 without the casts.
      std::snprintf(text, sizeof text, "pixel %zu,%zu: rgba %d %d %d %d, SDL %d %d %d %d",
                    pixel % kWidth, pixel / kWidth, static_cast<uint8_t>(got[i]),
                    static_cast<uint8_t>(got[i + 1]), static_cast<uint8_t>(got[i + 2]),
                    static_cast<uint8_t>(got[i + 3]), static_cast<uint8_t>(want[i]),
                    static_cast<uint8_t>(want[i + 1]), static_cast<uint8_t>(want[i + 2]),
                    static_cast<uint8_t>(want[i + 3]));
      return text;
    }
  }
  // The message is built only when the frames are unequal, so if the part they share has no
  // differing pixel, their lengths must differ.
  return "sizes differ";
}

class SpanDrawing : public ::testing::TestWithParam<Case> {};

TEST_P(SpanDrawing, MatchesSdlsDrawingToTheLevel) {
  const Case& c = GetParam();
  // The frame is compared with software drawing, so a device that does not draw into memory stops
  // the test here.
  ASSERT_TRUE(RenderDevice::shared().drawsIntoMemory());
  auto renderer = SdlRenderer::createOffscreen(kWidth, kHeight);
  ASSERT_NE(renderer, nullptr);
  // Design size equals frame size, so a design point is one pixel and the same transform serves
  // both sides.
  renderer->setDesignSize({kWidth, kHeight});
  SdlReference& reference = SdlReference::fresh();
  ASSERT_TRUE(reference.ready());

  // A busy, partly transparent ground first, drawn one to one, so every blend meets varied pixels.
  const auto ground = randomPicture(kWidth, kHeight, 7, false);
  Texture* groundTexture = renderer->createTextureFromPixels(kWidth, kHeight, ground.data(), "g");
  const auto picture = randomPicture(c.pictureWidth, c.pictureHeight, 11, c.opaque);
  const std::string file = test::tempDir() + "/" + c.name + ".png";
  if (c.withoutAlpha) {
    ASSERT_TRUE(writeWithoutAlpha(picture, c.pictureWidth, c.pictureHeight, file));
  }
  // Cases without alpha go through the renderer's own file loading; the others hand over their
  // RGBA pixels directly.
  Texture* texture = c.withoutAlpha ? renderer->createTextureFromFile(file)
                                    : renderer->createTextureFromPixels(
                                          c.pictureWidth, c.pictureHeight, picture.data(), c.name);
  ASSERT_NE(groundTexture, nullptr);
  ASSERT_NE(texture, nullptr);
  // The reference picks copying or blending from c.opaque. If the renderer judged the picture
  // otherwise, the two sides would not be drawing by the same rule.
  ASSERT_EQ(texture->isOpaque(), c.opaque);

  const Rect whole(0, 0, kWidth, kHeight);
  // Scaling acts first, around the sprite's bottom-left corner, and then the result is moved. For
  // "tinted" the far corner lands at 20 * 1.7 + 6 = 40 across and 20 * 1.2 + 6 = 30 up.
  const AffineTransform world = AffineTransform::translation(c.position.x, c.position.y) *
                                AffineTransform::scaling(c.scaleX, c.scaleY);
  renderer->beginFrame(kClear);
  renderer->drawTexture(groundTexture, whole, whole.size, AffineTransform::identity(), kPlain,
                        BlendMode::Alpha, false);
  renderer->drawTexture(texture, c.source, c.source.size, world, c.color, c.blend, c.flipX);
  renderer->endFrame();
  // Same order as above: ground, then sprite. The ground counts as not opaque, so it blends with
  // the clear colour here too.
  reference.draw(ground, kWidth, kHeight, whole, AffineTransform::identity(), kPlain,
                 BlendMode::Alpha, false, false);
  if (c.withoutAlpha) {
    // Decoded again from the file rather than taken from the RGBA vector, so that SDL chooses a
    // texture without alpha for the reference.
    SDL_Surface* decoded = IMG_Load(file.c_str());
    ASSERT_NE(decoded, nullptr);
    // An alpha channel here would make SDL pick a texture with alpha, and the case would no longer
    // cover pictures without one.
    ASSERT_EQ(decoded->format->Amask, 0u);
    reference.draw(decoded, c.source, world, c.color, c.blend, c.flipX, c.opaque);
    SDL_FreeSurface(decoded);
  } else {
    reference.draw(picture, c.pictureWidth, c.pictureHeight, c.source, world, c.color, c.blend,
                   c.flipX, c.opaque);
  }

  std::string got;
  int width = 0, height = 0;
  ASSERT_TRUE(renderer->readPixels(got, width, height));
  const std::string want = reference.read();
  EXPECT_TRUE(got == want) << firstDifference(got, want);
}

INSTANTIATE_TEST_SUITE_P(Sprites, SpanDrawing, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           return std::string(param.param.name);
                         });

// Turned sprites stay on SDL's path and still land in the same frame as the spans around them.
TEST(SpanDrawingMixed, TurnedSpriteBetweenSpansKeepsTheOrder) {
  auto renderer = SdlRenderer::createOffscreen(kWidth, kHeight);
  ASSERT_NE(renderer, nullptr);
  renderer->setDesignSize({kWidth, kHeight});
  SdlReference& reference = SdlReference::fresh();
  ASSERT_TRUE(reference.ready());
  // Opaque and drawn at full alpha, so this one is copied; the sprite drawn after it, turned and
  // then straight, blends.
  const auto below = randomPicture(30, 30, 3, true);
  const auto turned = randomPicture(20, 20, 4, false);
  Texture* belowTexture = renderer->createTextureFromPixels(30, 30, below.data(), "below");
  Texture* turnedTexture = renderer->createTextureFromPixels(20, 20, turned.data(), "turned");
  ASSERT_NE(belowTexture, nullptr);
  ASSERT_NE(turnedTexture, nullptr);
  const Rect belowRect(0, 0, 30, 30), turnedRect(0, 0, 20, 20);
  const AffineTransform under = AffineTransform::translation(10, 8);
  // Turned around its own bottom-left corner first, then moved to (30, 20). That point lies inside
  // both straight sprites, so all three overlap there and drawing them in another order can change
  // the pixels.
  const AffineTransform spun = AffineTransform::translation(30, 20) * AffineTransform::rotation(30);
  const AffineTransform over = AffineTransform::translation(25, 5);

  renderer->beginFrame(kClear);
  renderer->drawTexture(belowTexture, belowRect, belowRect.size, under, kPlain, BlendMode::Alpha,
                        false);
  renderer->drawTexture(turnedTexture, turnedRect, turnedRect.size, spun, kPlain, BlendMode::Alpha,
                        false);
  renderer->drawTexture(turnedTexture, turnedRect, turnedRect.size, over, kPlain, BlendMode::Alpha,
                        false);
  renderer->endFrame();
  // The expected frame must be drawn in the same order: below, turned, over.
  reference.draw(below, 30, 30, belowRect, under, kPlain, BlendMode::Alpha, false, true);
  reference.draw(turned, 20, 20, turnedRect, spun, kPlain, BlendMode::Alpha, false, false);
  reference.draw(turned, 20, 20, turnedRect, over, kPlain, BlendMode::Alpha, false, false);

  std::string got;
  int width = 0, height = 0;
  ASSERT_TRUE(renderer->readPixels(got, width, height));
  const std::string want = reference.read();
  EXPECT_TRUE(got == want) << firstDifference(got, want);
}

// A rectangle of plain colour (a fade's cover, a coloured layer) filled by the blitter against
// SDL's geometry drawing of the same two triangles into the same frame, at every alpha.
struct RectCase {
  const char* name;
  // May reach past the frame: over_every_edge spans x -6 to 68 and y -3 to 54, in a frame of 64 by
  // 48.
  Rect rect;  // design points = frame pixels, bottom-left origin
  // Only red, green and blue count; the test sets the alpha itself.
  Color4B color;
};

void PrintTo(const RectCase& c, std::ostream* out) { *out << c.name; }

// clang-format off
const RectCase kRectCases[] = {
    {"whole_frame_black", {0, 0, kWidth, kHeight}, {0, 0, 0, 0}},
    {"whole_frame_white", {0, 0, kWidth, kHeight}, {255, 255, 255, 0}},
    {"inside_coloured", {5, 7, 20, 11}, {200, 120, 30, 0}},
    {"over_every_edge", {-6, -3, kWidth + 10, kHeight + 9}, {17, 250, 99, 0}},
    {"off_to_the_right", {kWidth - 4, 10, 30, 5}, {90, 0, 180, 0}},
    {"between_pixels", {5.5f, 7.25f, 20, 11}, {200, 120, 30, 0}},
};
// clang-format on

class RectDrawing : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectDrawing, MatchesSdlsFillAtEveryAlpha) {
  const RectCase& c = GetParam();
  ASSERT_TRUE(RenderDevice::shared().drawsIntoMemory());
  auto renderer = SdlRenderer::createOffscreen(kWidth, kHeight);
  ASSERT_NE(renderer, nullptr);
  renderer->setDesignSize({kWidth, kHeight});
  const auto ground = randomPicture(kWidth, kHeight, 5, false);
  Texture* groundTexture = renderer->createTextureFromPixels(kWidth, kHeight, ground.data(), "g");
  ASSERT_NE(groundTexture, nullptr);
  const Rect whole(0, 0, kWidth, kHeight);
  // Draws a whole frame anew: clear colour, ground, then the given fill. Without the fresh start
  // each alpha would blend over the result of the one before.
  const auto frameWith = [&](const std::function<void()>& fill) {
    renderer->beginFrame(kClear);
    renderer->drawTexture(groundTexture, whole, whole.size, AffineTransform::identity(), kPlain,
                          BlendMode::Alpha, false);
    fill();
    renderer->endFrame();
    std::string rgba;
    int width = 0, height = 0;
    // An ASSERT would not compile here, since it returns without a value and this lambda returns a
    // string.
    EXPECT_TRUE(renderer->readPixels(rgba, width, height));
    return rgba;
  };
  // Counted in an int: a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int alpha = 0; alpha <= 255; ++alpha) {
    Color4B color = c.color;
    color.a = static_cast<uint8_t>(alpha);
    const AffineTransform& world = AffineTransform::identity();
    const std::string got = frameWith([&] { renderer->drawRect(c.rect, world, color); });
    // Naming the base class calls Renderer's own drawRect on the same object, so the two frames
    // share the ground, the clear colour and the way they are read, and differ only in the fill.
    const std::string want = frameWith([&] { renderer->Renderer::drawRect(c.rect, world, color); });
    // Stops at the first alpha that differs, so one fault does not report up to 256 times.
    ASSERT_TRUE(got == want) << "alpha " << alpha << ": " << firstDifference(got, want);
  }
}

INSTANTIATE_TEST_SUITE_P(Rectangles, RectDrawing, ::testing::ValuesIn(kRectCases),
                         [](const ::testing::TestParamInfo<RectCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace bw
