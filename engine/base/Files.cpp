#include "base/Files.h"

#include <SDL_rwops.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/Log.h"

namespace bw {

namespace {

std::string joinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string envOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string defaultRoot() {
  std::string root = envOrEmpty("BRINDLEWOOD_ASSETS");
#ifdef BW_ASSETS_DIR
  if (root.empty()) root = BW_ASSETS_DIR;
#endif
  return root;
}

}  // namespace

std::string Files::defaultWritableFolder() {
  std::string folder = envOrEmpty("BRINDLEWOOD_DATA_DIR");
  if (!folder.empty()) return folder;
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
  folder = envOrEmpty("XDG_DATA_HOME");
  if (isAbsolute(folder)) return joinPath(folder, "brindlewood");
  folder = envOrEmpty("HOME");
  if (!folder.empty()) return joinPath(folder, ".local/share/brindlewood");
  return "./brindlewood-data";
}

Files& Files::instance() {
  static Files files;
  return files;
}

Files::Files() : root_(defaultRoot()) {
  // Made only once a run settles on it: a run given its own folder leaves the default alone.
  const std::string folder = defaultWritableFolder();
  writable_ = folder.back() == '/' ? folder : folder + "/";
}

void Files::setRoot(const std::string& root) { root_ = root; }

void Files::addSearchPath(const std::string& relativeOrAbsolute) {
  if (relativeOrAbsolute.empty()) return;
  if (std::find(searchPaths_.begin(), searchPaths_.end(), relativeOrAbsolute) != searchPaths_.end())
    return;
  searchPaths_.push_back(relativeOrAbsolute);
}

void Files::clearSearchPaths() { searchPaths_.clear(); }

bool Files::exists(const std::string& path) const {
  if (path.empty()) return false;
  if (isAbsolute(path)) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
  }
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return false;
  SDL_RWclose(file);
  return true;
}

bool Files::isFile(const std::string& path) const {
  if (path.empty()) return false;
  if (isAbsolute(path)) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
  }
  // On the phone only files open (an asset folder does not); on a desktop a relative path is
  // asked of the file system.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  return exists(path);
}

SDL_RWops* Files::openForReading(const std::string& path) const {
  SDL_RWops* file = path.empty() ? nullptr : SDL_RWFromFile(path.c_str(), "rb");
  if (!file)
    log("cannot open %s: %s", path.c_str(), path.empty() ? "no file named" : SDL_GetError());
  return file;
}

std::string Files::fullPathFor(const std::string& name) const {
  if (name.empty()) return {};
  if (isAbsolute(name)) return exists(name) ? name : std::string();
  std::string candidate = joinPath(root_, name);
  if (exists(candidate)) return candidate;
  for (const std::string& searchPath : searchPaths_) {
    const std::string folder = isAbsolute(searchPath) ? searchPath : joinPath(root_, searchPath);
    candidate = joinPath(folder, name);
    if (exists(candidate)) return candidate;
  }
  return {};
}

std::optional<std::string> Files::readBytes(const std::string& name) const {
  const std::string path = fullPathFor(name);
  if (path.empty()) return std::nullopt;
  SDL_RWops* file = openForReading(path);
  if (!file) return std::nullopt;
  std::string bytes;
  char chunk[64 * 1024];
  bool failed = false;
  for (;;) {
    SDL_ClearError();
    const size_t read = SDL_RWread(file, chunk, 1, sizeof chunk);
    bytes.append(chunk, read);
    if (read == sizeof chunk) continue;
    // A short read is the end of the file, or an error SDL has named.
    const char* error = SDL_GetError();
    failed = error && *error;
    if (failed) log("cannot read %s: %s", path.c_str(), error);
    break;
  }
  SDL_RWclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

void Files::setWritablePath(const std::string& folder, std::string* error) {
  if (folder.empty()) return;
  writable_ = folder.back() == '/' ? folder : folder + "/";
  std::error_code ec;
  std::filesystem::create_directories(writable_, ec);
  if (!ec) return;
  if (error) {
    *error = ec.message();
  } else {
    log("cannot create the writable folder %s: %s", writable_.c_str(), ec.message().c_str());
  }
}

}  // namespace bw
