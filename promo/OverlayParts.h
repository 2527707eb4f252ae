#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Geometry.h"
#include "input/Touch.h"

namespace bw {
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class HttpClient;
class HttpResponse;
class Node;
class Sprite;
class Texture;
class Touch;
}  // namespace bw

// What the exit panel and the more-apps overlay share: the downloaded picture sheets they show,
// the store links they open and the boxes they test touches against.
namespace OverlayParts {

// This app's own store id (the rate button).
inline constexpr const char* kOwnAppId = "com.veltrix.Brindlewood";

// The picture sheet stored at `path` (a settings value that came from the network), decoded and at
// least two cells wide and high. Null, with a log line naming `what`, when nothing is stored there,
// lies outside the writable folder, claims in its header to be larger than an overlay can show
// (2048 x 2048), or is not a decodable picture of that size.
bw::Texture* loadSheet(const std::string& path, float cellSize, const char* what);

// Cell `column`, `row` of a sheet of square cells (texture coordinates, origin top-left).
bw::Rect cell(int column, int row, float cellSize);
// Cell `column`, `row` of a 2 x 2 sheet (texture coordinates, origin top-left): a quarter of the
// sheet, whatever its size.
bw::Rect sheetCell(const bw::Texture* sheet, int column, int row);

// Shows `source` of the sprite's picture scaled down, keeping its proportions, to fit within `box`
// (design points): a larger picture never spills over its card or cell; a smaller one keeps its
// own size.
void showFitted(bw::Sprite* sprite, const bw::Rect& source, bw::Size box);

// Opens the store page of an app id; an id that is not of the form of one is logged and not
// opened.
void openStorePage(const std::string& appId);

// The quit button: the frame's settings are written, the sound
// is stopped and its device closed, the director ended and the process ended with status 0.
void quitGame();

// The phone's back key (escape on a desktop) and backspace.
bool isBackKey(bw::KeyCode code);

// A swallowing one-by-one listener on `owner` whose touch-down calls `began`, which answers
// whether the overlay claims the touch (it does while it holds the screen: what lies beneath
// then sees nothing of the touch).
bw::EventListenerTouchOneByOne* listenForTouches(bw::Node* owner,
                                                 std::function<bool(bw::Touch*)> began);
// A keyboard listener at the overlays' fixed priority calling `released` for each back key let go.
// The caller removes it when it goes.
bw::EventListenerKeyboard* listenForBackKey(std::function<void()> released);

// Asks the rules server for `path` (tag "Get Response", 4 s to connect); the answer is handed on
// only while `alive` still holds true (its overlay may be gone by then).
void askRulesServer(const char* path, std::weak_ptr<bool> alive,
                    std::function<void(bw::HttpClient*, bw::HttpResponse*)> answer);

}  // namespace OverlayParts
