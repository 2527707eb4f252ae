#pragma once

#include <functional>
#include <string>

#include "base/Geometry.h"

namespace bw {

class Texture;

enum class BlendMode { Alpha, Additive };

struct Vertex {
  Vec2 position;  // design points
  Color4B color;
  Vec2 texCoord;  // 0..1, origin top-left
};

// Draws into a window or an offscreen picture. Coordinates are design points; the renderer maps
// them onto its pixels with the view's exact-fit stretch.
class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual Size getPixelSize() const = 0;
  // The part of design space that lands on the frame: what lies wholly outside it is not drawn.
  // Unbounded unless the renderer knows its frame.
  virtual Rect getVisibleArea() const;
  // Pixels of the drawn picture per design point (the smaller of the two ways): what decides
  // which set of pictures and which font size draw sharp on it.
  virtual float getDrawScale() const { return 1; }
  virtual void beginFrame(const Color4B& clearColor) = 0;
  virtual void endFrame() = 0;  // shows the frame in a window

  // A textured quad: the texture rectangle `source` (in the texture's points, Texture::getWidth,
  // top-left origin) mapped onto the local rectangle (0, 0, width, height) carried through
  // `world`. Colour tints, alpha fades.
  virtual void drawTexture(Texture* texture, const Rect& source, const Size& localSize,
                           const AffineTransform& world, const Color4B& color,
                           BlendMode blend = BlendMode::Alpha, bool flipX = false) = 0;
  // Triangles (a multiple of 3 vertices); a null texture draws plain colour.
  virtual void drawTriangles(Texture* texture, const Vertex* vertices, int count,
                             BlendMode blend = BlendMode::Alpha) = 0;
  // A rectangle of plain colour, alpha blended.
  virtual void drawRect(const Rect& rect, const AffineTransform& world, const Color4B& color);

  virtual Texture* createTextureFromFile(const std::string& fullPath) = 0;
  // RGBA8 pixels, row by row from the top.
  virtual Texture* createTextureFromPixels(int width, int height, const void* rgba,
                                           const std::string& name) = 0;

  // The last drawn frame as RGBA8 rows from the top; false when the backend cannot read back.
  virtual bool readPixels(std::string& rgbaOut, int& width, int& height) = 0;

  // While set, frames are drawn to be read back only: what a window lays over the game (the
  // desktop's stand-ins for a phone's other views) is left out, and nothing is shown.
  virtual void setDrawingForCapture(bool capturing) { (void)capturing; }
};

// What a capture holds: the game's own view, as a phone's capture does (its banner and
// interstitials are other views), or the whole frame a desktop window shows.
enum class CaptureContent { GameView, WholeFrame };

// The renderer captures read back and what draws the game's frame into it (the scene), given
// when the view is set up; null when there is no view.
void setCaptureSource(Renderer* renderer, std::function<void()> drawFrame);

// Draws a frame, writes it as a PNG (a path in the writable folder unless absolute) and calls
// `done(success, fullPath)`.
void captureScreen(const std::string& fileName,
                   const std::function<void(bool success, const std::string& path)>& done,
                   CaptureContent content = CaptureContent::GameView);

}  // namespace bw
