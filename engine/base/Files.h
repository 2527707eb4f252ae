#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

struct SDL_RWops;

namespace bw {

// Asset lookup and the writable folder. Every file the engine reads goes through SDL's file access
// (openForReading), which on the phone also reaches the assets inside the app's package: there the
// root is empty and a relative name is an asset.
class Files {
 public:
  static Files& instance();

  // The default root that search paths are relative to (the assets folder).
  void setRoot(const std::string& root);
  const std::string& root() const { return root_; }
  // Appended in order after the root itself.
  void addSearchPath(const std::string& relativeOrAbsolute);
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }
  void clearSearchPaths();

  // An absolute path is answered as it stands if it exists; a relative name is looked up in the
  // root, then in each search path in order. Empty when nothing is found. The root's folders are
  // listed once (an absolute root on the file system): a lookup in the root and the search paths
  // below it, and an absolute path into the root, asks the listing, not the disk folder by folder.
  // The assets are the app's own and do not change while it runs; setting the root or a search path
  // lists them again.
  std::string fullPathFor(const std::string& name) const;
  // A path as fullPathFor answers it: absolute paths on the file system, relative ones through
  // SDL's file access (from the current folder, or the app's package on the phone).
  bool exists(const std::string& path) const;
  // The same, for a file that can be read (not a folder).
  bool isFile(const std::string& path) const;
  // Opens a path (as fullPathFor answers it) for reading. Null, with a log line naming the path,
  // when it cannot be opened. The caller closes it, or hands it to a loader that does.
  SDL_RWops* openForReading(const std::string& path) const;
  // The whole file of a name (looked up as fullPathFor does). Nothing when it is not found or
  // cannot be read (logged).
  std::optional<std::string> readBytes(const std::string& name) const;
  std::optional<std::string> readText(const std::string& name) const { return readBytes(name); }

  // The writable folder, always ending in "/"; created when set. When it cannot be created, the
  // reason goes to `error`, or to the log when no `error` is given.
  void setWritablePath(const std::string& folder, std::string* error = nullptr);
  const std::string& writablePath() const { return writable_; }
  // Removes what a killed run left in the writable folder: files (or links) whose names end in
  // ".part" or ".tmp", the temporary names of files written beside their final ones. Called at
  // start, before anything is written. Answers how many went.
  size_t removeLeftovers() const;

  // The player's own data folder when none is given: BRINDLEWOOD_DATA_DIR, else
  // $XDG_DATA_HOME/brindlewood (only an absolute XDG_DATA_HOME counts), else
  // ~/.local/share/brindlewood, else a folder in the current one.
  static std::string defaultWritableFolder();

  // The defaults: root from BRINDLEWOOD_ASSETS or the build's assets folder; the writable folder
  // is defaultWritableFolder(), not created until it is set.
  Files();

 private:
  // Every file and folder below the root, as relative paths; null when the root is not an
  // absolute folder that could be listed whole (lookups then ask the disk, as on the phone).
  using Listing = std::unordered_set<std::string>;
  const Listing* rootListing() const;
  void forgetListing();

  std::string root_;
  std::vector<std::string> searchPaths_;
  std::string writable_;
  mutable std::mutex listingMutex_;  // lookups may come from any thread
  mutable std::unique_ptr<Listing> listing_;
  mutable bool listed_ = false;  // listing_ is the root's (or the root cannot be listed)
};

}  // namespace bw
