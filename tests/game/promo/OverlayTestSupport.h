/*
 * Gives the overlay tests a common stage: a headless director, recorders for what leaves the game,
 * and builders for the rules texts and pictures the overlays read. Constructing OverlayStage puts
 * the shared settings back to their start values and hooks the recorders in; its destructor takes
 * the hooks out again. Rules and pictures are not stored by the constructor, so a test that needs
 * them stores them after the stage exists and before it starts the overlay.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Config.h"
#include "base/Files.h"
#include "base/Log.h"
#include "base/Settings.h"
#include "base/System.h"
#include "promo/BridgeTransport.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "support/HeadlessDirector.h"
#include "support/RecordingTransport.h"

namespace overlays_test {

inline const std::vector<std::string> kExitIds = {"com.veltrix.exitone", "com.veltrix.exittwo",
                                                  "com.veltrix.exitthree", "com.veltrix.exitfour"};
inline const std::vector<std::string> kThumbnailIds = {
    "com.veltrix.appone", "com.veltrix.apptwo", "com.veltrix.appthree", "com.veltrix.appfour"};
inline const std::string kStore = "market://details?id=";

// Needs at least four ids, as the indexing is unchecked. Ids go in as they are, so a test can pass
// malformed ones: a, b, c and d become a,b,c,d inside the ids element.
inline std::string exitRules(const std::vector<std::string>& ids) {
  return "<ids>" + ids[0] + "," + ids[1] + "," + ids[2] + "," + ids[3] +
         "</ids><img>http://127.0.0.1/veltrix_extra/images/exitImage.png</img>";
}

inline std::string startRules(const std::string& switch1, const std::string& switch2,
                              const std::vector<std::string>& ids, const std::string& adId) {
  // Fields are name=value pairs separated by a bar, and newApps holds a comma list. Like
  // exitRules() this needs four ids and escapes nothing, so a bar inside a value would start a new
  // field.
  return "adSwitchOne=" + switch1 + "|adSwitchTwo=" + switch2 +
         "|useCase=1|load=3|show=2|newApps=" + ids[0] + "," + ids[1] + "," + ids[2] + "," + ids[3] +
         "|newAppsImage=http://127.0.0.1/n.png|adApp=" + adId + "|adImage=http://127.0.0.1/a.png";
}

// The centre of a node's box in world (design) points: where a finger would touch it.
inline bw::Vec2 worldCentre(const bw::Node* node) {
  const bw::Rect box = node->getBoundingBox();
  const bw::Vec2 centre{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
  const bw::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(centre) : centre;
}

// A headless stage with the promotion keys as every start resets them, a recording Java side,
// URL opener and exit, and the log kept.
class OverlayStage {
 public:
  OverlayStage() {
    BridgeTransport::setCurrent(&sent);
    auto& settings = bw::Settings::instance();
    settings.setBool("touchState", true);
    settings.setBool("scaleY", false);
    settings.setBool("bannerAllowed", false);
    settings.setBool("isOnLoading", false);
    settings.setBool("isOnMain", false);
    settings.setBool("isAdShowing", false);
    for (const char* key : {"rulesMetaResponce", "rulesExitMetaResponce", "exitImagePath",
                            "adImagePath", "newImagePath"}) {
      settings.setString(key, "NULL");
    }
    for (const char* key : {"downloadAdImageComplete", "downloadExitImageComplete",
                            "downloadThumbImageComplete", "laodingImages"}) {
      settings.setBool(key, false);
    }
    bw::Config::instance().set("promoUrl", "");
    bw::Config::instance().set("privacyHost", "");
    bw::System::instance().takeOpenedUrls();
    // Records the status instead of ending the test process. The lambda holds this stage's
    // address, so the destructor has to unhook it, as it does the log sink and the transport.
    bw::System::instance().setExiter([this](int status) { exitStatus = status; });
    logSink_ = bw::addLogSink([this](const std::string& line) { log.push_back(line); });
  }
  ~OverlayStage() {
    bw::removeLogSink(logSink_);
    bw::System::instance().setExiter(nullptr);
    BridgeTransport::setCurrent(nullptr);
  }
  OverlayStage(const OverlayStage&) = delete;
  OverlayStage& operator=(const OverlayStage&) = delete;

  // The three pictures in the writable folder as the downloader leaves them, and their keys.
  static void storePictures() {
    auto& settings = bw::Settings::instance();
    const std::string folder = bw::Files::instance().writablePath();
    const std::string source = std::string(BW_SOURCE_DIR) + "/tools/promo_assets/";
    // Each row is the file name, the key for its path and the key for its done flag. Overwriting
    // lets a test call this again for each of its cases.
    for (const auto& [name, pathKey, doneKey] :
         {std::tuple{"exitImage.png", "exitImagePath", "downloadExitImageComplete"},
          std::tuple{"adImage.png", "adImagePath", "downloadAdImageComplete"},
          std::tuple{"newImage.png", "newImagePath", "downloadThumbImageComplete"}}) {
      std::filesystem::copy_file(source + name, folder + name,
                                 std::filesystem::copy_options::overwrite_existing);
      settings.setString(pathKey, folder + name);
      settings.setBool(doneKey, true);
    }
  }

  // A file in the writable folder that is no picture at all.
  static std::string storeGarbage(const std::string& name) {
    const std::string path = bw::Files::instance().writablePath() + name;
    // Starts with the first four bytes of a PNG signature, so a check of only these would accept
    // it. The temporary stream closes at the end of the statement, so the file is complete when
    // its path is returned.
    std::ofstream(path, std::ios::binary) << "\x89PNG not really a picture";
    return path;
  }

  bool logged(const std::string& part) const {
    for (const std::string& line : log) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> urls() { return bw::System::instance().takeOpenedUrls(); }

  bw::test::HeadlessDirector director;
  bw::test::SentTexts sent;
  std::vector<std::string> log;
  // Stays -1 until the game exits, which tells no exit from an exit with status 0.
  int exitStatus = -1;

 private:
  int logSink_ = 0;
};

}  // namespace overlays_test
