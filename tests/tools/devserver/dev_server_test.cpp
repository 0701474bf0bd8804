// The loopback development server, seen from an HTTP client: the files it serves and the
// names it refuses, ranges, each way it can be told to fail, stalls ended by a release or by
// stop(), the requests it records and its scripted POST answers.
#include "tools/devserver/dev_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using devserver::DevServer;
using devserver::PackFailure;

// The expected numbers in the tables below are worked out by hand from this size: half the pack is
// 500 bytes, and a range from 600 leaves 400, whose half is 200. Another value here means
// reworking the range and failure tables as well.
constexpr size_t kPackBytes = 1000;

// The pattern repeats only after 251 bytes, because 7 and 251 share no factor, so a slice served
// from a wrong offset nearly always differs from the expected one. It also holds zero bytes, the
// first at index 143 (143 * 7 + 3 = 1004 = 4 * 251), so code that treats the body as a C string
// would cut it short.
std::string packBytes() {
  std::string b(kPackBytes, '\0');
  for (size_t i = 0; i < b.size(); ++i) b[i] = char((i * 7 + 3) % 251);
  return b;
}

const std::string kPack = packBytes();
const std::string kManifest = R"({"packs":[]})";

// What a client got: the status and headers when they arrived (-1: none), the bytes of the
// body received, and whether the transfer ended without a transport error.
struct Got {
  int status = -1;
  httplib::Headers headers;
  std::string body;
  bool complete = false;
  // Gives "" for a header that did not arrive, so a table row can state "no such header" as an
  // empty string. A header sent with an empty value looks the same.
  std::string header(const std::string& key) const {
    auto it = headers.find(key);
    return it == headers.end() ? "" : it->second;
  }
};

class DevServerTest : public ::testing::Test {
 protected:
  // Besides the two servable files this plants two decoys: `.hidden` inside the served folder, and
  // `secret.txt` one level above it, reachable only by a path that climbs out. A failed assertion
  // here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(tmp.ok());
    tmp.write("packs/pack1.zip", kPack);
    tmp.write("packs/packs.json", kManifest);
    tmp.write("packs/.hidden", "hidden");
    tmp.write("secret.txt", "secret");
    ASSERT_TRUE(server.start());
  }

  // Some answers (a malformed range, a method without a route) are recorded by the server
  // just after they are sent; waits until `n` requests are on record, or a second passed.
  void waitForRecords(std::size_t n) const {
    // Running out of rounds is not reported here; the caller's own check on the number of records
    // then fails.
    for (int i = 0; i < 1000 && server.requests().size() < n; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  // Builds a new client for each call and reads the port at that moment, so it also reaches a
  // server that was stopped and started again in the same test.
  httplib::Client client() const {
    httplib::Client c("127.0.0.1", server.port());
    c.set_read_timeout(30, 0);
    return c;
  }

  // A GET that keeps whatever arrived, also when the transfer breaks off. `onBytes` sees the
  // total received after each piece.
  Got get(const std::string& path, httplib::Headers headers = {},
          std::function<void(size_t)> onBytes = {}, time_t readTimeoutSec = 30) const {
    Got g;
    httplib::Client c = client();
    c.set_read_timeout(readTimeoutSec, 0);
    // The status and headers are copied in the header callback because a failed transfer returns a
    // result without a response, and they would be lost. The body is gathered piece by piece for
    // the same reason. Each piece is appended before `onBytes` runs, so the total it sees includes
    // that piece.
    auto res = c.Get(
        path, headers,
        [&](const httplib::Response& r) {
          g.status = r.status;
          g.headers = r.headers;
          return true;
        },
        [&](const char* data, size_t n) {
          g.body.append(data, n);
          if (onBytes) onBytes(g.body.size());
          return true;
        });
    g.complete = bool(res);
    return g;
  }

  // Must stay declared before `server`: the server's initialiser reads this path, and destruction
  // in reverse order ends the server before the folder object goes.
  vtest::TempFolder tmp{"vel_devserver"};
  DevServer server{(fs::path(tmp.path()) / "packs").string()};
};

TEST_F(DevServerTest, ServesThePackFilesWithTheirTypesAndAnswersHeads) {
  struct Case {
    const char* file;
    // A reference is enough here, since the rows name the global strings, which outlive the loop.
    const std::string& bytes;
    const char* type;
  };
  for (const Case& c : {Case{"pack1.zip", kPack, "application/zip"}, Case{"packs.json", kManifest, "application/json"}}) {
    SCOPED_TRACE(c.file);
    const std::string path = std::string("/packs/") + c.file;
    const Got g = get(path);
    EXPECT_TRUE(g.complete);
    EXPECT_EQ(g.status, 200);
    EXPECT_EQ(g.body, c.bytes);
    EXPECT_EQ(g.header("Content-Type"), c.type);
    EXPECT_EQ(g.header("Accept-Ranges"), "bytes");

    // A HEAD answer announces the length of the whole file, 1000 for the archive, while carrying
    // no body.
    auto head = client().Head(path);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(c.bytes.size()));
    EXPECT_TRUE(head->body.empty());
  }
  EXPECT_EQ(server.packsUrl(), "http://127.0.0.1:" + std::to_string(server.port()) + "/packs/");
}

