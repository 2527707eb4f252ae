// The bridge's native entry: the Java side's text is parsed and dispatched to a registered
// selector, whose deferred callback runs on the next frame and walks the parameters it gets.
#include <string>

#include "FuzzSupport.h"
#include "base/ValueObjects.h"
#include "promo/NDKHelper.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace {

size_t walk(bw::Ref* value, int depth) {
  if (!value || depth > 64) return 0;
  if (auto* text = dynamic_cast<bw::StringObject*>(value)) return text->text().size();
  size_t total = 1;
  if (auto* array = dynamic_cast<bw::ArrayObject*>(value)) {
    for (size_t i = 0; i < array->count(); ++i) total += walk(array->at(i), depth + 1);
  }
  if (auto* dictionary = dynamic_cast<bw::DictionaryObject*>(value)) {
    for (const auto& [key, item] : dictionary->items()) total += key.size() + walk(item, depth + 1);
  }
  return total;
}

class Receiver : public bw::Node {
 public:
  static Receiver* create() { return bw::createAutoreleased<Receiver>(); }
  void answer(bw::Node*, void* params) { seen += walk(static_cast<bw::Ref*>(params), 0); }
  size_t seen = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUpGame();
  bw::Scene* scene = bw::Scene::create();
  Receiver* receiver = Receiver::create();
  scene->addChild(receiver);
  bw::Director::instance().runWithScene(scene);
  for (const char* name : {"returnFromAD", "onCloseReturn", "returnFromBanner"}) {
    NDKHelper::AddSelector("FuzzSelectors", name, bridgeSelector(&Receiver::answer), receiver);
  }
  // As the native entry hands it over: through the bounded inbox, dispatched on the next frame.
  NDKHelper::QueueNativeText(std::string(fuzz::asText(data, size)));
  fuzz::runFrames(3);
  NDKHelper::RemoveSelectorsInGroup("FuzzSelectors");
  fuzz::tearDown();
  return 0;
}
