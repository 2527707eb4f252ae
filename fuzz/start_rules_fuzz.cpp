// The start rules text from the maker's server, with every value the game takes from it.
#include "FuzzSupport.h"
#include "promo/Promotion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Promotion::StartRules rules =
      Promotion::parseStartRules(std::string(fuzz::asText(data, size)));
  rules.switch1();
  rules.switch2();
  rules.useCase();
  rules.load();
  rules.show();
  rules.thumbnailIds();
  rules.adId();
  return 0;
}
