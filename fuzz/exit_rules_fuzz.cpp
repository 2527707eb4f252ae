// The exit rules text from the maker's server, with every value the exit overlay takes from it.
#include "FuzzSupport.h"
#include "promo/Promotion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Promotion::ExitRules rules =
      Promotion::parseExitRules(std::string(fuzz::asText(data, size)));
  for (const std::string& id : rules.ids) Promotion::checkedAppId(id);
  return 0;
}
