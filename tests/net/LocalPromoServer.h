#pragma once

// The local promotion server (tools/promo_server.py) as a child process of a test: started on a
// free port of 127.0.0.1, stopped when the object goes. The server also stops by itself after its
// time limit, so a crashed test leaves nothing running for long.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/HeadlessDirector.h"

extern char** environ;

namespace bw::test {

class LocalPromoServer {
 public:
  explicit LocalPromoServer(std::vector<std::string> extraArguments = {}) {
    std::vector<std::string> arguments = {
        "python3",      std::string(BW_SOURCE_DIR) + "/tools/promo_server.py",
        "--port",       "0",
        "--time-limit", "120"};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const int spawned = posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
      pid_ = -1;
      close(out[0]);
      return;
    }
    // The first line is "port N".
    FILE* reader = fdopen(out[0], "r");
    char line[64] = {};
    if (reader && std::fgets(line, sizeof line, reader)) std::sscanf(line, "port %d", &port_);
    if (reader) std::fclose(reader);
  }

  ~LocalPromoServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }

  LocalPromoServer(const LocalPromoServer&) = delete;
  LocalPromoServer& operator=(const LocalPromoServer&) = delete;

  bool running() const { return pid_ > 0 && port_ > 0; }
  int port() const { return port_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return base() + path; }

  static constexpr const char* kStartRulesPath =
      "/veltrix_extra/universal/start_universal_landscape.txt";
  static constexpr const char* kExitRulesPath = "/veltrix_extra/universal/back_exit.xml";
  static std::string imagePath(const std::string& name) { return "/veltrix_extra/images/" + name; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// A host name that does not resolve, under the reserved ".invalid" domain. Its first label is
// longer than a name may be (64 letters), so the lookup fails on this machine without a query
// ever leaving it.
inline std::string unresolvableHost() { return std::string(64, 'a') + ".brindlewood.invalid"; }

// A port on 127.0.0.1 that never answers a connection: it listens with the smallest queue and
// that queue is kept full, so the kernel drops every further connection attempt unanswered.
class UnansweredPort {
 public:
  UnansweredPort() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 0) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    for (int& filler : fillers_) {
      filler = socket(AF_INET, SOCK_STREAM, 0);
      fcntl(filler, F_SETFL, O_NONBLOCK);
      connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  ~UnansweredPort() {
    for (int filler : fillers_) {
      if (filler >= 0) close(filler);
    }
    if (listener_ >= 0) close(listener_);
  }
  UnansweredPort(const UnansweredPort&) = delete;
  UnansweredPort& operator=(const UnansweredPort&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  int listener_ = -1;
  int fillers_[3] = {-1, -1, -1};
  int port_ = 0;
};

// Runs frames until `done` answers true or `wallSeconds` of real time have passed (a guard
// against a hang, not a speed check). Answers whether it got done.
inline bool runFramesUntil(HeadlessDirector& director, const std::function<bool()>& done,
                           double wallSeconds = 20) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long>(wallSeconds * 1000));
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    director.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace bw::test
