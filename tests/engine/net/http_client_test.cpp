// The HTTP client against the loopback development server: what a POST and a GET carry and
// bring back, every way a request fails (status, body cap, redirect, nothing listening,
// time-out, refused address), cancelling, and callbacks that start, cancel or destroy.
#include "engine/net/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"
#include "tools/devserver/dev_server.h"

namespace {

using devserver::PackFailure;
using Level = eng::log::Level;

// What a request's callback saw: how often it ran and the last result.
struct Outcome {
  int calls = 0;
  eng::HttpResult result;
};

eng::HttpClient::Done recordInto(Outcome& o) {
  return [&o](const eng::HttpResult& r) {
    ++o.calls;
    o.result = r;
  };
}

// Polls until `done` holds; false when it still does not after a generous while (the
// transfers are local and small; the bound only keeps a broken build from hanging).
bool pollUntil(eng::HttpClient& client, const std::function<bool()>& done) {
  for (int i = 0; i < 5000; ++i) {
    client.poll();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

bool pollUntilIdle(eng::HttpClient& client) {
  return pollUntil(client, [&] { return client.pending() == 0; });
}

const std::string* headerOf(const devserver::RecordedRequest& r, const std::string& name) {
  for (const auto& [k, v] : r.headers)
    if (k.size() == name.size() && std::equal(k.begin(), k.end(), name.begin(), [](unsigned char a, unsigned char b) {
          return std::tolower(a) == std::tolower(b);
        }))
      return &v;
  return nullptr;
}

// Bytes that are not text, with zeros in them.
std::string binaryBytes(size_t n) {
  std::string b(n, '\0');
  for (size_t i = 0; i < n; ++i) b[i] = char((i * 13 + 5) % 256);
  return b;
}

// A loopback port that refuses connections: bound, but never listening.
class RefusingPort {
 public:
  RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(a);
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      port_ = ntohs(a.sin_port);
  }
  ~RefusingPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

constexpr const char* kJsonType = "application/json;charset=utf-8";

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(files_.ok());
    small_ = binaryBytes(5000);
    files_.write("small.bin", small_);
    files_.write("stall.bin", binaryBytes(200000));
    ASSERT_TRUE(server_.start(0));
  }

  std::string fileUrl(const std::string& name) const { return server_.packsUrl() + name; }

  static eng::HttpOptions jsonOptions() {
    eng::HttpOptions o;
    o.headers = {{"Content-Type", kJsonType}};
    return o;
  }

  vtest::TempFolder files_{"vel_http"};
  devserver::DevServer server_{files_.path()};
  eng::HttpClient client_;
  std::string small_;
};

TEST_F(HttpClientTest, APostCarriesItsBodyAndHeadersAndBringsTheAnswerBack) {
  const std::string answer = R"({"UserStaus":1,"Name":"小明"})";
  server_.answerPost("/telemetry/", 200, answer);
  // A short record and one far past the size at which curl would otherwise ask the server
  // for a "100 Continue" first.
  const std::string shortRecord = R"({"AppName":"vellamar","Device":"桌面"})";
  const std::string longRecord = R"({"Pad":")" + std::string(1536 * 1024, 'x') + R"(","Name":"小"})";
  for (const std::string* sent : {&shortRecord, &longRecord}) {
    SCOPED_TRACE(sent->size());
    server_.clearRequests();
    eng::HttpOptions options = jsonOptions();
    options.headers.emplace_back("X-Game", "vellamar");
    Outcome o;
    client_.post(server_.baseUrl() + "/telemetry/", *sent, options, recordInto(o));
    EXPECT_EQ(o.calls, 0);  // never from inside post()
    ASSERT_TRUE(pollUntilIdle(client_));
    EXPECT_EQ(o.calls, 1);
    EXPECT_TRUE(o.result.ok) << o.result.error;
    EXPECT_EQ(o.result.status, 200);
    EXPECT_EQ(o.result.body, answer);
    EXPECT_EQ(o.result.error, "");

    const auto seen = server_.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/telemetry/");
    EXPECT_TRUE(seen[0].body == *sent) << seen[0].body.size() << " bytes arrived";
    ASSERT_NE(headerOf(seen[0], "Content-Type"), nullptr);
    EXPECT_EQ(*headerOf(seen[0], "Content-Type"), kJsonType);
    ASSERT_NE(headerOf(seen[0], "X-Game"), nullptr);
    EXPECT_EQ(*headerOf(seen[0], "X-Game"), "vellamar");
    EXPECT_EQ(headerOf(seen[0], "Expect"), nullptr);
    EXPECT_EQ(headerOf(seen[0], "Accept-Encoding"), nullptr);
    EXPECT_EQ(headerOf(seen[0], "Cookie"), nullptr);
  }
}

TEST_F(HttpClientTest, AGetBringsAServedFileBackWhole) {
  Outcome o;
  const int id = client_.get(fileUrl("small.bin"), {}, recordInto(o));
  EXPECT_GT(id, 0);
  EXPECT_EQ(client_.pending(), 1u);
  ASSERT_TRUE(pollUntilIdle(client_));
  EXPECT_EQ(o.calls, 1);
  EXPECT_TRUE(o.result.ok) << o.result.error;
  EXPECT_EQ(o.result.status, 200);
  EXPECT_EQ(o.result.body, small_);
  const auto seen = server_.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].path, "/packs/small.bin");
  EXPECT_EQ(headerOf(seen[0], "Accept-Encoding"), nullptr);
}

