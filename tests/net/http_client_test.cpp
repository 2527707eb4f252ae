/*
 * Checks the HTTP client against a local promotion server: answers come back on the main thread
 * during a frame, failures are told apart by code, and a destroyed client stays silent. A test
 * passes get() a completion from recordInto, runs frames until its Answer is marked as arrived,
 * and compares the recorded fields. The client is one shared instance that the fixture destroys
 * after a test. Later tests follow the count of transfers in flight, the refusal of malformed
 * addresses and redirects between secure and plain servers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "net/HttpClient.h"
#include "net/LocalPromoServer.h"
#include "net/TransferWorker.h"
#include "support/HeadlessDirector.h"
#include "support/TestEnv.h"

namespace {

using bw::test::LocalPromoServer;

// Holds a copy of one response. The code starts at -1 so that an answer that has not come differs
// from code 0, which the client gives for a transfer that failed.
struct Answer {
  bool arrived = false;
  long code = -1;
  bool succeeded = false;
  std::string body;
  std::string tag;
  std::thread::id thread;
};

// The completion writes through a reference, so the Answer must still exist when it runs. Body and
// tag are copied out there, and the test can compare them after the callback has returned.
bw::HttpClient::Completion recordInto(Answer& answer) {
  return [&answer](bw::HttpClient*, bw::HttpResponse* response) {
    answer.arrived = true;
    answer.code = response->getResponseCode();
    answer.succeeded = response->isSucceed();
    answer.body = response->getBody();
    answer.tag = response->getTag();
    answer.thread = std::this_thread::get_id();
  };
}

class HttpClientTest : public ::testing::Test {
 protected:
  // Ends the shared client so that pending requests and settings, such as the body cap changed
  // below, do not reach the next test.
  void TearDown() override { bw::HttpClient::destroyInstance(); }

  bw::test::HeadlessDirector director_;
};

TEST_F(HttpClientTest, AnswerArrivesOnTheMainThreadWithCodeBodyAndTag) {
  LocalPromoServer server;
  ASSERT_TRUE(server.running());
  Answer answer;
  bw::HttpClient::getInstance()->get(server.url(LocalPromoServer::kStartRulesPath), "Get Response",
                                     recordInto(answer));
  EXPECT_FALSE(answer.arrived);
  ASSERT_TRUE(bw::test::runFramesUntil(director_, [&] { return answer.arrived; }));
  EXPECT_EQ(answer.code, 200);
  EXPECT_TRUE(answer.succeeded);
  EXPECT_EQ(answer.tag, "Get Response");
  EXPECT_NE(answer.body.find("|useCase=1|load=3|show=2|"), std::string::npos) << answer.body;
  EXPECT_EQ(answer.thread, std::this_thread::get_id());
}

// One way for a request to fail. A maxBody of 0 stands for the ordinary cap of 4 MiB set in the
// loop.
struct FailureCase {
  const char* name;
  const char* query;
  size_t maxBody;
  long expectedCode;
};

TEST_F(HttpClientTest, FailuresReportTheirCodeAndNoSuccess) {
  LocalPromoServer server;
  ASSERT_TRUE(server.running());
  // A complete 404 answer keeps its code, while a transfer that breaks off, exceeds the cap or is
  // redirected to a refused place reports 0. The truncated case thus gives 0 here, where the
  // downloader reports 200.
  const FailureCase cases[] = {
      {"not found", "?mode=404", 0, 404},
      {"truncated body", "?mode=truncated", 0, 0},
      {"body over the cap", "", 100, 0},
      {"connection reset in the middle of the body", "?mode=reset", 0, 0},
      {"a 5 GiB announced length", "?mode=huge", 0, 0},
      {"a redirect to a file path", "?mode=redirect-file", 0, 0},
      {"a redirect to another scheme", "?mode=redirect-scheme", 0, 0},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* client = bw::HttpClient::getInstance();
    // The loop reuses one client, so the cap is set in each round; otherwise the 100 bytes of the
    // third case would still apply to the later ones.
    client->setMaxBodySize(c.maxBody ? c.maxBody : 4u * 1024u * 1024u);
    Answer answer;
    client->get(server.url(LocalPromoServer::imagePath("adImage.png")) + c.query, "t",
                recordInto(answer));
    ASSERT_TRUE(bw::test::runFramesUntil(director_, [&] { return answer.arrived; }));
    EXPECT_EQ(answer.code, c.expectedCode);
    EXPECT_FALSE(answer.succeeded);
    // The 404 case is left out, because a complete error answer may carry a body.
    if (c.expectedCode == 0) {
      EXPECT_TRUE(answer.body.empty());
    }
  }
}

TEST_F(HttpClientTest, UrlWithoutHostFailsOnTheNextFrame) {
  // Three ways to have no host: nothing at all, a path alone, and a scheme with nothing after it.
  for (const std::string& url :
       {std::string(), std::string("/veltrix_extra/universal/back_exit.xml"),
        std::string("http://")}) {
    SCOPED_TRACE(url);
    Answer answer;
    bw::HttpClient::getInstance()->get(url, "offline", recordInto(answer));
    EXPECT_FALSE(answer.arrived);  // never inside get()
    director_.frames(1);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(answer.code, 0);
    EXPECT_FALSE(answer.succeeded);
    EXPECT_EQ(answer.tag, "offline");
  }
}

TEST_F(HttpClientTest, DestroyInstanceDropsPendingCompletions) {
  LocalPromoServer server({"--slow-seconds", "1"});
  ASSERT_TRUE(server.running());
  Answer slow, offline, done;
  auto* client = bw::HttpClient::getInstance();
  client->get(server.url(LocalPromoServer::kExitRulesPath) + "?mode=slow", "slow",
              recordInto(slow));
  client->get("", "offline", recordInto(offline));  // already queued for the next frame
  // No frame has run since the two requests, so both completions are still pending here: one on
  // the network, one queued.
  bw::HttpClient::destroyInstance();
  EXPECT_FALSE(bw::HttpClient::hasInstance());

  // A fresh client still works, and by the time its answer is in, the slow one would have been.
  bw::HttpClient::getInstance()->get(server.url(LocalPromoServer::kExitRulesPath) + "?mode=slow",
                                     "after", recordInto(done));
  ASSERT_TRUE(bw::test::runFramesUntil(director_, [&] { return done.arrived; }));
  // Extra frames, so that a completion that was wrongly kept would still have its chance to run.
  director_.frames(10);
  EXPECT_EQ(done.code, 200);
  EXPECT_FALSE(slow.arrived);
  EXPECT_FALSE(offline.arrived);
}

}  // namespace

namespace {

// Kept as a function so it can be passed straight to runFramesUntil as its end condition.
bool nothingInFlight() { return bw::TransferWorker::transfersInFlight() == 0; }

TEST_F(HttpClientTest, ARequestCountsAsInFlightUntilItsAnswerIsOnItsWay) {
  LocalPromoServer server;
  ASSERT_TRUE(server.running());
  // The count belongs to the worker and not to one client, so a transfer left over from elsewhere
  // would spoil the exact 1 expected below.
  ASSERT_TRUE(nothingInFlight());
  Answer answer;
  bw::HttpClient::getInstance()->get(server.url(LocalPromoServer::kStartRulesPath), "Get Response",
                                     recordInto(answer));
  // The request counts as soon as get() returns, before a frame has run.
  EXPECT_EQ(bw::TransferWorker::transfersInFlight(), 1);
  ASSERT_TRUE(bw::test::runFramesUntil(director_, [&] { return answer.arrived; }));
  EXPECT_TRUE(nothingInFlight());

  // Offline requests never leave the game and never count.
  Answer offline;
  bw::HttpClient::getInstance()->get("", "Get Response", recordInto(offline));
  EXPECT_TRUE(nothingInFlight());
  director_.frames(1);
  EXPECT_TRUE(offline.arrived);
}

TEST_F(HttpClientTest, ADroppedRequestStopsCountingAtOnce) {
  // The server's 20 s exceed the 10 s guard below, so a worker that waited for the answer would
  // fail the test.
  LocalPromoServer server({"--mode", "slow", "--slow-seconds", "20"});
  ASSERT_TRUE(server.running());
  Answer answer;
  bw::HttpClient::getInstance()->get(server.url(LocalPromoServer::kStartRulesPath), "Get Response",
                                     recordInto(answer));
  EXPECT_EQ(bw::TransferWorker::transfersInFlight(), 1);
  bw::HttpClient::destroyInstance();
  // The worker lets go of the transfer without waiting for the server (a guard, not a timing).
  ASSERT_TRUE(bw::test::runFramesUntil(director_, nothingInFlight, 10));
  EXPECT_FALSE(answer.arrived);
}

}  // namespace

namespace {

// An address with a NUL or another control byte is refused whole, never cut short at it (the
// part before the NUL is a good address here) nor sent with a line break into the request.
TEST_F(HttpClientTest, AnAddressHoldingAControlByteIsRefusedNotCutShort) {
  LocalPromoServer server;
  ASSERT_TRUE(server.running());
  const std::string good = server.url(LocalPromoServer::kStartRulesPath);
  // The first tail needs its length of 11, since it begins with a NUL. The second would add a
  // header line to the request if it were sent as it stands.
  for (const std::string& tail :
       {std::string("\0/../secret", 11), std::string("\r\nX-Injected: 1"), std::string("\t")}) {
    // Prints the control bytes in escaped form, so the trace stays readable.
    SCOPED_TRACE(testing::PrintToString(tail));
    Answer answer;
    bw::HttpClient::getInstance()->get(good + tail, "Get Response", recordInto(answer));
    ASSERT_TRUE(bw::test::runFramesUntil(director_, [&] { return answer.arrived; }));
    EXPECT_EQ(answer.code, 0);
    EXPECT_FALSE(answer.succeeded);
    EXPECT_TRUE(answer.body.empty());
  }
}

// A certificate for 127.0.0.1 made for this test, trusted by the game's transfers while it lives.
class LocalCertificate {
 public:
  // Makes a self-signed certificate with the openssl command, which must be on the path. If that
  // fails, made_ stays false and the transfers' certificate bundle is not touched.
  LocalCertificate() {
    const std::string folder = bw::test::makeTempSubdir("tls");
    cert_ = folder + "/cert.pem";
    key_ = folder + "/key.pem";
    // The address is also given as an IP subjectAltName, which is where certificate checks look
    // for a numeric host.
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
        " -addext subjectAltName=IP:127.0.0.1 -keyout " +
        key_ + " -out " + cert_ + " >/dev/null 2>&1";
    made_ = std::system(command.c_str()) == 0;
    if (made_) bw::TransferWorker::setCertificateBundle(cert_);
  }
  // The bundle is a setting of TransferWorker and not of this object, so it would outlast the test
  // if it were not replaced here.
  ~LocalCertificate() { bw::TransferWorker::setCertificateBundle(""); }
  LocalCertificate(const LocalCertificate&) = delete;
  LocalCertificate& operator=(const LocalCertificate&) = delete;

  bool made() const { return made_; }
  std::vector<std::string> serverArguments() const { return {"--tls", cert_, key_}; }

 private:
  std::string cert_, key_;
  bool made_ = false;
};

// Both targets serve the start rules, so the scheme of the redirect decides the outcome: https to
// https is followed, https to http is refused.
TEST_F(HttpClientTest, ASecureAddressIsOnlyRedirectedToSecureOnes) {
  // Declared before the servers, so its files and the trust in them last until the servers have
  // stopped.
  LocalCertificate certificate;
  ASSERT_TRUE(certificate.made()) << "openssl could not make a certificate";
  LocalPromoServer plain;
  std::vector<std::string> secureArguments = certificate.serverArguments();
  LocalPromoServer secureTarget(secureArguments);
  ASSERT_TRUE(plain.running() && secureTarget.running());
  // Written out by hand, since the server's own base() gives an http address.
  const std::string secureBase = "https://127.0.0.1:" + std::to_string(secureTarget.port());

  struct Case {
    const char* name;
    std::string redirectTo;
    bool followed;
  };
  for (const Case& c : {Case{"to https", secureBase, true}, Case{"to http", plain.base(), false}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = certificate.serverArguments();
    arguments.insert(arguments.end(),
                     {"--mode", "redirect-elsewhere", "--redirect-to", c.redirectTo});
    // A server takes its redirect target on the command line, so each case starts one of its own.
    LocalPromoServer redirecting(arguments);
    ASSERT_TRUE(redirecting.running());
    Answer answer;
    bw::HttpClient::getInstance()->get("https://127.0.0.1:" + std::to_string(redirecting.port()) +
                                           LocalPromoServer::kStartRulesPath,
                                       "Get Response", recordInto(answer));
    ASSERT_TRUE(bw::test::runFramesUntil(director_, [&] { return answer.arrived; }));
    EXPECT_EQ(answer.succeeded, c.followed);
    // The rules text can come only from the target server, so finding it shows that the redirect
    // was really followed.
    EXPECT_EQ(answer.body.find("|useCase=1|") != std::string::npos, c.followed) << answer.body;
  }
}

}  // namespace
