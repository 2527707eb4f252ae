#include "base/Files.h"

#include <SDL_rwops.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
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

// A relative name of whole parts: no empty, "." or ".." part, so joined to a folder it names
// the entry a listing of that folder holds under the same name.
bool isPlainRelative(const std::string& name) {
  if (name.empty() || name.front() == '/') return false;
  size_t start = 0;
  for (;;) {
    const size_t end = name.find('/', start);
    const std::string_view part(name.data() + start,
                                (end == std::string::npos ? name.size() : end) - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// The most entries a listing holds: past it, the root is asked folder by folder.
constexpr size_t kMostListed = 200000;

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

void Files::setRoot(const std::string& root) {
  root_ = root;
  forgetListing();
}

void Files::addSearchPath(const std::string& relativeOrAbsolute) {
  if (relativeOrAbsolute.empty()) return;
  if (std::find(searchPaths_.begin(), searchPaths_.end(), relativeOrAbsolute) != searchPaths_.end())
    return;
  searchPaths_.push_back(relativeOrAbsolute);
  forgetListing();
}

void Files::clearSearchPaths() {
  searchPaths_.clear();
  forgetListing();
}

void Files::forgetListing() {
  std::lock_guard<std::mutex> lock(listingMutex_);
  listing_.reset();
  listed_ = false;
}

const Files::Listing* Files::rootListing() const {
  namespace fs = std::filesystem;
  std::lock_guard<std::mutex> lock(listingMutex_);
  if (listed_) return listing_.get();
  listed_ = true;
  std::error_code ec;
  if (!isAbsolute(root_) || !fs::is_directory(root_, ec)) return nullptr;
  auto listing = std::make_unique<Listing>();
  const fs::path base(root_);
  fs::recursive_directory_iterator it(base, fs::directory_options::follow_directory_symlink, ec);
  for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
    // A link counts as what it points at, as a lookup on the disk sees it: a broken one is not
    // there.
    std::error_code linkError;
    if (it->is_symlink(linkError) && !fs::exists(it->path(), linkError)) continue;
    listing->insert(it->path().lexically_relative(base).generic_string());
    if (listing->size() > kMostListed) return nullptr;
  }
  // A folder that could not be read whole could hide a name the disk would find.
  if (ec) return nullptr;
  listing_ = std::move(listing);
  return listing_.get();
}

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
  if (isAbsolute(name)) {
    // A path into the root (what an earlier lookup answered) is in the listing as well.
    const std::string root = root_.empty() || root_.back() == '/' ? root_ : root_ + "/";
    const bool inRoot = isAbsolute(root) && name.compare(0, root.size(), root) == 0 &&
                        isPlainRelative(name.substr(root.size()));
    if (const Listing* listing = inRoot ? rootListing() : nullptr) {
      return listing->count(name.substr(root.size())) ? name : std::string();
    }
    return exists(name) ? name : std::string();
  }
  const Listing* listing = isPlainRelative(name) ? rootListing() : nullptr;
  // Below the root, a listed name is there and an unlisted one is not; the rest asks the disk.
  const auto isThere = [&](const std::string& candidate, const std::string* folderBelowRoot) {
    if (!listing || !folderBelowRoot) return exists(candidate);
    return listing->count(folderBelowRoot->empty() ? name : *folderBelowRoot + "/" + name) != 0;
  };
  const std::string inRoot;
  std::string candidate = joinPath(root_, name);
  if (isThere(candidate, &inRoot)) return candidate;
  for (const std::string& searchPath : searchPaths_) {
    const bool belowRoot = !isAbsolute(searchPath);
    candidate = joinPath(belowRoot ? joinPath(root_, searchPath) : searchPath, name);
    const bool listable = belowRoot && isPlainRelative(searchPath);
    if (isThere(candidate, listable ? &searchPath : nullptr)) return candidate;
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
