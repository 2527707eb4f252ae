#pragma once

namespace bw {
class DictionaryObject;
}

// What every ad request shares.
namespace AdRequests {

// {"bundleid": "loadADMob"}, the parameters of every ad request (autoreleased).
bw::DictionaryObject* loadADMobParams();

// The scene's height in device pixels: the view's vertical scale factor times the design height.
int deviceSceneHeight();

}  // namespace AdRequests