TEST_F(HttpClientTest, OnlyA2xxAnswerIsASuccess) {
  server_.answerPost("/fail", 500, "oops", "text/plain");
  server_.answerPost("/made", 201, "{}");
  server_.answerPost("/empty", 204, "");
  struct Case {
    bool post;
    const char* path;
    int status;
    const char* error;
    const char* body;
  };
  const Case cases[] = {
      {true, "/fail", 500, "http 500", ""},
      {true, "/not-scripted", 404, "http 404", ""},
      {false, "/packs/missing.bin", 404, "http 404", ""},
      {true, "/made", 201, "", "{}"},
      {true, "/empty", 204, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Outcome o;
    const std::string url = server_.baseUrl() + c.path;
    if (c.post)
      client_.post(url, "{}", jsonOptions(), recordInto(o));
    else
      client_.get(url, {}, recordInto(o));
    ASSERT_TRUE(pollUntilIdle(client_));
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.result.ok, std::string(c.error).empty());
    EXPECT_EQ(o.result.status, c.status);
    EXPECT_EQ(o.result.error, c.error);
    EXPECT_EQ(o.result.body, c.body);  // an error answer's body is dropped
  }
}

TEST_F(HttpClientTest, ABodyOverTheCapIsTooLarge) {
  constexpr size_t kCap = 100000;
  constexpr size_t kDefaultCap = size_t(1) << 20;
  struct Case {
    size_t bytes;
    size_t cap;  // 0: the default options
    bool ok;
  };
  const Case cases[] = {
      {kCap - 1, kCap, true},  {kCap, kCap, true},        {kCap + 1, kCap, false},
      {kDefaultCap, 0, true},  {kDefaultCap + 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bytes) + " bytes, cap " + std::to_string(c.cap));
    const std::string bytes = binaryBytes(c.bytes);
    files_.write("sized.bin", bytes);
    eng::HttpOptions options;
    if (c.cap > 0) options.maxBodyBytes = c.cap;
    Outcome o;
    client_.get(fileUrl("sized.bin"), options, recordInto(o));
    ASSERT_TRUE(pollUntilIdle(client_));
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.result.ok, c.ok);
    EXPECT_EQ(o.result.status, 200);
    EXPECT_EQ(o.result.error, c.ok ? "" : "too large");
    EXPECT_TRUE(o.result.body == (c.ok ? bytes : std::string())) << o.result.body.size() << " bytes came back";
  }
  // The same for a posted record's answer.
  server_.answerPost("/big", 200, std::string(kCap + 1, '{'));
  eng::HttpOptions options = jsonOptions();
  options.maxBodyBytes = kCap;
  Outcome o;
  client_.post(server_.baseUrl() + "/big", "{}", options, recordInto(o));
  ASSERT_TRUE(pollUntilIdle(client_));
  EXPECT_EQ(o.result.error, "too large");
  EXPECT_EQ(o.result.body, "");
}

TEST_F(HttpClientTest, ARedirectIsNotFollowed) {
  server_.answerPost("/moved", 302, "", "text/plain", fileUrl("small.bin"));
  Outcome o;
  client_.post(server_.baseUrl() + "/moved", "{}", jsonOptions(), recordInto(o));
  ASSERT_TRUE(pollUntilIdle(client_));
  EXPECT_EQ(o.calls, 1);
  EXPECT_FALSE(o.result.ok);
  EXPECT_EQ(o.result.status, 302);
  EXPECT_EQ(o.result.error, "http 302");
  EXPECT_EQ(o.result.body, "");
  const auto seen = server_.requests();
  ASSERT_EQ(seen.size(), 1u);  // the redirect's target was never asked for
  EXPECT_EQ(seen[0].path, "/moved");
}

