#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bw {
class Downloader;
class Texture;
class HttpClient;
class HttpResponse;
struct DownloadError;
}  // namespace bw

// Fetches the maker's two promotion rules texts, keeps them in the settings store, takes the ad
// timing values out of the start rules, and downloads up to three promotion pictures into the
// writable folder for the exit and more-apps overlays. One process-wide instance.
class Promotion {
 public:
  // The exit rules: "<ids>id0,id1,id2,id3</ids><img>address</img>".
  struct ExitRules {
    std::array<std::string, 4> ids;  // store ids; an id of the wrong form is left empty
    std::string imageUrl;
  };
  // The start rules: nine "name=value" fields separated by "|"; only the values count.
  struct StartRules {
    static constexpr size_t kFieldCount = 9;
    std::array<std::string, kFieldCount> values;
    size_t fieldsPresent = 0;  // pieces the text held, up to kFieldCount

    bool switch1() const { return values[0] == "on"; }
    bool switch2() const { return values[1] == "on"; }
    int useCase() const;
    int load() const;
    int show() const;
    // Field 5: ids before the first three commas, then the text after the last one.
    std::array<std::string, 4> thumbnailIds() const;
    const std::string& thumbnailUrl() const { return values[6]; }
    std::string adId() const;  // field 7, empty when not of the form of an app id
    const std::string& adImageUrl() const { return values[8]; }
  };

  static Promotion* instance();
  static bool hasInstance();

  // Usually only instance() makes one; tests make their own.
  Promotion();
  ~Promotion();
  Promotion(const Promotion&) = delete;
  Promotion& operator=(const Promotion&) = delete;

  // Starts the rules requests that are still needed.
  void callForLinks();

  void onExitRulesCompleted(bw::HttpClient* client, bw::HttpResponse* response);
  void onStartRulesCompleted(bw::HttpClient* client, bw::HttpResponse* response);

  void downLoadImageExit();
  void downLoadImagePro();
  void downLoadImageThumb();
  void downloadImageFromUrl(const std::vector<std::string>& urls,
                            const std::vector<std::string>& fileNames, const std::string& tag);

  void successCallback(const std::string& sourceUrl, const std::string& storagePath,
                       const std::string& tag);
  void errorCallback(const bw::DownloadError& error);
  void progressCallback(double total, double downloaded, const std::string& url,
                        const std::string& customId);

  int reportCount() const { return reportCount_; }
  // The picture downloaded in this run to `path`, decoded off the main thread and uploaded when
  // its download was reported done; null when there is none.
  bw::Texture* downloadedPicture(const std::string& path) const;
  const ExitRules& exitRules() const { return exitRules_; }
  const StartRules& startRules() const { return startRules_; }

  // The rules formats, shared with the overlays that parse the stored copies again.
  static ExitRules parseExitRules(const std::string& text);
  static StartRules parseStartRules(const std::string& text);
  // Letters, digits, "_" and "." only, and not empty: the form of a store app id.
  static bool isValidAppId(const std::string& id);
  // The id itself when valid; otherwise logged and answered empty, so it never reaches a URL.
  static std::string checkedAppId(const std::string& id);
  // The rules server's address for a path (empty server: offline, the request fails at once).
  static std::string rulesUrl(const std::string& path);
  // Rules texts longer than this are garbage (real ones are a few hundred bytes), never stored.
  static constexpr size_t kMaxRulesBytes = 64 * 1024;
  // The longest the rules server may take to answer a check in full.
  static constexpr int kRulesReadTimeoutSeconds = 5;
  // The stored load and show times are seconds; what the rules say is kept within this range.
  static constexpr int kMaxAdSeconds = 30;
  // The rules server's answer, or why it is not used (logged): no answer, not 200, or too long.
  static bool isUsableRulesAnswer(const bw::HttpResponse* response, const char* what);

 private:
  struct DecodedPictures;
  void keepDecodedPicture(const std::string& storagePath);

  std::unique_ptr<bw::Downloader> downloader_;
  // Pictures decoded on the downloader's worker, waiting for their success report.
  std::shared_ptr<DecodedPictures> decoded_;
  std::map<std::string, bw::Texture*> pictures_;  // retained
  // Completions of requests still in flight hold this weakly, so they do nothing once this object
  // is gone.
  std::shared_ptr<Promotion*> self_;
  int reportCount_ = 0;
  bool exitImageStarted_ = false;
  bool adImageStarted_ = false;
  bool thumbImageStarted_ = false;
  ExitRules exitRules_;
  StartRules startRules_;
};
