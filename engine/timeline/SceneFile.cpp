/*
 * Turns a scene file name into a parsed document, and that document into a node tree or a
 * timeline. Both ways in go through load, which resolves the name to a full path and keeps one
 * parse result per path in a process-wide map. The tree is built by recursion over the parsed
 * nodes; at an instance the builder goes back to load for the nested file and grafts its root in
 * place. Trouble with a picture, label, particle file or instance is logged with the node's path
 * in the file, and something empty takes its place, so the rest of the tree still gets built.
 */
#include "timeline/SceneFile.h"

#include <map>
#include <vector>

#include "base/Files.h"
#include "base/Log.h"
#include "particle/ParticleSystem.h"
#include "render/TextureCache.h"
#include "scene/Node.h"
#include "scene/Sprite.h"
#include "timeline/SceneDocument.h"
#include "timeline/Timeline.h"
#include "ui/Label.h"
#include "ui/TouchWidget.h"

namespace bw {

namespace {

// A failed parse is kept as well, with a null document and its message, so a broken file is not
// parsed again and every later load can log the same reason.
struct CachedDocument {
  std::shared_ptr<const SceneDocument> document;
  std::string error;  // why the document is null
};

// Created on first use, so it does not depend on the order in which other globals are set up.
std::map<std::string, CachedDocument>& cache() {
  static std::map<std::string, CachedDocument> documents;
  return documents;
}

// Keeps the trailing slash so a file name can be appended directly: "rooms/hall.x" gives "rooms/".
// A path without a slash gives "", which makes findIncluded skip its second lookup.
std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Builds one tree; `including_` holds the files being built, outermost first, so a file that
// includes itself (directly or through others) is caught.
class TreeBuilder {
 public:
  Node* buildDocument(const SceneDocument& document, const std::string& label) {
    // Pushed before the children are built and popped after, so the list is the chain of open
    // files and not every file seen. One file may therefore be instanced twice side by side, but
    // not inside itself.
    including_.push_back(document.path);
    Node* root = build(document.root, label, folderOf(document.path), "");
    including_.pop_back();
    return root;
  }

 private:
  // The types whose anchor is the middle when the file gives none; the others get (0, 0).
  static bool isCentred(SceneNodeType type) {
    return type == SceneNodeType::Sprite || type == SceneNodeType::Label ||
           type == SceneNodeType::Widget || type == SceneNodeType::Particle;
  }

  // Gives log lines a path such as "/Root/Panel/(unnamed)"; the root's parent path is empty, hence
  // the leading slash.
  static std::string describe(const std::string& parentPath, const SceneNodeData& data) {
    return parentPath + "/" + (data.name.empty() ? std::string("(unnamed)") : data.name);
  }

  Node* build(const SceneNodeData& data, const std::string& label, const std::string& folder,
              const std::string& parentPath) {
    // The label and folder pass unchanged to the children, which belong to the same file;
    // buildInstance switches both when it enters a nested one.
    const std::string where = describe(parentPath, data);
    Node* node = nullptr;
    int z = data.z.value_or(0);
    if (data.type == SceneNodeType::Instance) {
      node = buildInstance(data, label, folder, where);
      // Without a z of its own an instance keeps the one its nested root was built with: root z 5
      // and no z here gives 5, while a z of 2 here gives 2.
      if (!data.z) z = node->getLocalZOrder();
      // The nested root already has its own keys and defaults. Writing defaults again would wipe
      // them, so just the keys written on the instance override it.
      applyKeys(*node, data, /*onlyWritten=*/true);
    } else {
      node = create(data, label, where);
      applyKeys(*node, data, /*onlyWritten=*/false);
      // Set explicitly so the result does not depend on the anchor a class starts with.
      if (!data.anchor) node->setAnchorPoint(isCentred(data.type) ? Vec2(0.5f, 0.5f) : Vec2());
    }
    node->setLocalZOrder(z);
    for (const SceneNodeData& childData : data.children) {
      // The child's z is read back from the node and not from childData, because for an instance
      // it may come from the nested file.
      Node* child = build(childData, label, folder, where);
      node->addChild(child, child->getLocalZOrder());
    }
    return node;
  }