TEST_F(DevServerTest, AnswersNotFoundForAnythingButAPlainFileOfThePacksFolder) {
  // The list mixes plain and percent-encoded forms, since `%2e` and `%2F` decode to a dot and a
  // slash. The name with `%00` would end at `pack1.zip` if the decoded path were handled as a C
  // string, and so wrongly find a file.
  for (const char* target : {"/packs/pack2.zip", "/packs/..%2Fsecret.txt", "/packs/../secret.txt",
                             "/packs/%2e%2e%2fsecret.txt", "/packs/.hidden", "/packs/%2Ehidden", "/packs/",
                             "/packs", "/secret.txt", "/packs//pack1.zip", "/packs/pack1.zip%00.txt",
                             "/packs/pack1.zip/"}) {
    SCOPED_TRACE(target);
    const Got g = get(target);
    EXPECT_EQ(g.status, 404);
    // These two checks catch leaked file contents, and also an error page that repeats the
    // requested name, as several targets contain the words themselves.
    EXPECT_EQ(g.body.find("secret"), std::string::npos);
    EXPECT_EQ(g.body.find("hidden"), std::string::npos);
  }
  // The hostile names reached the server as sent (the client did not tidy them away).
  bool sawDots = false;
  for (const auto& r : server.requests()) sawDots |= r.path == "/packs/../secret.txt";
  EXPECT_TRUE(sawDots);
}

TEST_F(DevServerTest, AnswersOneRangeWith206UnlessRangesAreOff) {
  struct Case {
    const char* range;
    bool rangesOn;
    int status;
    size_t from, length;
    const char* contentRange;
  };
  // An end past the file is cut to the last byte, so 900-5000 gives 900-999, 100 bytes.
  // `bytes=-10` means the last ten, from 1000 - 10 = 990. A start at 1000 is one past the last
  // byte, hence 416 with only the size in Content-Range. A request for two ranges gets the whole
  // file with 200, as does any range while support is off.
  const Case cases[] = {
      {"bytes=100-", true, 206, 100, 900, "bytes 100-999/1000"},
      {"bytes=100-199", true, 206, 100, 100, "bytes 100-199/1000"},
      {"bytes=900-5000", true, 206, 900, 100, "bytes 900-999/1000"},
      {"bytes=-10", true, 206, 990, 10, "bytes 990-999/1000"},
      {"bytes=0-0", true, 206, 0, 1, "bytes 0-0/1000"},
      {"bytes=1000-", true, 416, 0, 0, "bytes */1000"},
      {"bytes=0-1,5-6", true, 200, 0, 1000, ""},
      {"bytes=100-", false, 200, 0, 1000, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.range) + (c.rangesOn ? " (ranges on)" : " (ranges off)"));
    // Switched on the running server before each request, so the setting has to take effect
    // without a restart.
    server.setRangeSupport(c.rangesOn);
    const Got g = get("/packs/pack1.zip", {{"Range", c.range}});
    EXPECT_TRUE(g.complete);
    EXPECT_EQ(g.status, c.status);
    EXPECT_EQ(g.body, kPack.substr(c.from, c.length));
    EXPECT_EQ(g.header("Content-Range"), c.contentRange);
    EXPECT_EQ(g.header("Accept-Ranges"), c.rangesOn ? "bytes" : "none");
  }
}

