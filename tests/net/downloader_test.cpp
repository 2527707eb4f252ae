/*
 * Runs the downloader against a local promotion server and checks both its reports and what it
 * leaves on disk. A test starts a server, hands a batch of units (address, target path, id) to a
 * downloader, runs frames until the expected number of reports is in, and then inspects the
 * folder. The callbacks from makeDownloader gather successes and errors in a Reports object. The
 * failure tests share one rule: a unit that fails leaves neither the picture nor its ".part" file
 * behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestEnv.h"
#include "net/Downloader.h"
#include "net/LocalPromoServer.h"
#include "support/CapturedLog.h"
#include "support/HeadlessDirector.h"

namespace {

using bw::test::LocalPromoServer;

// Reads in binary mode so pictures compare byte for byte. A file that cannot be opened reads as an
// empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Collects what a downloader's callbacks say. Tests wait on count(), which adds successes and
// errors, so a wait also ends when a unit finishes the wrong way and the checks after it can tell
// which.
struct Reports {
  struct Success {
    std::string url, path, customId, tag;
  };
  std::vector<Success> successes;
  std::vector<bw::DownloadError> errors;
  // Set with |=, so one callback on a wrong thread keeps it true whatever follows.
  bool offMainThread = false;
  size_t count() const { return successes.size() + errors.size(); }
};

// The callbacks hold a reference to reports, so it has to outlive the downloader; the tests
// declare it first for that reason. The calling thread is remembered as the main thread, so call
// this from the test's own thread.
std::unique_ptr<bw::Downloader> makeDownloader(Reports& reports) {
  const std::thread::id mainThread = std::this_thread::get_id();
  return std::make_unique<bw::Downloader>(
      [&reports, mainThread](const bw::DownloadError& error) {
        reports.offMainThread |= std::this_thread::get_id() != mainThread;
        reports.errors.push_back(error);
      },
      [&reports, mainThread](double, double, const std::string&, const std::string&) {
        // Progress is checked for its thread but does not add to count(), so it cannot end a wait
        // early.
        reports.offMainThread |= std::this_thread::get_id() != mainThread;
      },
      [&reports, mainThread](const std::string& url, const std::string& path,
                             const std::string& customId, const std::string& tag) {
        reports.offMainThread |= std::this_thread::get_id() != mainThread;
        reports.successes.push_back({url, path, customId, tag});
      });
}

class DownloaderTest : public ::testing::Test {
 protected:
  // The closing slash lets tests build paths by simply appending a file name.
  void SetUp() override { folder_ = bw::test::makeTempSubdir("downloads") + "/"; }

  bw::test::HeadlessDirector director_;
  std::string folder_;
};

TEST_F(DownloaderTest, WholeFilesAreMovedIntoPlaceAndReportedOnTheMainThread) {
  LocalPromoServer server;
  ASSERT_TRUE(server.running());
  Reports reports;
  auto downloader = makeDownloader(reports);
  const std::string exitUrl = server.url(LocalPromoServer::imagePath("exitImage.png"));
  const std::string thumbUrl = server.url(LocalPromoServer::imagePath("newImage.png"));
  downloader->downloadAsync({{exitUrl, folder_ + "exitImage.png", "exit-id"},
                             {thumbUrl, folder_ + "newImage.png", "thumb-id"}},
                            "exitLoader");
  downloader->setConnectionTimeout(4);
  ASSERT_TRUE(bw::test::runFramesUntil(director_, [&] { return reports.count() == 2; }));

  EXPECT_TRUE(reports.errors.empty());
  EXPECT_FALSE(reports.offMainThread);
  ASSERT_EQ(reports.successes.size(), 2u);
  for (const auto& success : reports.successes) {
    EXPECT_EQ(success.tag, "exitLoader");
    // The id is matched through the address, because the two units may finish in either order.
    EXPECT_EQ(success.customId, success.url == exitUrl ? "exit-id" : "thumb-id");
  }
  const std::string assets = std::string(BW_SOURCE_DIR) + "/tools/promo_assets/";
  EXPECT_EQ(readFile(folder_ + "exitImage.png"), readFile(assets + "exitImage.png"));
  EXPECT_EQ(readFile(folder_ + "newImage.png"), readFile(assets + "newImage.png"));
  EXPECT_FALSE(std::filesystem::exists(folder_ + "exitImage.png.part"));
}

// One way for a download to fail. A maxFileSize of 0 leaves the downloader's own limit alone, and
// a negative expectedCode means the code is not checked.
struct BrokenCase {
  const char* name;
  const char* query;
  int timeoutSeconds;
  size_t maxFileSize;
  long expectedCode;
};

TEST_F(DownloaderTest, BrokenDownloadsLeaveNothingInPlaceAndNameTheirBatchAndUnit) {
  // The server is given 4 slow seconds while the time-out case allows 1, so the limit is reached
  // first.
  LocalPromoServer server({"--slow-seconds", "4"});
  ASSERT_TRUE(server.running());
  // The truncated case expects 200 although it fails: the status had arrived before the body broke
  // off. The time-out expects 0, as no status came in time.
  const BrokenCase cases[] = {
      {"not found", "?mode=404", 4, 0, 404},
      {"truncated body", "?mode=truncated", 4, 0, 200},
      {"time-out", "?mode=slow", 1, 0, 0},
      {"larger than allowed", "", 4, 500, -1},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reports reports;
    // A new downloader for each case keeps one case's time-out and size limit from reaching the
    // next.
    auto downloader = makeDownloader(reports);
    downloader->setConnectionTimeout(c.timeoutSeconds);
    if (c.maxFileSize) downloader->setMaxFileSize(c.maxFileSize);
    const std::string path = folder_ + "broken.png";
    const std::string url = server.url(LocalPromoServer::imagePath("adImage.png")) + c.query;
    downloader->downloadAsync({{url, path, "unit-7"}}, "promotionLoader");
    // Waits for exactly one report. Two arriving in the same frame would step over 1, and the wait
    // would run out and fail.
    ASSERT_TRUE(bw::test::runFramesUntil(director_, [&] { return reports.count() == 1; }));
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_EQ(reports.errors[0].batchTag, "promotionLoader");
    EXPECT_EQ(reports.errors[0].customId, "unit-7");
    EXPECT_EQ(reports.errors[0].url, url);
    if (c.expectedCode >= 0) {
      EXPECT_EQ(reports.errors[0].httpCode, c.expectedCode);
    }
    EXPECT_FALSE(reports.errors[0].message.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  }
}

// Every file in the folder, by name.
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  // The order of directory entries is unspecified, so callers compare the result with an empty
  // list or look at its size.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// Harsher faults of the network or the server: each is reported as its unit's failure, and the
// folder is left as it was, with nothing under the picture's name or beside it.
TEST_F(DownloaderTest, NetworkFaultsLeaveTheFolderAsItWas) {
  LocalPromoServer server({"--slow-seconds", "8"});
  ASSERT_TRUE(server.running());
  bw::test::UnansweredPort unanswered;
  ASSERT_GT(unanswered.port(), 0);
  const std::string picture = LocalPromoServer::imagePath("adImage.png");
  const struct {
    const char* name;
    // A std::string rather than a plain pointer, because the addresses are put together at run
    // time from the ports in use.
    std::string url;
  } cases[] = {
      {"connection reset in the middle of the picture", server.url(picture) + "?mode=reset"},
      {"headers, then nothing", server.url(picture) + "?mode=stall"},
      {"a request that is never answered", server.url(picture) + "?mode=silent"},
      {"a connection that is never answered", unanswered.url(picture)},
      {"an address that does not resolve", "http://" + bw::test::unresolvableHost() + picture},
      {"a 5 GiB announced length", server.url(picture) + "?mode=huge"},
      {"a redirect to a file path", server.url(picture) + "?mode=redirect-file"},
      {"a redirect to another scheme", server.url(picture) + "?mode=redirect-scheme"},
  };
  // The cases share this one folder, so a file left by an earlier case would also show up in the
  // listings of later ones.
  const std::string folder = bw::test::makeTempSubdir("faults") + "/";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reports reports;
    auto downloader = makeDownloader(reports);
    // One second is well below the server's 8 slow seconds, so the cases that go quiet end by the
    // client's limit and not by a late answer.
    downloader->setConnectionTimeout(1);
    downloader->downloadAsync({{c.url, folder + "adImage.png", "ad"}}, "promotionLoader");
    ASSERT_TRUE(bw::test::runFramesUntil(director_, [&] { return reports.count() == 1; }));
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_EQ(reports.errors[0].customId, "ad");
    EXPECT_FALSE(reports.errors[0].message.empty());
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{});
  }
}

TEST_F(DownloaderTest, UnitWithoutHostFailsWithoutNetwork) {
  Reports reports;
  auto downloader = makeDownloader(reports);
  downloader->downloadAsync({{"", folder_ + "none.png", "empty"}}, "exitLoader");
  // The failure is not reported from inside downloadAsync(): nothing has come when it returns, and
  // a single frame then delivers it. Callers can therefore finish their own set-up before a
  // callback runs.
  EXPECT_EQ(reports.count(), 0u);
  director_.frames(1);
  ASSERT_EQ(reports.errors.size(), 1u);
  EXPECT_EQ(reports.errors[0].customId, "empty");
  EXPECT_FALSE(std::filesystem::exists(folder_ + "none.png"));
}

// Covers two kinds of pending report: unit "a" is still waiting for the server, while unit "b" has
// no host and its failure is due on the next frame. Destroying the downloader must silence both.
TEST_F(DownloaderTest, ReportsOfADestroyedDownloaderAreDropped) {
  LocalPromoServer server({"--slow-seconds", "1"});
  ASSERT_TRUE(server.running());
  Reports dropped, later;
  auto downloader = makeDownloader(dropped);
  downloader->downloadAsync({{server.url(LocalPromoServer::imagePath("adImage.png")) + "?mode=slow",
                              folder_ + "dropped.png", "a"},
                             {"", folder_ + "offline.png", "b"}},
                            "thumbLoader");
  // Destroyed before a frame has run, so neither report can have been delivered yet.
  downloader.reset();

  // Serves as a clock: it asks for the same slow picture, but later, so once its answer is in, the
  // dropped one would have had time to arrive too.
  auto next = makeDownloader(later);
  next->downloadAsync({{server.url(LocalPromoServer::imagePath("adImage.png")) + "?mode=slow",
                        folder_ + "later.png", "c"}},
                      "thumbLoader");
  ASSERT_TRUE(bw::test::runFramesUntil(director_, [&] { return later.count() == 1; }));
  // A few more frames give a straggling report the chance to show itself before the count is
  // checked.
  director_.frames(10);
  EXPECT_EQ(later.successes.size(), 1u);
  EXPECT_EQ(dropped.count(), 0u);
  EXPECT_FALSE(std::filesystem::exists(folder_ + "dropped.png"));
}

}  // namespace

namespace {

// A server that trickles the picture in at 2 bytes a second is never stalled, yet the download
// ends at its overall limit, as a failure that leaves nothing behind.
TEST_F(DownloaderTest, ATrickleEndsAtTheOverallTimeLimit) {
  LocalPromoServer server({"--mode", "trickle"});
  ASSERT_TRUE(server.running());
  Reports reports;
  auto downloader = makeDownloader(reports);
  // Two limits are at work. Bytes keep coming, so the 1 s limit does not end the transfer; the
  // total of 2 s does, when about 4 bytes have arrived at 2 bytes a second.
  downloader->setConnectionTimeout(1);
  downloader->setTotalTimeout(2);
  downloader->downloadAsync(
      {{server.url(LocalPromoServer::imagePath("adImage.png")), folder_ + "adImage.png", "ad"}},
      "promotionLoader");
  // The guard is 15 s instead of the usual 20. At this rate that is about 30 bytes, so the picture
  // could not be completed within it.
  ASSERT_TRUE(bw::test::runFramesUntil(
      director_, [&] { return reports.count() == 1; }, 15));
  ASSERT_EQ(reports.errors.size(), 1u);
  EXPECT_EQ(filesIn(folder_), std::vector<std::string>{});
}

TEST_F(DownloaderTest, AddressesWithControlBytesAreRefusedWhole) {
  LocalPromoServer server;
  ASSERT_TRUE(server.running());
  const std::string good = server.url(LocalPromoServer::imagePath("adImage.png"));
  // Has to exist before the downloads start, or the refusals would be logged before it listens.
  bw::test::CapturedLog logLines;
  Reports reports;
  auto downloader = makeDownloader(reports);
  // The length 6 is given because the text starts with a NUL, at which a string made from a plain
  // literal would end. Both addresses are good up to their control byte, so cutting them there
  // would yield a working download.
  downloader->downloadAsync({{good + std::string("\0.evil", 6), folder_ + "a.png", "nul"},
                             {good + "\nforged: line", folder_ + "b.png", "newline"}},
                            "promotionLoader");
  ASSERT_TRUE(bw::test::runFramesUntil(director_, [&] { return reports.count() == 2; }));
  EXPECT_EQ(reports.errors.size(), 2u);
  EXPECT_EQ(filesIn(folder_), std::vector<std::string>{});
  // The refusals are logged, each on one line of its own: the address cannot forge another.
  for (const std::string& line : logLines.lines()) {
    // The NUL is one of the three characters searched for, so the length is needed here as well.
    EXPECT_EQ(line.find_first_of(std::string("\n\r\0", 3)), std::string::npos) << line;
  }
  EXPECT_EQ(logLines.count("control byte in URL"), 2u);
}

// A link planted under the picture's temporary name is never written through: the target
// keeps its content, and the picture still arrives whole in its place.
TEST_F(DownloaderTest, ALinkPlantedUnderTheTemporaryNameIsNotFollowed) {
  LocalPromoServer server;
  ASSERT_TRUE(server.running());
  // The target lies outside the download folder, so the file count at the end does not include it.
  const std::string target = bw::test::makeTempSubdir("planted") + "/victim.txt";
  { std::ofstream(target) << "keep me"; }
  // The temporary name is the final name plus ".part". The link must be in place before the
  // download starts.
  std::filesystem::create_symlink(target, folder_ + "adImage.png.part");
  Reports reports;
  auto downloader = makeDownloader(reports);
  downloader->downloadAsync(
      {{server.url(LocalPromoServer::imagePath("adImage.png")), folder_ + "adImage.png", "ad"}},
      "promotionLoader");
  ASSERT_TRUE(bw::test::runFramesUntil(director_, [&] { return reports.count() == 1; }));
  EXPECT_EQ(reports.successes.size(), 1u);
  EXPECT_EQ(readFile(target), "keep me");
  EXPECT_EQ(readFile(folder_ + "adImage.png"),
            readFile(std::string(BW_SOURCE_DIR) + "/tools/promo_assets/adImage.png"));
  EXPECT_EQ(filesIn(folder_).size(), 2u);  // the picture and the planted link, nothing else
}

}  // namespace
