#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bw {

// Platform services the game asks for: opening a URL and ending the program. The platform installs
// the real opener (the desktop's SDL opener, the phone's intent); every URL asked for is also
// recorded for tests and the automation interface.
class System {
 public:
  using UrlOpener = std::function<bool(const std::string& url)>;
  using Exiter = std::function<void(int status)>;

  static System& instance();
  void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
  void setExiter(Exiter exiter) { exiter_ = std::move(exiter); }

  // Answers whether the platform took the URL; a run without an opener only records it.
  bool openURL(const std::string& url);
  // Ends the process with the status (tests install an exiter that records instead).
  void exitProgram(int status);

  std::vector<std::string> takeOpenedUrls();
  const std::vector<std::string>& openedUrls() const { return urls_; }

 private:
  UrlOpener opener_;
  Exiter exiter_;
  std::vector<std::string> urls_;
};

}  // namespace bw