TEST_F(DevServerTest, EachFailureIsSeenByTheClientAsDescribed) {
  struct Case {
    PackFailure failure;
    const char* range;       // "" for none
    int status;
    bool complete;           // the transfer ends without a transport error
    std::string body;        // what arrives
    size_t contentLength;    // as announced
  };
  std::string wrong = kPack;
  // Flipping every bit guarantees a different byte at the same length: the last one goes from 219
  // to 36. Only a check of the content can notice it.
  wrong.back() ^= char(0xff);
  std::string wrongPart = kPack.substr(600);
  wrongPart.back() ^= char(0xff);
  // Truncated and StopMidway deliver the same bytes but differ in what is announced. Truncated
  // declares the short length (500), so the client sees a clean transfer; StopMidway declares the
  // full 1000 and breaks off, which is a transport error. With a range the half is taken from the
  // requested part: 600 to the end is 400 bytes, of which 200 arrive.
  const std::vector<Case> cases = {
      {PackFailure::NotFound, "", 404, true, "404 not found\n", 14},
      {PackFailure::Truncated, "", 200, true, kPack.substr(0, 500), 500},
      {PackFailure::Truncated, "bytes=600-", 206, true, kPack.substr(600, 200), 200},
      {PackFailure::WrongHash, "", 200, true, wrong, 1000},
      {PackFailure::WrongHash, "bytes=600-", 206, true, wrongPart, 400},
      {PackFailure::StopMidway, "", 200, false, kPack.substr(0, 500), 1000},
      {PackFailure::StopMidway, "bytes=600-", 206, false, kPack.substr(600, 200), 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.failure)) + " " + c.range);
    server.failPack("pack1.zip", c.failure, 1);
    httplib::Headers headers;
    if (*c.range) headers.emplace("Range", c.range);
    const Got g = get("/packs/pack1.zip", headers);
    EXPECT_EQ(g.status, c.status);
    EXPECT_EQ(g.complete, c.complete);
    EXPECT_EQ(g.body, c.body);
    EXPECT_EQ(g.header("Content-Length"), std::to_string(c.contentLength));
    // The failure was for one request only.
    EXPECT_EQ(get("/packs/pack1.zip").body, kPack);
  }
}

TEST_F(DevServerTest, FailuresCountDownLastUntilClearedAndConcernOnlyTheirFile) {
  // The two counted failures are used up by the first GET and the HEAD. The request for
  // `packs.json` in between must not consume one, or the HEAD would already succeed.
  server.failPack("pack1.zip", PackFailure::NotFound, 2);
  EXPECT_EQ(get("/packs/pack1.zip").status, 404);
  EXPECT_EQ(get("/packs/packs.json").status, 200);
  EXPECT_EQ(client().Head("/packs/pack1.zip")->status, 404);  // a head counts too
  EXPECT_EQ(get("/packs/pack1.zip").status, 200);

  // Without a count the failure stays until it is set to None. The manifest is 12 bytes long, so
  // each of the three answers carries 6.
  server.failPack("packs.json", PackFailure::Truncated);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(get("/packs/packs.json").body, kManifest.substr(0, kManifest.size() / 2));
  server.failPack("packs.json", PackFailure::None);
  EXPECT_EQ(get("/packs/packs.json").body, kManifest);

  server.failPack("pack1.zip", PackFailure::NotFound);
  server.failPack("packs.json", PackFailure::NotFound);
  server.clearFailures();
  EXPECT_EQ(get("/packs/pack1.zip").status, 200);
  EXPECT_EQ(get("/packs/packs.json").status, 200);
}