TEST_F(HttpClientTest, NothingListeningIsAConnectError) {
  RefusingPort closed;
  ASSERT_GT(closed.port(), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(closed.port()) + "/telemetry/";
  for (bool post : {true, false}) {
    SCOPED_TRACE(post ? "POST" : "GET");
    Outcome o;
    if (post)
      client_.post(url, "{}", jsonOptions(), recordInto(o));
    else
      client_.get(url, {}, recordInto(o));
    ASSERT_TRUE(pollUntilIdle(client_));
    EXPECT_EQ(o.calls, 1);
    EXPECT_FALSE(o.result.ok);
    EXPECT_EQ(o.result.status, 0);
    EXPECT_EQ(o.result.error.rfind("connect: ", 0), 0u) << o.result.error;
  }
}

TEST_F(HttpClientTest, AServerSlowerThanTheTotalTimeOutIsATimeout) {
  server_.failPack("stall.bin", PackFailure::Stall);
  eng::HttpOptions options;
  options.totalTimeoutMs = 300;
  Outcome o;
  client_.get(fileUrl("stall.bin"), options, recordInto(o));
  ASSERT_TRUE(pollUntilIdle(client_));
  EXPECT_EQ(o.calls, 1);
  EXPECT_FALSE(o.result.ok);
  EXPECT_EQ(o.result.error, "timeout");
  EXPECT_EQ(o.result.status, 200);  // the answer had begun
  EXPECT_EQ(o.result.body, "");
}

TEST_F(HttpClientTest, ACancelledRequestEndsOnceAtTheNextPoll) {
  server_.failPack("stall.bin", PackFailure::Stall);
  Outcome stalled, unstarted, refused;
  const int stalledId = client_.get(fileUrl("stall.bin"), {}, recordInto(stalled));
  ASSERT_TRUE(pollUntil(client_, [&] { return !server_.requests().empty(); }));  // the answer is under way
  const int unstartedId = client_.get(fileUrl("small.bin"), {}, recordInto(unstarted));
  const int refusedId = client_.get("ftp://127.0.0.1/x", {}, recordInto(refused));
  EXPECT_NE(stalledId, unstartedId);
  EXPECT_NE(unstartedId, refusedId);

  for (int id : {stalledId, unstartedId, refusedId}) client_.cancel(id);
  EXPECT_EQ(stalled.calls + unstarted.calls + refused.calls, 0);  // never from inside cancel()
  EXPECT_EQ(client_.pending(), 3u);
  client_.poll();
  for (const Outcome* o : {&stalled, &unstarted, &refused}) {
    EXPECT_EQ(o->calls, 1);
    EXPECT_FALSE(o->result.ok);
    EXPECT_EQ(o->result.error, "cancelled");
    EXPECT_EQ(o->result.status, 0);
  }
  EXPECT_EQ(client_.pending(), 0u);

  // Cancelling again, or an id that never was, changes nothing.
  client_.cancel(stalledId);
  client_.cancel(987654);
  for (int i = 0; i < 5; ++i) client_.poll();
  EXPECT_EQ(stalled.calls, 1);
  EXPECT_EQ(unstarted.calls, 1);
  EXPECT_EQ(refused.calls, 1);
  EXPECT_EQ(server_.requests().size(), 1u);  // the cancelled GET of small.bin was never sent
}

TEST_F(HttpClientTest, RefusedAddressesEndWithRefusedUrlAtTheNextPoll) {
  const std::string port = std::to_string(server_.port());
  const std::string urls[] = {
      "ftp://127.0.0.1:" + port + "/packs/small.bin",
      "file:///etc/passwd",
      "gopher://127.0.0.1:" + port + "/",
      "garbage",
      "",
      "127.0.0.1:" + port + "/packs/small.bin",
      "http://",
      "http://user:secret@127.0.0.1:" + port + "/packs/small.bin",
      "http://127.0.0.1:" + port + "/packs/small bin",
      "http://127.0.0.1:" + port + "/packs/small.bin\r\nX-Injected: 1",
      "http://127.0.0.1:99999/packs/small.bin",
  };
  for (const std::string& url : urls) {
    for (bool post : {true, false}) {
      SCOPED_TRACE((post ? "POST " : "GET ") + url);
      vtest::LogCapture log;
      Outcome o;
      if (post)
        client_.post(url, "{}", jsonOptions(), recordInto(o));
      else
        client_.get(url, {}, recordInto(o));
      EXPECT_EQ(o.calls, 0);
      EXPECT_EQ(client_.pending(), 1u);
      client_.poll();
      EXPECT_EQ(o.calls, 1);
      EXPECT_FALSE(o.result.ok);
      EXPECT_EQ(o.result.status, 0);
      EXPECT_EQ(o.result.error, "refused url");
      EXPECT_TRUE(log.hasAt(Level::Warning, "refused: the address '")) << log.joined();
      for (const std::string& line : log.lines())
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;  // outside input cannot break a log line
    }
  }
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(HttpClientTest, BadOptionsAreLeftOutOrReplacedWithAWarning) {
  vtest::LogCapture log;
  eng::HttpOptions options = jsonOptions();
  options.headers.emplace_back("X-Split", "a\r\nX-Injected: 1");
  options.headers.emplace_back("Bad Name", "x");
  options.headers.emplace_back("", "x");
  options.headers.emplace_back("X-Kept", "yes");
  options.connectTimeoutMs = 0;
  options.totalTimeoutMs = -5;
  server_.answerPost("/telemetry/", 200, "{}");
  Outcome o;
  client_.post(server_.baseUrl() + "/telemetry/", "{}", options, recordInto(o));
  ASSERT_TRUE(pollUntilIdle(client_));
  EXPECT_TRUE(o.result.ok) << o.result.error;
  for (const char* part : {"'X-Split'", "'Bad Name'", "connectTimeoutMs 0", "totalTimeoutMs -5"})
    EXPECT_TRUE(log.hasAt(Level::Warning, part)) << part << "\n" << log.joined();
  const auto seen = server_.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(headerOf(seen[0], "X-Split"), nullptr);
  EXPECT_EQ(headerOf(seen[0], "X-Injected"), nullptr);
  EXPECT_EQ(headerOf(seen[0], "Bad Name"), nullptr);
  ASSERT_NE(headerOf(seen[0], "X-Kept"), nullptr);
  EXPECT_EQ(*headerOf(seen[0], "X-Kept"), "yes");
}

TEST_F(HttpClientTest, CallbacksMayStartAndCancelRequests) {
  // A chain: the first answer starts the next request, which ends at a later poll.
  Outcome first, second, third, cancelled;
  int cancelledId = 0;
  client_.get("ftp://127.0.0.1/first", {}, [&](const eng::HttpResult& r) {
    recordInto(first)(r);
    client_.cancel(cancelledId);  // ended in this same poll, not yet handed over
    client_.get(fileUrl("small.bin"), {}, [&](const eng::HttpResult& r2) {
      recordInto(second)(r2);
      client_.poll();  // ignored from inside a callback
      client_.get("ftp://127.0.0.1/third", {}, recordInto(third));
    });
  });
  cancelledId = client_.get("ftp://127.0.0.1/cancelled", {}, recordInto(cancelled));
  client_.poll();
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(cancelled.calls, 1);
  EXPECT_EQ(cancelled.result.error, "cancelled");
  EXPECT_EQ(second.calls, 0);
  EXPECT_EQ(client_.pending(), 1u);
  vtest::LogCapture log;
  ASSERT_TRUE(pollUntil(client_, [&] { return second.calls > 0; }));
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(second.result.body, small_);
  EXPECT_EQ(third.calls, 0);  // started by a callback: ends at the next poll
  EXPECT_TRUE(log.hasAt(Level::Warning, "poll called from a request's callback")) << log.joined();
  client_.poll();
  EXPECT_EQ(third.calls, 1);
  EXPECT_EQ(third.result.error, "refused url");
  EXPECT_EQ(client_.pending(), 0u);
}

TEST_F(HttpClientTest, DestroyingTheClientEndsEverythingWithoutCallbacks) {
  server_.failPack("stall.bin", PackFailure::Stall);
  Outcome stalled, refused, cancelled;
  {
    eng::HttpClient client;
    client.get(fileUrl("stall.bin"), {}, recordInto(stalled));
    ASSERT_TRUE(pollUntil(client, [&] { return !server_.requests().empty(); }));
    client.get("ftp://127.0.0.1/x", {}, recordInto(refused));
    client.cancel(client.get(fileUrl("small.bin"), {}, recordInto(cancelled)));
    EXPECT_EQ(client.pending(), 3u);
  }
  EXPECT_EQ(stalled.calls + refused.calls + cancelled.calls, 0);

  // Also from inside a callback: what else ended in that poll is dropped.
  auto client = std::make_unique<eng::HttpClient>();
  Outcome first, second;
  client->get("ftp://127.0.0.1/first", {}, [&](const eng::HttpResult& r) {
    recordInto(first)(r);
    client.reset();
  });
  client->get("ftp://127.0.0.1/second", {}, recordInto(second));
  client->poll();
  EXPECT_EQ(client, nullptr);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 0);
}

}  // namespace