  // Every key written in the file; `onlyWritten` false also sets the defaults that differ from a
  // new node's.
  static void applyKeys(Node& node, const SceneNodeData& data, bool onlyWritten) {
    // An unnamed instance keeps the name of its nested root; any other node takes the name even
    // when it is empty.
    if (!onlyWritten || !data.name.empty()) node.setName(data.name);
    if (data.tag) node.setTag(*data.tag);
    if (data.position) node.setPosition(*data.position);
    if (data.anchor) node.setAnchorPoint(*data.anchor);
    // A sprite takes its size from its picture; the written size is for one without.
    if (data.size && (onlyWritten || data.type != SceneNodeType::Sprite)) {
      node.setContentSize(*data.size);
    }
    if (data.scale) node.setScale(data.scale->x, data.scale->y);
    if (data.rotation) node.setRotation(*data.rotation);
    if (data.visible) node.setVisible(*data.visible);
    // The cast does not clamp, so the value must already lie within 0..255.
    if (data.opacity) node.setOpacity(static_cast<uint8_t>(*data.opacity));
    if (data.color) node.setColor(*data.color);
    if (data.globalZ) node.setGlobalZOrder(*data.globalZ);
  }

  static Node* create(const SceneNodeData& data, const std::string& label,
                      const std::string& where) {
    switch (data.type) {
      case SceneNodeType::Sprite:
        return createSprite(data, label, where);
      case SceneNodeType::Label:
        // Null comes back for an unusable font size, or when neither the named font nor the
        // bundled one opens.
        if (Label* text = Label::create(data.text, data.font, data.fontSize)) return text;
        log("scene file \"%s\": %s: the label cannot be made, an empty node stands in",
            label.c_str(), where.c_str());
        return Node::create();
      case SceneNodeType::Widget: {
        // A picture that fails leaves the widget in place, so it still takes touches as the file
        // says and a timeline's image track can still bind to it.
        TouchWidget* widget = TouchWidget::create();
        if (data.image.empty()) {
          // A bare touch area.
        } else if (TextureCache::findPicture(data.image).empty()) {
          log("scene file \"%s\": %s: picture \"%s\" not found", label.c_str(), where.c_str(),
              data.image.c_str());
        } else if (!widget->loadTexture(data.image)) {
          log("scene file \"%s\": %s: picture \"%s\" cannot be loaded", label.c_str(),
              where.c_str(), data.image.c_str());
        }
        widget->setTouchEnabled(data.touchEnabled);
        return widget;
      }
      case SceneNodeType::Particle:
        // Looked up before loading so the log can tell a missing file from a broken one. Unlike an
        // instance, it is not searched for next to the including file.
        if (!data.file.empty() && !Files::instance().fullPathFor(data.file).empty()) {
          if (ParticleSystem* particles = ParticleSystem::create(data.file)) {
            if (!data.autoStart) particles->stopSystem();
            return particles;
          }
          log("scene file \"%s\": %s: particle file \"%s\" cannot be loaded, an empty node "
              "stands in",
              label.c_str(), where.c_str(), data.file.c_str());
        } else {
          log("scene file \"%s\": %s: particle file \"%s\" not found, an empty node stands in",
              label.c_str(), where.c_str(), data.file.c_str());
        }
        return Node::create();
      case SceneNodeType::Node:
      // build sends instances to buildInstance, so they do not come through here.
      case SceneNodeType::Instance:
        break;
    }
    return Node::create();
  }

  static Sprite* createSprite(const SceneNodeData& data, const std::string& label,
                              const std::string& where) {
    // The result is a sprite even without a picture, so flipping, blending and image tracks keep
    // working on it.
    Sprite* sprite = nullptr;
    if (!data.image.empty()) {
      if (TextureCache::findPicture(data.image).empty()) {
        log("scene file \"%s\": %s: picture \"%s\" not found", label.c_str(), where.c_str(),
            data.image.c_str());
      } else {
        sprite = data.rect ? Sprite::create(data.image, *data.rect) : Sprite::create(data.image);
        if (!sprite) {
          log("scene file \"%s\": %s: picture \"%s\" cannot be loaded", label.c_str(),
              where.c_str(), data.image.c_str());
        }
      }
    }
    if (!sprite) {
      // Empty, with the size the file gives, so the layout and hit boxes stay as designed.
      sprite = Sprite::create();
      // Has to happen here, because applyKeys skips the written size of a sprite.
      if (data.size) sprite->setContentSize(*data.size);
    }
    if (data.flipX) sprite->setFlippedX(true);
    if (data.additive) sprite->setAdditiveBlending(true);
    return sprite;
  }

