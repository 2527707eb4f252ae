/*
 * Turns two small texts from the rules server into stored settings and promotion pictures.
 * callForLinks sends up to two requests; each completion stores its text in StoredSettings, parses
 * it and starts downloads, one tag per picture. A picture is decoded in the downloader's file
 * check on a worker thread and waits in a mutex-guarded map until successCallback makes it a
 * texture and sets the stored flag for its tag; errorCallback clears that flag. The overlays then
 * work from the stored texts, paths and flags.
 */
#include "promo/Promotion.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "base/Config.h"
#include "base/Files.h"
#include "base/Log.h"
#include "framework/StoredSettings.h"
#include "net/Downloader.h"
#include "net/HttpClient.h"
#include "net/TransferWorker.h"
#include "promo/DecimalText.h"
#include "render/PictureHeader.h"
#include "render/Texture.h"

namespace {

constexpr const char* kExitRulesPath = "/veltrix_extra/universal/back_exit.xml";
constexpr const char* kStartRulesPath = "/veltrix_extra/universal/start_universal_landscape.txt";
constexpr const char* kRequestTag = "Get Response";
constexpr int kTimeoutSeconds = 4;
// A picture may take this long to arrive in full, however steadily it trickles in.
constexpr int kPictureSeconds = 30;
constexpr size_t kMaxPictureFileBytes = 16u * 1024u * 1024u;

// These tags come back with the success and error reports, where they alone decide which stored
// flag changes. A new tag needs a branch in both callbacks.
constexpr const char* kExitLoader = "exitLoader";
constexpr const char* kPromotionLoader = "promotionLoader";
constexpr const char* kThumbLoader = "thumbLoader";

Promotion* sharedInstance = nullptr;

// Splits at every separator; pieces past `maxPieces` are dropped.
std::vector<std::string> split(const std::string& text, char separator, size_t maxPieces) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (pieces.size() < maxPieces) {
    const size_t end = text.find(separator, start);
    if (end == std::string::npos) {
      // After a trailing separator `start` equals the text's size and substr gives an empty piece:
      // "a," makes two pieces, and an empty text makes one.
      pieces.push_back(text.substr(start));
      break;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

// Servers end their texts with a line break (or CRLF); it belongs to no field.
std::string withoutTrailingLineBreaks(const std::string& text) {
  // Without this the last start field, the ad picture's address, would keep the line break.
  size_t end = text.size();
  while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
  return text.substr(0, end);
}

// Brought into 0 to 30: a value of 45 becomes 30, and -5 becomes 0.
int adSeconds(const std::string& value) {
  return std::clamp(readLeadingInteger(value), 0, Promotion::kMaxAdSeconds);
}

// A download's file name is fixed by the game; anything that could leave the writable folder is
// refused.
bool isPlainFileName(const std::string& name) {
  // ".." holds no separator, so it needs its own test; "../x" is caught by the slash.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

}  // namespace

int Promotion::StartRules::useCase() const { return readLeadingInteger(values[2]); }
int Promotion::StartRules::load() const { return adSeconds(values[3]); }
int Promotion::StartRules::show() const { return adSeconds(values[4]); }

// Places are kept: "a,b" fills the first two and leaves the others empty, and an id of the wrong
// form is emptied where it stands. The overlay relies on this, as it picks the id by the
// thumbnail's frame number.
std::array<std::string, 4> Promotion::StartRules::thumbnailIds() const {
  std::array<std::string, 4> ids;
  const std::vector<std::string> pieces = split(values[5], ',', ids.size());
  for (size_t i = 0; i < pieces.size(); ++i) ids[i] = checkedAppId(pieces[i]);
  return ids;
}

std::string Promotion::StartRules::adId() const { return checkedAppId(values[7]); }

// Hand-over point between the worker that decodes and the main thread that uploads, keyed by
// storage path. Both sides must hold the mutex while they touch the map.
struct Promotion::DecodedPictures {
  std::mutex mutex;
  std::map<std::string, bw::DecodedPicture> byPath;
};

Promotion* Promotion::instance() {
  if (!sharedInstance) sharedInstance = new Promotion();
  return sharedInstance;
}

bool Promotion::hasInstance() { return sharedInstance != nullptr; }

Promotion::Promotion()
    : downloader_(std::make_unique<bw::Downloader>(
          [this](const bw::DownloadError& error) { errorCallback(error); },
          [this](double total, double downloaded, const std::string& url,
                 const std::string& customId) {
            progressCallback(total, downloaded, url, customId);
          },
          [this](const std::string& sourceUrl, const std::string& storagePath, const std::string&,
                 const std::string& tag) { successCallback(sourceUrl, storagePath, tag); })),
      decoded_(std::make_shared<DecodedPictures>()),
      self_(std::make_shared<Promotion*>(this)) {
  // On the worker thread: a picture whose header claims more than an overlay can show is refused
  // before a pixel is unpacked, and one that passes is decoded there, never on the main thread.
  downloader_->setTotalTimeout(kPictureSeconds);
  // The check captures its own share of the store, not `this`. Members are destroyed in reverse
  // order, decoded_ before downloader_, so this share keeps the map alive for as long as the
  // downloader holds the check.
  downloader_->setFileCheck([decoded = decoded_](const std::string& path,
                                                 const bw::DownloadUnit& unit,
                                                 std::string& reason) {
    bw::DecodedPicture picture;
    if (!bw::decodePictureFile(path, bw::PictureLimits{}, kMaxPictureFileBytes, picture, reason)) {
      return false;
    }
    // Locked only after the slow decoding, so the main thread waits at most for a map update.
    std::lock_guard<std::mutex> lock(decoded->mutex);
    // Filed under the unit's storage path, not `path`, because the success report names the
    // storage path and keepDecodedPicture looks it up by that.
    decoded->byPath[unit.storagePath] = std::move(picture);
    return true;
  });
}

Promotion::~Promotion() {
  // An object made beside the shared one must not clear the pointer to it.
  if (sharedInstance == this) sharedInstance = nullptr;
  for (auto& [path, texture] : pictures_) texture->release();
}

// The returned pointer is borrowed: a later download to the same path releases the map's
// reference, so a caller that keeps the texture needs a reference of its own.
bw::Texture* Promotion::downloadedPicture(const std::string& path) const {
  const auto found = pictures_.find(path);
  return found == pictures_.end() ? nullptr : found->second;
}

void Promotion::keepDecodedPicture(const std::string& storagePath) {
  bw::DecodedPicture picture;
  {
    std::lock_guard<std::mutex> lock(decoded_->mutex);
    const auto found = decoded_->byPath.find(storagePath);
    if (found == decoded_->byPath.end()) return;
    picture = std::move(found->second);
    decoded_->byPath.erase(found);
  }
  // Created after the lock is gone, so an upload never holds up the worker. If it fails, the
  // path's earlier texture stays in use.
  bw::Texture* texture = bw::createTexture(picture, storagePath);
  if (!texture) return;
  texture->retain();
  if (auto old = pictures_.find(storagePath); old != pictures_.end()) old->second->release();
  pictures_[storagePath] = texture;
}

// A missing answer or another status is turned down without a log line; only the length is logged.
// 65536 bytes still pass, 65537 do not.
bool Promotion::isUsableRulesAnswer(const bw::HttpResponse* response, const char* what) {
  if (!response || response->getResponseCode() != 200) return false;
  if (response->getBody().size() > kMaxRulesBytes) {
    bw::log("promotion: the %s rules text is %zu bytes, over %zu; ignored as garbage", what,
            response->getBody().size(), kMaxRulesBytes);
    return false;
  }
  return true;
}

std::string Promotion::rulesUrl(const std::string& path) {
  // The paths begin with a slash, so the server's trailing ones go: "host//" and "/a.txt" give
  // "host/a.txt".
  std::string server = bw::Config::instance().get("promoUrl");
  while (!server.empty() && server.back() == '/') server.pop_back();
  return server + path;
}

void Promotion::callForLinks() {
  bw::HttpClient* client = bw::HttpClient::getInstance();
  // What is shared is a small cell holding this object's address, not the object, so a pending
  // request can tell whether it still exists without keeping it alive.
  std::weak_ptr<Promotion*> weak = self_;
  client->setTimeoutForRead(kRulesReadTimeoutSeconds);
  if (!StoredSettings::downloadExitImageComplete.get()) {
    client->setTimeoutForConnect(kTimeoutSeconds);
    client->get(rulesUrl(kExitRulesPath), kRequestTag,
                [weak](bw::HttpClient* from, bw::HttpResponse* response) {
                  if (auto self = weak.lock()) (*self)->onExitRulesCompleted(from, response);
                });
  }
  // Either flag being false is enough to ask again; the exit check above looks at its own flag
  // only.
  if (!(StoredSettings::downloadAdImageComplete.get() && StoredSettings::laodingImages.get())) {
    client->setTimeoutForConnect(kTimeoutSeconds);
    client->get(rulesUrl(kStartRulesPath), kRequestTag,
                [weak](bw::HttpClient* from, bw::HttpResponse* response) {
                  if (auto self = weak.lock()) (*self)->onStartRulesCompleted(from, response);
                });
  }
}

void Promotion::onExitRulesCompleted(bw::HttpClient*, bw::HttpResponse* response) {
  if (!isUsableRulesAnswer(response, "exit")) {
    StoredSettings::laodingImages.set(false);
    return;
  }
  StoredSettings::rulesExitMetaResponce.set(response->getBody());
  exitRules_ = parseExitRules(StoredSettings::rulesExitMetaResponce.get());
  // Called even when the text held no address: downloadImageFromUrl judges it, and a refusal wipes
  // the stored exit rules again through errorCallback.
  downLoadImageExit();
}

void Promotion::onStartRulesCompleted(bw::HttpClient*, bw::HttpResponse* response) {
  if (!isUsableRulesAnswer(response, "start")) {
    StoredSettings::laodingImages.set(false);
    return;
  }
  StoredSettings::rulesMetaResponce.set(response->getBody());
  startRules_ = parseStartRules(StoredSettings::rulesMetaResponce.get());
  // A short text is still used here as far as it goes, whereas mainAd::readStartRules turns it
  // down as a whole.
  if (startRules_.fieldsPresent < StartRules::kFieldCount) {
    bw::log("promotion: start rules hold %zu of %zu fields", startRules_.fieldsPresent,
            StartRules::kFieldCount);
  }
  // A value the text does not hold leaves the game's current one in place.
  if (startRules_.fieldsPresent > 2) StoredSettings::useCase.set(startRules_.useCase());
  // The count must exceed the index: a text of four fields sets useCase and load but leaves show
  // alone.
  if (startRules_.fieldsPresent > 3) StoredSettings::load.set(startRules_.load());
  if (startRules_.fieldsPresent > 4) StoredSettings::show.set(startRules_.show());
  if (!startRules_.thumbnailUrl().empty()) downLoadImageThumb();
  if (!startRules_.adImageUrl().empty()) downLoadImagePro();
}

void Promotion::downLoadImageExit() {
  // One try per object: nothing sets this flag back, so neither a second answer nor a failure
  // starts the picture again.
  if (exitImageStarted_) return;
  exitImageStarted_ = true;
  // Cleared before the download starts, so the flag does not vouch for a file that is being
  // replaced.
  StoredSettings::downloadExitImageComplete.set(false);
  StoredSettings::exitImagePath.set(bw::Files::instance().writablePath() + "exitImage.png");
  // The name must match the path stored above, since the download is saved under the folder plus
  // this name.
  downloadImageFromUrl({exitRules_.imageUrl}, {"exitImage.png"}, kExitLoader);
}

void Promotion::downLoadImagePro() {
  if (adImageStarted_) return;
  adImageStarted_ = true;
  StoredSettings::downloadAdImageComplete.set(false);
  StoredSettings::adImagePath.set(bw::Files::instance().writablePath() + "adImage.png");
  // With this tag a failure also wipes the stored start rules; with the thumbnail's it does not.
  downloadImageFromUrl({startRules_.adImageUrl()}, {"adImage.png"}, kPromotionLoader);
}

void Promotion::downLoadImageThumb() {
  if (thumbImageStarted_) return;
  thumbImageStarted_ = true;
  StoredSettings::downloadThumbImageComplete.set(false);
  StoredSettings::newImagePath.set(bw::Files::instance().writablePath() + "newImage.png");
  downloadImageFromUrl({startRules_.thumbnailUrl()}, {"newImage.png"}, kThumbLoader);
}

// Pairs each address with the name at the same index and sends the good pairs as one batch. A bad
// pair does not stop the others.
void Promotion::downloadImageFromUrl(const std::vector<std::string>& urls,
                                     const std::vector<std::string>& fileNames,
                                     const std::string& tag) {
  StoredSettings::laodingImages.set(true);
  const std::string& folder = bw::Files::instance().writablePath();
  std::vector<bw::DownloadUnit> units;
  std::vector<bw::DownloadError> refused;
  for (size_t i = 0; i < urls.size(); ++i) {
    const std::string& url = urls[i];
    if (i >= fileNames.size() || !isPlainFileName(fileNames[i])) {
      bw::log("promotion: no usable file name for %s image %zu; not downloaded", tag.c_str(), i);
      refused.push_back({tag, url, url, 0, "no usable file name"});
      continue;
    }
    // The address comes from the downloaded rules: only web addresses are fetched.
    if (!bw::TransferWorker::isHttpUrl(url)) {
      bw::log("promotion: %s image address \"%s\" is not an http(s) URL; not downloaded",
              tag.c_str(), bw::printableForLog(url).c_str());
      refused.push_back({tag, url, url, 0, "not an http(s) URL"});
      continue;
    }
    units.push_back({url, folder + fileNames[i], url});
  }
  downloader_->setConnectionTimeout(kTimeoutSeconds);
  if (!units.empty()) downloader_->downloadAsync(units, tag);
  // Reported last and within this call, so a refusal has already reset the stored values when the
  // caller gets control back.
  for (const bw::DownloadError& error : refused) errorCallback(error);
}

void Promotion::successCallback(const std::string&, const std::string& storagePath,
                                const std::string& tag) {
  ++reportCount_;
  // The texture comes before the flag, so code that sees the flag set finds the texture if one
  // could be made. The flag is set either way.
  keepDecodedPicture(storagePath);
  if (tag == kExitLoader) {
    StoredSettings::downloadExitImageComplete.set(true);
  } else if (tag == kPromotionLoader) {
    StoredSettings::downloadAdImageComplete.set(true);
  } else if (tag == kThumbLoader) {
    StoredSettings::downloadThumbImageComplete.set(true);
  }
}

void Promotion::errorCallback(const bw::DownloadError& error) {
  ++reportCount_;
  // Tied to its own batch by tag: the downloads finish in any order.
  if (error.batchTag == kExitLoader) {
    StoredSettings::rulesExitMetaResponce.set(StoredSettings::kNothingStored);
    StoredSettings::downloadExitImageComplete.set(false);
  } else if (error.batchTag == kPromotionLoader) {
    // With nothing stored, mainAd::init goes straight to the privacy panel without asking the
    // server.
    StoredSettings::rulesMetaResponce.set(StoredSettings::kNothingStored);
    StoredSettings::downloadAdImageComplete.set(false);
  } else if (error.batchTag == kThumbLoader) {
    // The start rules stay, because the ad picture depends on the same text.
    StoredSettings::downloadThumbImageComplete.set(false);
  } else {
    bw::log("promotion: download error for unknown batch \"%s\"", error.batchTag.c_str());
  }
}

void Promotion::progressCallback(double, double, const std::string&, const std::string&) {}

// Cuts at commas first and looks for tags afterwards, so "<ids>a,b,c,d</ids><img>P</img>" leaves
// "d</ids><img>P</img>" as the fourth piece. A comma inside the address cuts off "</img>", and
// imageUrl stays empty.
Promotion::ExitRules Promotion::parseExitRules(const std::string& text) {
  constexpr size_t kExitFieldCount = 9;
  const std::vector<std::string> fields =
      split(withoutTrailingLineBreaks(text), ',', kExitFieldCount);
  auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : std::string(); };

  ExitRules rules;
  std::string first = field(0);
  const size_t idsTag = first.rfind("<ids>");
  // Skips the five characters of the tag and whatever stood before its last occurrence.
  if (idsTag != std::string::npos) first = first.substr(idsTag + 5);
  rules.ids[0] = checkedAppId(first);
  rules.ids[1] = checkedAppId(field(1));
  rules.ids[2] = checkedAppId(field(2));

  const std::string fourth = field(3);
  const size_t idsEnd = fourth.find("</ids>");
  rules.ids[3] = checkedAppId(fourth.substr(0, idsEnd));
  if (idsEnd != std::string::npos) {
    const std::string rest = fourth.substr(idsEnd + 6);
    const size_t open = rest.find("<img>");
    if (open != std::string::npos) {
      const size_t close = rest.find("</img>", open + 5);
      // For "<img>P</img>" open is 0 and close is 6, so one character is taken from position 5.
      if (close != std::string::npos) rules.imageUrl = rest.substr(open + 5, close - open - 5);
    }
  }
  return rules;
}

Promotion::StartRules Promotion::parseStartRules(const std::string& text) {
  StartRules rules;
  const std::vector<std::string> fields =
      split(withoutTrailingLineBreaks(text), '|', StartRules::kFieldCount);
  // At least 1, even for an empty text, because split then returns one empty piece.
  rules.fieldsPresent = fields.size();
  for (size_t i = 0; i < fields.size(); ++i) {
    // The last "=" counts, so a value cannot hold one itself: "a=b=c" gives "c".
    const size_t equals = fields[i].rfind('=');
    rules.values[i] = equals == std::string::npos ? fields[i] : fields[i].substr(equals + 1);
  }
  return rules;
}

bool Promotion::isValidAppId(const std::string& id) {
  if (id.empty()) return false;
  for (const char c : id) {
    // isalnum is undefined for negative values, which a plain char can have; the test below 0x80
    // also keeps out letters that a locale might add.
    const unsigned char u = static_cast<unsigned char>(c);
    if (!(std::isalnum(u) && u < 0x80) && c != '_' && c != '.') return false;
  }
  return true;
}

std::string Promotion::checkedAppId(const std::string& id) {
  // An empty id passes without a log line, since a missing field is not a malformed one.
  if (id.empty() || isValidAppId(id)) return id;
  bw::log("promotion: \"%s\" is not an app id; left empty", bw::printableForLog(id).c_str());
  return std::string();
}