TEST_F(DevServerTest, AStallHoldsHalfTheBodyUntilReleased) {
  server.failPack("pack1.zip", PackFailure::Stall, 1);
  size_t heldAt = 0;
  // The release comes from inside the receive callback, while the client is still in the middle of
  // its GET. `heldAt` keeps the first total that reaches the half; exactly 500 shows the server
  // had sent no more by then. The zero test makes sure the release happens once.
  const Got g = get("/packs/pack1.zip", {}, [&](size_t received) {
    if (received >= kPackBytes / 2 && heldAt == 0) {
      heldAt = received;  // nothing beyond the half came before the release
      server.releaseStall();
    }
  });
  EXPECT_EQ(heldAt, kPackBytes / 2);
  EXPECT_TRUE(g.complete);
  EXPECT_EQ(g.status, 200);
  EXPECT_EQ(g.body, kPack);
}

TEST_F(DevServerTest, AStalledClientTimesOutWithHalfAndStopEndsTheStall) {
  // No count is given, because both GETs of this test have to stall.
  server.failPack("pack1.zip", PackFailure::Stall);
  // The one-second read timeout ends this transfer from the client's side, with the stall never
  // released.
  const Got timedOut = get("/packs/pack1.zip", {}, {}, 1);
  EXPECT_FALSE(timedOut.complete);
  EXPECT_EQ(timedOut.body, kPack.substr(0, kPackBytes / 2));

  // A client still waiting: the request is on record while it stalls, and stop() ends it.
  std::promise<void> half;
  Got waiting;
  std::thread t([&] {
    // Further pieces could call the lambda again, and a second `set_value` on the same promise
    // would throw, so this flag allows just one.
    bool told = false;
    waiting = get("/packs/pack1.zip", {}, [&](size_t received) {
      if (received >= kPackBytes / 2 && !told) {
        told = true;
        half.set_value();
      }
    });
  });
  // Waiting for the half makes sure the second request is already stalled when the records are
  // read. The timed-out request is on record too, which is why the check looks at the last entry.
  half.get_future().wait();
  const auto seen = server.requests();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().path, "/packs/pack1.zip");
  EXPECT_EQ(seen.back().status, 200);
  // stop() has to come before join(): the thread sits in its GET until the server ends the stall.
  // `waiting` is read only after the join, when the thread no longer writes to it.
  server.stop();
  t.join();
  EXPECT_FALSE(waiting.complete);
  EXPECT_EQ(waiting.body, kPack.substr(0, kPackBytes / 2));
}

TEST_F(DevServerTest, RecordsEveryRequestWithItsHeadersBodyAndStatus) {
  get("/packs/pack1.zip", {{"X-Probe", "one"}, {"Range", "bytes=10-"}});
  // Waiting after each request fixes the order of the records, which the checks by index below
  // depend on.
  waitForRecords(1);
  get("/packs/pack1.zip", {{"Range", "bytes=9-3"}});  // refused by the HTTP layer before any route
  waitForRecords(2);
  client().Put("/packs/pack1.zip", "new bytes", "application/octet-stream");
  waitForRecords(3);
  client().Head("/packs/nothing.zip");
  waitForRecords(4);

  const auto seen = server.requests();
  ASSERT_EQ(seen.size(), 4u);
  struct Want {
    const char* method;
    int status;
    const char* body;
  };
  // The PUT matches no route and is answered 404, yet its body must be on record.
  const Want want[] = {{"GET", 206, ""}, {"GET", 416, ""}, {"PUT", 404, "new bytes"}, {"HEAD", 404, ""}};
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].method, want[i].method);
    EXPECT_EQ(seen[i].status, want[i].status);
    EXPECT_EQ(seen[i].body, want[i].body);
    EXPECT_EQ(seen[i].headers.count("REMOTE_ADDR"), 0u);  // only what the client sent
    EXPECT_EQ(seen[i].headers.count("Host"), 1u);
  }
  EXPECT_EQ(seen[0].path, "/packs/pack1.zip");
  EXPECT_EQ(seen[0].headers.at("X-Probe"), "one");
  EXPECT_EQ(seen[0].headers.at("Range"), "bytes=10-");
  EXPECT_EQ(seen[3].path, "/packs/nothing.zip");

  server.clearRequests();
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(DevServerTest, AnswersScriptedPostsAndRecordsTheirBodies) {
  server.answerPost("/api/login", 200, R"({"UserStaus":1})");
  server.answerPost("/api/level", 500, "broken", "text/plain");
  struct Case {
    const char* path;
    const char* sent;
    int status;
    const char* body;
    const char* type;
  };
  // The last row has no scripted answer and falls back to the server's plain 404. The first sends
  // a non-ASCII name, which must be recorded byte for byte.
  const Case cases[] = {
      {"/api/login", R"({"AppName":"vellamar","Name":"小"})", 200, R"({"UserStaus":1})", "application/json"},
      {"/api/level", R"({"LevelDuration":90})", 500, "broken", "text/plain"},
      {"/api/other", "{}", 404, "404 not found\n", "text/plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Emptied for each row, so that exactly one record is expected and index 0 is this row's
    // request.
    server.clearRequests();
    auto res = client().Post(c.path, c.sent, "application/json;charset=utf-8");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    EXPECT_EQ(res->body, c.body);
    EXPECT_EQ(res->get_header_value("Content-Type"), c.type);
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, c.path);
    EXPECT_EQ(seen[0].body, c.sent);
    EXPECT_EQ(seen[0].headers.at("Content-Type"), "application/json;charset=utf-8");
  }
  // A later answer for the same path replaces the earlier one.
  server.answerPost("/api/login", 201, "{}");
  EXPECT_EQ(client().Post("/api/login", "{}", "application/json")->status, 201);
}