  std::string findIncluded(const std::string& file, const std::string& folder) const {
    // The search paths win over the including file's folder. For "door.x" named in
    // "/data/rooms/hall.x", the second try is "/data/rooms/door.x"; a name starting with a slash
    // gets no second try.
    if (file.empty()) return {};
    std::string path = Files::instance().fullPathFor(file);
    // Next to the including file, for scene files kept together outside the search paths.
    if (path.empty() && !folder.empty() && file.front() != '/') {
      path = Files::instance().fullPathFor(folder + file);
    }
    return path;
  }

  Node* buildInstance(const SceneNodeData& data, const std::string& label,
                      const std::string& folder, const std::string& where) {
    const std::string path = findIncluded(data.file, folder);
    if (path.empty()) {
      log("scene file \"%s\": %s: instance of \"%s\", which is not found; an empty node stands in",
          label.c_str(), where.c_str(), data.file.c_str());
      return Node::create();
    }
    // Resolved paths are compared, since one file can be written under several names. If A
    // includes B and B includes A, the list is A, B when A turns up again, and the recursion ends
    // there.
    for (const std::string& outer : including_) {
      if (outer == path) {
        log("scene file \"%s\": %s: instance of \"%s\" includes itself; an empty node stands in",
            label.c_str(), where.c_str(), data.file.c_str());
        return Node::create();
      }
    }
    // This reference keeps the document alive while its subtree is built.
    std::shared_ptr<const SceneDocument> document = SceneFile::load(path);
    if (!document) {
      log("scene file \"%s\": %s: instance of \"%s\", which cannot be read; an empty node "
          "stands in",
          label.c_str(), where.c_str(), data.file.c_str());
      return Node::create();
    }
    // The instance's file name becomes the label, so log lines from inside name the nested file.
    return buildDocument(*document, data.file);
  }

  std::vector<std::string> including_;
};

}  // namespace

std::shared_ptr<const SceneDocument> SceneFile::load(const std::string& fileName) {
  // The resolved path is the cache key, so different names for one file share an entry.
  const std::string path = Files::instance().fullPathFor(fileName);
  if (path.empty()) {
    log("scene file \"%s\": not found", fileName.c_str());
    return nullptr;
  }
  auto& documents = cache();
  auto found = documents.find(path);
  if (found == documents.end()) {
    CachedDocument entry;
    std::optional<std::string> text = Files::instance().readText(path);
    if (!text) {
      log("scene file \"%s\": cannot be read", fileName.c_str());
      return nullptr;  // not remembered: it may be readable later
    }
    std::string error;
    entry.document = SceneDocument::parse(*text, fileName, path, error);
    entry.error = error;
    // Stored whether or not the parse succeeded; an unreadable file has already returned above.
    found = documents.emplace(path, std::move(entry)).first;
  }
  if (!found->second.document) {
    // Logged on each call, also when the failure comes from the cache.
    log("scene file \"%s\": %s", fileName.c_str(), found->second.error.c_str());
  }
  return found->second.document;
}

// Drops just the map's own references: documents still held elsewhere live on, and the next load
// reads the file again, even one that failed to parse before.
void SceneFile::clearCache() { cache().clear(); }

Node* SceneFile::createNode(const std::string& fileName) {
  std::shared_ptr<const SceneDocument> document = load(fileName);
  if (!document) return nullptr;
  // A new builder per call, so the chain of including files starts empty.
  TreeBuilder builder;
  return builder.buildDocument(*document, fileName);
}

Timeline* SceneFile::createTimeline(const std::string& fileName) {
  std::shared_ptr<const SceneDocument> document = load(fileName);
  if (!document) return nullptr;
  // A document can be valid without a usable timeline; its tree can still be built, and the reason
  // is kept apart from the parse error.
  if (!document->timeline) {
    log("scene file \"%s\": %s", fileName.c_str(), document->timelineError.c_str());
    return nullptr;
  }
  // The timeline gets its own shared reference to the data, so clearing the cache does not disturb
  // a running one.
  return Timeline::create(document->timeline, fileName);
}

}  // namespace bw
