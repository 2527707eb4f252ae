/*
 * Keeps a process-wide record of requested URLs and passes openings and exits to installed
 * functions, with std::exit as the fallback.
 */
#include "base/System.h"

#include <cstdlib>

#include "base/Log.h"

namespace bw {

System& System::instance() {
  static System system;
  return system;
}

bool System::openURL(const std::string& url) {
  urls_.push_back(url);
  if (!opener_) return false;
  const bool opened = opener_(url);
  if (!opened) log("cannot open URL %s", url.c_str());
  return opened;
}

void System::exitProgram(int status) {
  if (exiter_) {
    exiter_(status);
    return;
  }
  std::exit(status);
}

std::vector<std::string> System::takeOpenedUrls() {
  std::vector<std::string> taken;
  // Swapping leaves urls_ empty, so a second take returns just newer requests.
  taken.swap(urls_);
  return taken;
}

}  // namespace bw
