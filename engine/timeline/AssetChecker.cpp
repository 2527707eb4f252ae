/*
 * Walks the assets root, sorts what it finds and puts each file of a known extension through the
 * loader for its kind. A log sink gathers what the loaders write meanwhile, and those lines, with
 * the problems found here, become the output lines. After each checked file the autorelease pool
 * is drained and the captured lines are taken, so neither objects nor messages carry over to the
 * next file. The return value counts the lines written, not the files.
 */
#include "timeline/AssetChecker.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "base/AutoreleasePool.h"
#include "base/Files.h"
#include "base/Log.h"
#include "particle/ParticleSystem.h"
#include "render/PictureFile.h"
#include "render/RenderDevice.h"
#include "render/TextureCache.h"
#include "scene/Node.h"
#include "timeline/SceneDocument.h"
#include "timeline/SceneFile.h"
#include "timeline/Timeline.h"

namespace bw {

namespace {

// Keeps every log line written while it lives.
class LogCapture {
 public:
  // The sink holds a pointer to this object, so the object must stay where it was built, and the
  // destructor must unregister the sink before the lines go away.
  LogCapture() {
    id_ = addLogSink([this](const std::string& line) { lines_.push_back(line); });
  }
  ~LogCapture() { removeLogSink(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Swapping leaves the store empty, so the next call returns only what was logged since this one.
  std::vector<std::string> take() {
    std::vector<std::string> lines;
    lines.swap(lines_);
    return lines;
  }

 private:
  int id_ = 0;
  std::vector<std::string> lines_;
};

// Lower-cases the result so that "Door.PNG" is handled as ".png". The lambda takes unsigned char
// because std::tolower is undefined for negative values.
std::string extensionOf(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// What the game's own loading does not log: tracks without their node in the file's own tree,
// and pictures named by image tracks.
void checkSceneTimeline(const SceneDocument& document, Node* tree,
                        std::vector<std::string>& problems) {
  if (!document.timeline) return;
  for (const TrackData& track : document.timeline->tracks) {
    const char* property = trackPropertyName(track.property);
    // The root's name is accepted separately, because tracks under that name drive the node the
    // timeline runs on.
    const bool found = (tree && tree->findDescendantByName(track.node)) ||
                       track.node == document.timeline->rootName;
    if (!found) {
      problems.push_back("timeline " + std::string(property) + " track names node \"" + track.node +
                         "\", which is not in the file's tree");
    }
    if (track.property != TrackProperty::Image) continue;
    for (const TrackKey& key : track.keys) {
      if (TextureCache::findPicture(key.image).empty()) {
        problems.push_back("timeline image track of \"" + track.node + "\": picture \"" +
                           key.image + "\" not found");
      }
    }
  }
}

std::vector<std::string> checkScene(const std::string& fullPath) {
  std::vector<std::string> problems;
  std::shared_ptr<const SceneDocument> document = SceneFile::load(fullPath);
  if (!document) return problems;  // the reason is in the log
  // The tree is needed for the track check below, while the timeline is built only for what its
  // loading logs.
  Node* tree = SceneFile::createNode(fullPath);
  SceneFile::createTimeline(fullPath);
  checkSceneTimeline(*document, tree, problems);
  return problems;
}

// An empty result means the picture passed.
std::vector<std::string> checkPackedPicture(const std::string& fullPath) {
  std::optional<std::string> bytes = Files::instance().readText(fullPath);
  if (!bytes) return {"cannot be read"};
  std::string error;
  if (!PictureFile::verify(bytes->data(), bytes->size(), error)) return {error};
  return {};
}

}  // namespace

int checkAssets(std::ostream& out) {
  const std::filesystem::path root(Files::instance().root());
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // A failed step ends the walk with ec set. That adds one failure below, and the files found
  // before it are still checked.
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(it->path());
  }
  int failures = 0;
  if (ec) {
    out << root.string() << ": cannot be listed (" << ec.message() << ")\n";
    ++failures;
  }
  // Directory order is unspecified; sorting gives the report the same order on every run.
  std::sort(files.begin(), files.end());

  // Each file afresh, whatever was read before.
  SceneFile::clearCache();
  LogCapture capture;
  for (const std::filesystem::path& path : files) {
    const std::string extension = extensionOf(path);
    const std::string full = path.string();
    std::vector<std::string> problems;
    bool loaded = true;
    if (extension == ".csb") {
      problems = checkScene(full);
    } else if (extension == ".plist") {
      loaded = ParticleSystem::create(full) != nullptr;
    } else if (extension == ".png") {
      // The file itself, not what its name finds: a packed picture beside it would be found first.
      loaded = RenderDevice::shared().loadTexture(full) != nullptr;
      std::filesystem::path packed = path;
      packed.replace_extension(PictureFile::kExtension);
      if (Files::instance().exists(packed.string())) {
        problems.push_back("never read: the packed picture " + packed.filename().string() +
                           " beside it is what the game loads");
      }
    } else if (extension == PictureFile::kExtension) {
      problems = checkPackedPicture(full);
    } else if (extension == ".mp3") {
      std::string error;
      loaded = AudioEngine::canDecode(full, &error);
      if (!loaded && !error.empty()) problems.push_back(error);
    } else {
      // Other kinds of file are passed over and count as neither checked nor failed.
      continue;
    }
    // The check runs outside the frame loop: the trees, timelines and emitters it made are
    // released here, as a frame's end would.
    AutoreleasePool::instance().drain();
    // What the loaders logged comes first: it names the reason best.
    std::vector<std::string> logged = capture.take();
    problems.insert(problems.begin(), logged.begin(), logged.end());
    // Guarantees that a failed load is counted even when its loader gave no reason.
    if (!loaded && problems.empty()) problems.push_back("cannot be loaded");
    const std::string relative = path.lexically_relative(root).generic_string();
    for (const std::string& problem : problems) {
      out << relative << ": " << problem << "\n";
      // A file with three problems adds three.
      ++failures;
    }
  }
  TextureCache::instance().removeUnusedTextures();
  SceneFile::clearCache();
  return failures;
}

}  // namespace bw
