#include "base/Files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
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

std::string defaultWritableFolder() {
  std::string folder = envOrEmpty("BRINDLEWOOD_DATA_DIR");
  if (!folder.empty()) return folder;
  folder = envOrEmpty("XDG_DATA_HOME");
  if (!folder.empty()) return joinPath(folder, "brindlewood");
  folder = envOrEmpty("HOME");
  if (!folder.empty()) return joinPath(folder, ".local/share/brindlewood");
  return "./brindlewood-data";
}

}  // namespace

Files& Files::instance() {
  static Files files;
  return files;
}

Files::Files() : root_(defaultRoot()) { setWritablePath(defaultWritableFolder()); }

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
  std::error_code ec;
  return std::filesystem::exists(path, ec);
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

std::optional<std::string> Files::readText(const std::string& name) const {
  const std::string path = fullPathFor(name);
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log("cannot open %s", path.c_str());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    log("cannot read %s", path.c_str());
    return std::nullopt;
  }
  return text.str();
}

size_t Files::removeLeftovers() const {
  namespace fs = std::filesystem;
  if (writable_.empty()) return 0;
  size_t removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(writable_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const bool temporary = name.ends_with(".part") || name.ends_with(".tmp");
    std::error_code typeError;
    // A link is removed itself, never what it points at; folders are left alone.
    const fs::file_status status = it->symlink_status(typeError);
    if (!temporary || typeError || !(fs::is_regular_file(status) || fs::is_symlink(status))) {
      continue;
    }
    std::error_code removeError;
    if (fs::remove(it->path(), removeError)) {
      ++removed;
    } else if (removeError) {
      log("cannot remove the leftover %s: %s", it->path().c_str(), removeError.message().c_str());
    }
  }
  if (removed > 0) log("removed %zu leftover temporary files from %s", removed, writable_.c_str());
  return removed;
}

void Files::setWritablePath(const std::string& folder) {
  if (folder.empty()) return;
  writable_ = folder.back() == '/' ? folder : folder + "/";
  std::error_code ec;
  std::filesystem::create_directories(writable_, ec);
  if (ec) log("cannot create the writable folder %s: %s", writable_.c_str(), ec.message().c_str());
}

}  // namespace bw