TEST_F(DevServerTest, AScriptedPostAnswerCanBeARedirect) {
  server.answerPost("/api/moved", 302, "", "text/plain", server.baseUrl() + "/api/here");
  auto res = client().Post("/api/moved", "{}", "application/json");  // the library does not follow by default
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 302);
  EXPECT_EQ(res->get_header_value("Location"), server.baseUrl() + "/api/here");
  // No answer is scripted for this path in this test, so the location given for `/api/moved` must
  // not show up on other answers.
  EXPECT_FALSE(client().Post("/api/login", "{}", "application/json")->has_header("Location"));
}

TEST_F(DevServerTest, StartsOnceOnAFreePortAndServesAgainAfterAStop) {
  const int port = server.port();
  EXPECT_GT(port, 0);
  EXPECT_EQ(server.baseUrl(), "http://127.0.0.1:" + std::to_string(port));
  EXPECT_FALSE(server.start());  // already running

  // A second server on the same folder is fine; it is the explicitly requested port, still held by
  // the first, that makes its start fail.
  DevServer other((fs::path(tmp.path()) / "packs").string());
  EXPECT_FALSE(other.start(port));  // taken

  server.stop();
  // A stopped server gives no response at all, so the result itself is false rather than holding
  // an error status.
  EXPECT_FALSE(client().Get("/packs/packs.json"));
  server.stop();  // a second stop is harmless
  ASSERT_TRUE(server.start());
  EXPECT_EQ(get("/packs/packs.json").body, kManifest);
}

TEST_F(DevServerTest, AnswersTheGamesLoginAndChapterRecordsAtItsTelemetryAddress) {
  EXPECT_EQ(server.telemetryUrl(), server.baseUrl() + "/telemetry/");
  server.answerTelemetry(devserver::DevServer::defaultLoginAnswer(), devserver::DevServer::defaultLevelAnswer());
  struct Case {
    const char* path;
    std::string answer;
    // Tells the two answers apart, so swapping them between the two addresses would be noticed.
    const char* key;  // a key only this answer has
  } cases[] = {{"/telemetry/", devserver::DevServer::defaultLoginAnswer(), "DailyHint"},
               {"/telemetry/LevelLog/", devserver::DevServer::defaultLevelAnswer(), "Action"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto res = client().Post(c.path, R"({"JsonVer":"102"})", "application/json;charset=utf-8");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, c.answer);
    // With exceptions turned off, a body that is not JSON gives a discarded value, and the object
    // check below fails instead of the parser throwing.
    const auto doc = nlohmann::json::parse(res->body, nullptr, false);
    ASSERT_TRUE(doc.is_object());
    // The default of -1 makes a missing key fail the comparison with 1. The key is spelled here
    // exactly as the answers carry it.
    EXPECT_EQ(doc.value("UserStaus", -1), 1);
    EXPECT_TRUE(doc.contains(c.key));
  }
  const auto seen = server.requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].body, R"({"JsonVer":"102"})");
}

}  // namespace
