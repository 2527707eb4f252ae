#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bw {

// Asset lookup and the writable folder.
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
  // root, then in each search path in order. Empty when nothing is found.
  std::string fullPathFor(const std::string& name) const;
  bool exists(const std::string& path) const;
  std::optional<std::string> readText(const std::string& name) const;

  // The writable folder, always ending in "/"; created when set.
  void setWritablePath(const std::string& folder);
  const std::string& writablePath() const { return writable_; }
  // Removes what a killed run left in the writable folder: files (or links) whose names end in
  // ".part" or ".tmp", the temporary names of files written beside their final ones. Called at
  // start, before anything is written. Answers how many went.
  size_t removeLeftovers() const;

  // The defaults: root from BRINDLEWOOD_ASSETS or the build's assets folder; writable folder from
  // BRINDLEWOOD_DATA_DIR, else $XDG_DATA_HOME/brindlewood, else ~/.local/share/brindlewood.
  Files();

 private:
  std::string root_;
  std::vector<std::string> searchPaths_;
  std::string writable_;
};

}  // namespace bw
