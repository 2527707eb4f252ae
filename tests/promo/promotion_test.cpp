/*
 * Tests the fetching of promotion rules and pictures, from the parsing of the texts to the files
 * on disk. callForLinks requests a start text and an exit text; each one that arrives is stored in
 * the settings, and the pictures it names are then downloaded into the writable folder. Some tests
 * call the completion handlers directly with a made-up response, others run against a local server
 * and step frames until the pictures have reported. Results are read back from the settings, which
 * every Promotion object shares, so the fixture rewrites the starting values before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "base/Config.h"
#include "base/Files.h"
#include "base/Log.h"
#include "base/Settings.h"
#include "net/HttpClient.h"
#include "net/LocalPromoServer.h"
#include "promo/Promotion.h"
#include "render/Texture.h"
#include "support/HeadlessDirector.h"

namespace {

using bw::test::LocalPromoServer;

// Binary mode keeps the bytes as they are, which a comparison of picture files needs on systems
// that translate line ends.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds a response as the completion handlers receive it. Only code 200 is marked as a success,
// so a test picks the failure path by its code alone.
bw::HttpResponse* answer(long code, const std::string& body) {
  return bw::HttpResponse::create("Get Response", code, body, code == 200, "");
}

// The promotion keys as the splash leaves them at every start.
void writeSplashValues() {
  auto& s = bw::Settings::instance();
  for (const char* key : {"rulesMetaResponce", "rulesExitMetaResponce", "exitImagePath",
                          "adImagePath", "newImagePath"}) {
    s.setString(key, "NULL");
  }
  // The starting values differ from what the served rules hold: useCase 2, load 5 and show 1
  // against 1, 3 and 2. A test can therefore tell a value that was kept from one that was written.
  s.setBool("laodingImages", true);
  s.setBool("downloadAdImageComplete", false);
  s.setBool("downloadExitImageComplete", false);
  s.setBool("downloadThumbImageComplete", false);
  s.setInt("useCase", 2);
  s.setInt("load", 5);
  s.setInt("show", 1);
}

class PromotionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The closing slash matters, because file names are appended to folder_ directly.
    folder_ = bw::test::makeTempSubdir("promotion") + "/";
    bw::Files::instance().setWritablePath(folder_);
    writeSplashValues();
    logSink_ = bw::addLogSink([this](const std::string& line) { log_.push_back(line); });
  }
  // The HTTP client, the server address and the writable path belong to the process, so they are
  // reset here. The log sink goes as well, since it captures this fixture.
  void TearDown() override {
    bw::removeLogSink(logSink_);
    bw::HttpClient::destroyInstance();
    bw::Config::instance().set("promoUrl", "");
    bw::Files::instance().setWritablePath(bw::test::tempDir());
  }
  // Looks for a part of a line, so a test does not depend on the full wording of a message.
  bool logged(const std::string& part) const {
    for (const std::string& line : log_) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  // Three reports are the exit, ad and thumbnail pictures. A failed picture reports too, so
  // waiting on this ends in either case, and the tests check the flags afterwards.
  bool allImagesReported(const Promotion& promotion) const { return promotion.reportCount() == 3; }

  bw::test::HeadlessDirector director_;
  std::string folder_;
  int logSink_ = 0;
  std::vector<std::string> log_;
};

// The text is split at "|" and fields are taken by position, not by the name before "=". In
// "c=x=3" the value is what follows the second "=", and a piece without "=" is a value as a whole.
// An absent piece gives an empty value; fieldsPresent tells the two apart, counting "e=" but not a
// piece that isn't there, and it stops at 9.
TEST_F(PromotionTest, StartRulesFields) {
  const struct {
    const char* name;
    const char* text;
    std::vector<std::string> values;
    size_t present;
  } rows[] = {
      {"well formed",
       "a=on|b=off|c=1|d=3|e=2|f=x.a,y.b|g=http://h/t.png|h=com.ad|i=http://h/a.png",
       {"on", "off", "1", "3", "2", "x.a,y.b", "http://h/t.png", "com.ad", "http://h/a.png"},
       9},
      {"two = in a field",
       "a=b=on|b=on|c=x=3|d|e=|f=|g=|h=|i=",
       {"on", "on", "3", "d", "", "", "", "", ""},
       9},
      {"missing pieces", "a=on|b=on|c=3", {"on", "on", "3", "", "", "", "", "", ""}, 3},
      {"extra pieces are ignored",
       "0|1|2|3|4|5|6|7|8|9|10",
       {"0", "1", "2", "3", "4", "5", "6", "7", "8"},
       9},
      {"garbage", "\x01\xff<html>", {"\x01\xff<html>", "", "", "", "", "", "", "", ""}, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Promotion::StartRules rules = Promotion::parseStartRules(row.text);
    EXPECT_EQ(std::vector<std::string>(rules.values.begin(), rules.values.end()), row.values);
    EXPECT_EQ(rules.fieldsPresent, row.present);
  }
  // Numbers are read from the start of the field: "12abc" gives 12, "-" gives 0 and " 7" gives 7.
  // An id of the wrong form leaves its slot empty instead of moving the later ones up, so
  // "app.four" stays fourth, and the fifth id is ignored.
  const auto rules = Promotion::parseStartRules(
      "a=on|b=x|c=12abc|d=-|e= 7|f=app.one,app_two,bad id!,app.four,app.five|g=|h=ok.id|i=");
  EXPECT_TRUE(rules.switch1());
  EXPECT_FALSE(rules.switch2());
  EXPECT_EQ(rules.useCase(), 12);
  EXPECT_EQ(rules.load(), 0);
  EXPECT_EQ(rules.show(), 7);
  EXPECT_EQ(rules.thumbnailIds(),
            (std::array<std::string, 4>{"app.one", "app_two", "", "app.four"}));
  EXPECT_EQ(rules.adId(), "ok.id");
  EXPECT_TRUE(logged("\"bad id!\" is not an app id"));
}

// The ids start after the last opening tag, so "x" in the second row is dropped. Pieces beyond
// those needed are ignored and missing ones come out empty. Without closing tags the fourth id and
// the image address are both lost, while the first three ids survive.
TEST_F(PromotionTest, ExitRulesFields) {
  const struct {
    const char* name;
    const char* text;
    std::array<std::string, 4> ids;
    const char* image;
  } rows[] = {
      {"well formed",
       "<ids>a.one,b.two,c.three,d.four</ids><img>http://h/e.png</img>",
       {"a.one", "b.two", "c.three", "d.four"},
       "http://h/e.png"},
      {"text before the ids tag",
       "junk<ids>x<ids>a,b,c,d</ids><img>i</img>\n",
       {"a", "b", "c", "d"},
       "i"},
      {"extra pieces are ignored",
       "<ids>a,b,c,d</ids><img>http://h/e.png</img>,e,f,g,h,i,j",
       {"a", "b", "c", "d"},
       "http://h/e.png"},
      {"no image", "<ids>a,b,c,d</ids>", {"a", "b", "c", "d"}, ""},
      {"no closing tags", "<ids>a,b,c,d<img>http://h/e.png", {"a", "b", "c", ""}, ""},
      {"too few pieces", "<ids>a,b", {"a", "b", "", ""}, ""},
      {"ids of the wrong form",
       "<ids>ok,no/slash,\"quote\",a b</ids><img>u</img>",
       {"ok", "", "", ""},
       "u"},
      {"garbage", "\xff\xfe\x00", {"", "", "", ""}, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Promotion::ExitRules rules = Promotion::parseExitRules(row.text);
    EXPECT_EQ(rules.ids, row.ids);
    EXPECT_EQ(rules.imageUrl, row.image);
  }
}

// Letters, digits, dots and underscores make an id, and no dot is required, as "a" shows. Blanks,
// line breaks, slashes, "&", "=", "#" and bytes beyond ASCII each make it invalid, as does an
// empty text.
TEST_F(PromotionTest, AppIdForm) {
  for (const char* good : {"com.veltrix.Brindlewood", "a", "A_1.b2"}) {
    EXPECT_TRUE(Promotion::isValidAppId(good)) << good;
  }
  for (const char* bad : {"", "com.x&y=1", "a b", "a/b", "../x", "id\n", "caf\xc3\xa9", "#x"}) {
    EXPECT_FALSE(Promotion::isValidAppId(bad)) << bad;
  }
}

TEST_F(PromotionTest, StartRulesStoreTheTimingValuesAndStartOnlyTheNamedDownloads) {
  Promotion promotion;
  // Empty fields 6 and 8: neither the thumbnail nor the ad picture is fetched.
  promotion.onStartRulesCompleted(nullptr, answer(200, "a=on|b=on|u=1|l=3|s=2|f=|g=|h=|i="));
  auto& s = bw::Settings::instance();
  EXPECT_EQ(s.getString("rulesMetaResponce"), "a=on|b=on|u=1|l=3|s=2|f=|g=|h=|i=");
  EXPECT_EQ(s.getInt("useCase", 0), 1);
  EXPECT_EQ(s.getInt("load", 0), 3);
  EXPECT_EQ(s.getInt("show", 0), 2);
  EXPECT_EQ(s.getString("newImagePath"), "NULL");
  EXPECT_EQ(s.getString("adImagePath"), "NULL");
  director_.frames(3);
  // An empty address starts no download, so there is nothing to report, not even a failure.
  EXPECT_EQ(promotion.reportCount(), 0);

  // Missing pieces leave the values the text does not hold.
  Promotion other;
  // The first text stored 3 and 2 here, so the defaults go back in before the shorter text is
  // tried.
  s.setInt("load", 5);
  s.setInt("show", 1);
  other.onStartRulesCompleted(nullptr, answer(200, "a=on|b=on|u=3"));
  EXPECT_EQ(s.getInt("useCase", 0), 3);
  // Pieces four and five are absent from "a=on|b=on|u=3". The stored 5 and 1 must stay and not
  // turn into the 0 that an empty field would parse to.
  EXPECT_EQ(s.getInt("load", 0), 5);
  EXPECT_EQ(s.getInt("show", 0), 1);
  EXPECT_TRUE(logged("start rules hold 3 of 9 fields"));
}

// A response with an error code and no response at all take the same path: the loading flag is
// cleared, and neither the text nor the timing values are touched.
TEST_F(PromotionTest, FailedRulesRequestOnlyClearsLoadingImages) {
  Promotion promotion;
  promotion.onStartRulesCompleted(nullptr, answer(404, "<html>not found</html>"));
  auto& s = bw::Settings::instance();
  EXPECT_FALSE(s.getBool("laodingImages", true));
  EXPECT_EQ(s.getString("rulesMetaResponce"), "NULL");
  s.setBool("laodingImages", true);
  // The first handler has cleared the flag, which was set again above so that this call has to
  // clear it by itself.
  promotion.onExitRulesCompleted(nullptr, nullptr);
  EXPECT_FALSE(s.getBool("laodingImages", true));
  EXPECT_EQ(s.getString("rulesExitMetaResponce"), "NULL");
  EXPECT_EQ(s.getInt("useCase", 0), 2);
}

// The refused address is treated like a download that failed. The stored rules go back to "NULL",
// the completion flag becomes false and one report is counted. The path setting still names the
// file the picture would have had, though no such file exists.
TEST_F(PromotionTest, ExitImageThatIsNotAWebAddressIsNotFetchedAndCountsAsItsBatchFailing) {
  Promotion promotion;
  const std::string rules = "<ids>a,b,c,d</ids><img>file:///etc/passwd</img>";
  promotion.onExitRulesCompleted(nullptr, answer(200, rules));
  auto& s = bw::Settings::instance();
  EXPECT_TRUE(logged("is not an http(s) URL; not downloaded"));
  EXPECT_EQ(s.getString("rulesExitMetaResponce"), "NULL");
  EXPECT_FALSE(s.getBool("downloadExitImageComplete", true));
  EXPECT_EQ(s.getString("exitImagePath"), folder_ + "exitImage.png");
  EXPECT_EQ(promotion.reportCount(), 1);
  EXPECT_FALSE(std::filesystem::exists(folder_ + "exitImage.png"));
  // Started once per process: the same rules again start nothing.
  promotion.onExitRulesCompleted(nullptr, answer(200, rules));
  director_.frames(2);
  // The count stays at 1, because the second text finds the exit batch already started.
  EXPECT_EQ(promotion.reportCount(), 1);
}

// Runs the whole chain against the local server: two rules texts, the settings taken from them,
// and three pictures on disk. The second half repeats the call to show that rules are fetched
// again while pictures are not.
TEST_F(PromotionTest, CallForLinksStoresRulesTimingAndPictures) {
  LocalPromoServer server;
  ASSERT_TRUE(server.running());
  // This address ends in a slash and the other server tests give none, so both forms must lead to
  // the same requests.
  bw::Config::instance().set("promoUrl", server.base() + "/");
  Promotion promotion;
  promotion.callForLinks();
  // The handlers run as frames are stepped, so the wait has to step the director and not just
  // sleep. ASSERT stops the test here if the pictures do not report, as the checks below would
  // mean little.
  ASSERT_TRUE(bw::test::runFramesUntil(director_, [&] { return allImagesReported(promotion); }));

  auto& s = bw::Settings::instance();
  const std::string base = server.base();
  EXPECT_EQ(s.getString("rulesExitMetaResponce"),
            "<ids>com.veltrix.exitone,com.veltrix.exittwo,com.veltrix.exitthree,"
            "com.veltrix.exitfour</ids><img>" +
                base + "/veltrix_extra/images/exitImage.png</img>");
  // Only the beginning is compared, through rfind at position 0, since the rest of the text holds
  // the server's own address.
  EXPECT_EQ(s.getString("rulesMetaResponce").rfind("adSwitchOne=on|adSwitchTwo=off|useCase=1", 0),
            0u);
  EXPECT_EQ(s.getInt("useCase", 0), 1);
  EXPECT_EQ(s.getInt("load", 0), 3);
  EXPECT_EQ(s.getInt("show", 0), 2);
  EXPECT_TRUE(s.getBool("downloadExitImageComplete", false));
  EXPECT_TRUE(s.getBool("downloadAdImageComplete", false));
  EXPECT_TRUE(s.getBool("downloadThumbImageComplete", false));
  EXPECT_TRUE(s.getBool("laodingImages", false));
  const std::string assets = std::string(BW_SOURCE_DIR) + "/tools/promo_assets/";
  for (const auto& [key, name] :
       {std::pair{"exitImagePath", "exitImage.png"}, std::pair{"adImagePath", "adImage.png"},
        std::pair{"newImagePath", "newImage.png"}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(s.getString(key), folder_ + name);
    // The stored file must equal the asset byte for byte, which rules out a cut-off download that
    // merely exists.
    EXPECT_EQ(readFile(folder_ + name), readFile(assets + name));
  }
  EXPECT_EQ(promotion.exitRules().ids[3], "com.veltrix.exitfour");

  // A later call (an exit overlay) asks for the rules again but starts no picture again.
  s.setBool("downloadExitImageComplete", false);
  s.setString("rulesExitMetaResponce", "asked again");
  promotion.callForLinks();
  ASSERT_TRUE(bw::test::runFramesUntil(
      director_, [&] { return s.getString("rulesExitMetaResponce") != "asked again"; }));
  // Extra frames give a wrongly started download time to finish before the count is checked.
  director_.frames(30);
  EXPECT_EQ(promotion.reportCount(), 3);
  EXPECT_FALSE(s.getBool("downloadExitImageComplete", true));
}

// The ad and thumbnail pictures both come from the start rules, yet each has a flag of its own. A
// failed ad picture resets the start rules text to "NULL" and clears its own flag, and leaves the
// thumbnail's flag and the exit rules alone.
TEST_F(PromotionTest, DownloadErrorIsTiedToItsOwnBatch) {
  // The ad picture fails; the exit and thumbnail pictures arrive, in whatever order.
  LocalPromoServer server({"--path-mode", LocalPromoServer::imagePath("adImage.png"), "404"});
  ASSERT_TRUE(server.running());
  bw::Config::instance().set("promoUrl", server.base());
  Promotion promotion;
  promotion.callForLinks();
  ASSERT_TRUE(bw::test::runFramesUntil(director_, [&] { return allImagesReported(promotion); }));

  auto& s = bw::Settings::instance();
  EXPECT_EQ(s.getString("rulesMetaResponce"), "NULL");
  EXPECT_FALSE(s.getBool("downloadAdImageComplete", true));
  EXPECT_FALSE(std::filesystem::exists(folder_ + "adImage.png"));
  EXPECT_NE(s.getString("rulesExitMetaResponce"), "NULL");
  EXPECT_TRUE(s.getBool("downloadExitImageComplete", false));
  EXPECT_TRUE(s.getBool("downloadThumbImageComplete", false));
}

// With no server address both requests fail within one frame, and the loading flag is cleared so
// that nothing waits for pictures. The paths and timing values keep what the splash wrote.
TEST_F(PromotionTest, OfflineKeepsTheDefaultsAndNothingWaits) {
  bw::Config::instance().set("promoUrl", "");
  Promotion promotion;
  promotion.callForLinks();
  director_.frames(1);
  auto& s = bw::Settings::instance();
  EXPECT_FALSE(s.getBool("laodingImages", true));  // both requests have failed already
  for (const char* key : {"rulesMetaResponce", "rulesExitMetaResponce", "exitImagePath",
                          "adImagePath", "newImagePath"}) {
    EXPECT_EQ(s.getString(key), "NULL") << key;
  }
  EXPECT_EQ(s.getInt("useCase", 0), 2);
  EXPECT_EQ(promotion.reportCount(), 0);
  // Every exit overlay asks again, and gets the same answer at once.
  s.setBool("laodingImages", true);
  promotion.callForLinks();
  director_.frames(1);
  EXPECT_FALSE(s.getBool("laodingImages", true));
}

// The other tests make Promotion objects of their own. This one uses the shared object, and asking
// for it twice must give the same pointer.
TEST_F(PromotionTest, InstanceIsMadeOnce) {
  Promotion* first = Promotion::instance();
  EXPECT_TRUE(Promotion::hasInstance());
  EXPECT_EQ(Promotion::instance(), first);
}

// Rules texts as servers send them: a closing line break is no part of the last field, and the
// ad's seconds stay within what a player can wait through.
TEST_F(PromotionTest, RulesTextsEndingInALineBreakAndOutlandishSecondsAreReadSanely) {
  for (const char* ending : {"\n", "\r\n", "\r\n\r\n"}) {
    // PrintToString shows the line break characters as escapes, so a failure names the ending that
    // caused it.
    SCOPED_TRACE(testing::PrintToString(ending));
    const std::string start = "a=on|b=off|c=1|d=3|e=2|f=x.a|g=|h=com.ad|i=http://h/a.png";
    // The ad picture's address is the ninth and last field, so a line break at the end of the text
    // would otherwise become part of the address.
    EXPECT_EQ(Promotion::parseStartRules(start + ending).adImageUrl(), "http://h/a.png");
    const std::string exit = "<ids>a.a,b.b,c.c,d.d</ids><img>http://h/e.png</img>";
    EXPECT_EQ(Promotion::parseExitRules(exit + ending).imageUrl, "http://h/e.png");
  }
  // Seconds are held between 0 and 30. The first value is too large even for a 64-bit integer and
  // must still end at 30, while 30 and 31 test the upper edge and -5 the lower.
  const struct {
    const char* value;
    int seconds;
  } seconds[] = {{"99999999999999999999", 30}, {"31", 30}, {"30", 30}, {"-5", 0}, {"7", 7}};
  for (const auto& row : seconds) {
    SCOPED_TRACE(row.value);
    // Load and show are the fourth and fifth fields, so both receive the same value in one text
    // and follow the same limits.
    const auto rules = Promotion::parseStartRules(std::string("a|b|c|d=") + row.value +
                                                  "|e=" + row.value + "|f|g|h|i");
    EXPECT_EQ(rules.load(), row.seconds);
    EXPECT_EQ(rules.show(), row.seconds);
  }
}

// The line ends come from the server here, so the texts pass through the HTTP client as well as
// the parsers. All three flags turn true only if each address was still usable.
TEST_F(PromotionTest, RulesServedWithCrlfStillBringTheirPictures) {
  LocalPromoServer server({"--path-mode", LocalPromoServer::kStartRulesPath, "crlf", "--path-mode",
                           LocalPromoServer::kExitRulesPath, "crlf"});
  ASSERT_TRUE(server.running());
  bw::Config::instance().set("promoUrl", server.base());
  Promotion promotion;
  promotion.callForLinks();
  ASSERT_TRUE(bw::test::runFramesUntil(director_, [&] { return allImagesReported(promotion); }));
  auto& s = bw::Settings::instance();
  EXPECT_NE(s.getString("rulesMetaResponce"), "NULL");
  EXPECT_NE(s.getString("rulesExitMetaResponce"), "NULL");
  for (const char* key :
       {"downloadExitImageComplete", "downloadAdImageComplete", "downloadThumbImageComplete"}) {
    EXPECT_TRUE(s.getBool(key, false)) << key;
  }
}

TEST_F(PromotionTest, ARulesTextOverTheLimitIsGarbageAndNotStored) {
  Promotion promotion;
  auto& s = bw::Settings::instance();
  // This piece alone is one byte over the limit, so the texts built from it below are too long
  // whatever comes before it.
  const std::string huge(Promotion::kMaxRulesBytes + 1, 'x');
  promotion.onStartRulesCompleted(nullptr, answer(200, "a=on|b=on|c=1|d=2|e=3|f|g|h|" + huge));
  EXPECT_EQ(s.getString("rulesMetaResponce"), "NULL");
  // The oversized text holds a valid d=2 ahead of the long piece. Load staying at 5 shows that
  // nothing is read from such a text, not even its intact start.
  EXPECT_EQ(s.getInt("load", 0), 5);
  EXPECT_FALSE(s.getBool("laodingImages", true));
  promotion.onExitRulesCompleted(nullptr, answer(200, "<ids>a,b,c,d</ids><img>" + huge));
  EXPECT_EQ(s.getString("rulesExitMetaResponce"), "NULL");
  EXPECT_TRUE(logged("ignored as garbage"));
  // Real rules, a few hundred bytes, are taken as ever.
  promotion.onStartRulesCompleted(nullptr, answer(200, "a=on|b=on|c=1|d=2|e=3|f|g|h|i"));
  // The same Promotion accepts a proper text afterwards, so a refusal leaves no lasting block.
  EXPECT_EQ(s.getInt("load", 0), 2);
}

// Pictures that lie about their size, or unpack to far more than an overlay can show, are refused
// from their header on the downloader's worker: nothing is stored and the batch fails. What
// passes is decoded there too, and handed over ready to draw.
TEST_F(PromotionTest, PicturesLargerThanTheirUseAreRefusedBeforeTheyAreUnpacked) {
  for (const char* mode : {"liar", "bomb"}) {
    SCOPED_TRACE(mode);
    LocalPromoServer server({"--path-mode", LocalPromoServer::imagePath("adImage.png"), mode});
    ASSERT_TRUE(server.running());
    bw::Config::instance().set("promoUrl", server.base());
    // The second pass shares the fixture with the first, so flags and log lines are reset.
    // Otherwise the checks could succeed on what the first pass left.
    writeSplashValues();
    log_.clear();
    // A Promotion starts each picture batch once, so every pass needs a new one to download
    // anything.
    Promotion promotion;
    promotion.callForLinks();
    ASSERT_TRUE(bw::test::runFramesUntil(director_, [&] { return allImagesReported(promotion); }));
    auto& s = bw::Settings::instance();
    EXPECT_FALSE(s.getBool("downloadAdImageComplete", true));
    EXPECT_FALSE(std::filesystem::exists(folder_ + "adImage.png"));
    // The partial file must be gone as well as the final one, so a refused picture leaves nothing
    // in the folder.
    EXPECT_FALSE(std::filesystem::exists(folder_ + "adImage.png.part"));
    EXPECT_TRUE(logged(std::string(mode) == "liar" ? "claims to be 30000x30000"
                                                   : "claims to be 16000x16000"));
    EXPECT_EQ(promotion.downloadedPicture(folder_ + "adImage.png"), nullptr);
    // The honest pictures beside it arrive decoded, at their own size.
    bw::Texture* exitSheet = promotion.downloadedPicture(folder_ + "exitImage.png");
    // ASSERT is needed, since the next line uses the pointer.
    ASSERT_NE(exitSheet, nullptr);
    EXPECT_EQ(exitSheet->getWidth(), 400);
    EXPECT_TRUE(s.getBool("downloadExitImageComplete", false));
  }
}

}  // namespace
