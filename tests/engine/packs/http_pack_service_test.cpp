/*
 * Runs HttpPackService against small HTTP servers on this machine and checks both what its
 * requests report and which files it leaves on disk. The fixture writes two packs and their list
 * into one temporary folder, serves that folder, and gives the service a second folder for its
 * data. A test makes a service, asks for a pack and then polls, because callbacks are delivered
 * from poll(). The server's record of requests shows what was really fetched, and its planned
 * failures break a transfer in a chosen way. The files in the data folder carry over between
 * services, so a second service in a test stands for a later run.
 */
#include "engine/packs/http_pack_service.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/packs/pack_test_files.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"
#include "tools/devserver/dev_server.h"

namespace {

namespace fs = std::filesystem;
using devserver::PackFailure;
using eng::PackStatus;
using Level = eng::log::Level;

// Polls until `done` holds; false when it still does not after a generous while (the transfers
// here are local and small; the limit only keeps a broken build from hanging).
bool pollUntil(eng::PackService& s, const std::function<bool()>& done) {
  // 6000 rounds with a 5 ms sleep come to at least 30 s. The condition is tested after poll(), so
  // a callback delivered in this round is seen at once.
  for (int i = 0; i < 6000; ++i) {
    s.poll();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Header names are compared without regard to case, as HTTP requires. A missing header gives an
// empty string, which the tests read as "no Range was sent".
std::string headerOf(const devserver::RecordedRequest& r, const std::string& name) {
  for (const auto& [k, v] : r.headers)
    if (k.size() == name.size() &&
        std::equal(k.begin(), k.end(), name.begin(), [](unsigned char a, unsigned char b) {
          // The parameters are unsigned char because tolower is undefined for negative values
          // other than EOF.
          return std::tolower(a) == std::tolower(b);
        }))
      return v;
  return {};
}

// The error_code overload keeps a missing file from throwing. The default of -1 makes a later
// "greater than 0" check fail when there is no file, while the waiting loops pass 0 to mean that
// nothing has arrived yet.
std::int64_t sizeOr(const std::string& path, std::int64_t otherwise = -1) {
  std::error_code ec;
  const auto n = fs::file_size(path, ec);
  return ec ? otherwise : std::int64_t(n);
}

// A pack server that never stalls but sends its files a few bytes at a time: `bytesPerTick`
// every 20 ms, of the list too when `dripList`.
class DrippingServer {
 public:
  // The list is sent in one piece unless dripList is set, so that a test can choose whether the
  // list or the pack runs out of time.
  DrippingServer(const std::string& dir, size_t bytesPerTick, bool dripList) {
    server_.Get(R"(/packs/([a-z0-9]+\.(zip|json)))", [=, this](const httplib::Request& req, httplib::Response& res) {
      const std::string name = req.matches[1];
      // The content provider runs after this handler has returned, so the bytes live in a
      // shared_ptr that the provider's lambda holds too.
      auto bytes = std::make_shared<std::string>(vtest::readWholeFile(dir + "/" + name));
      if (name == "packs.json" && !dripList) return res.set_content(*bytes, "application/json");
      // The full length is announced up front. httplib then calls the provider again and again
      // with the offset reached so far until that many bytes are written.
      res.set_content_provider(bytes->size(), "application/octet-stream",
                               [this, bytes, bytesPerTick](size_t offset, size_t length, httplib::DataSink& sink) {
                                 // Returning false breaks off the reply, so the destructor does
                                 // not have to wait for a slow transfer to run to its end.
                                 if (stopping_) return false;
                                 std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                 // Writing less than `length` is allowed, and the next call goes
                                 // on from the new offset. With 2000 bytes a tick, the calls get
                                 // offsets 0, 2000, 4000 and so on.
                                 sink.write(bytes->data() + offset, std::min(length, bytesPerTick));
                                 return true;
                               });
    });
    // Binding happens here and not in the thread, so the port is known when the constructor
    // returns and packsUrl() can be used at once. If it fails, no thread is started and ok() is
    // false.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ > 0) thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  // The flag goes first so that a running provider gives up, then stop() ends the listening loop,
  // and the join makes sure the thread is done with the members before they are destroyed. After a
  // failed bind there is no thread to join.
  ~DrippingServer() {
    stopping_ = true;
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  bool ok() const { return port_ > 0; }
  std::string packsUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/packs/"; }

 private:
  httplib::Server server_;
  // Atomic because the destructor sets it while httplib's own threads read it in the provider.
  std::atomic<bool> stopping_{false};
  int port_ = -1;
  std::thread thread_;
};

class HttpPackServiceTest : public ::testing::Test {
 protected:
  // The packs and their list are on disk before the server starts. A failed ASSERT here keeps the
  // test body from running against a half-made fixture.
  void SetUp() override {
    ASSERT_TRUE(packsDir_.ok());
    ASSERT_TRUE(dataDir_.ok());
    pack1_ = vtest::writeTestPack(packsDir_.path(), "pack1",
                                  {{"scenes/lvl2.json", "{\"lvl\":2}"}, {"sounds/bell.ogg", vtest::fillerBytes(300000)}});
    pack2_ = vtest::writeTestPack(packsDir_.path(), "pack2", {{"scenes/lvl5.json", "{\"lvl\":5}"}});
    // The filler makes pack1 large enough to be caught in the middle of a transfer, which the
    // resume and time-out tests depend on.
    ASSERT_GT(pack1_.size, 300000);
    ASSERT_GT(pack2_.size, 0);
    writeManifest(vtest::manifestJson({pack1_, pack2_}));
    ASSERT_TRUE(server_.start(0));
  }

  void writeManifest(const std::string& json) { packsDir_.write("packs.json", json); }

  // Each call gives a new service on the same data folder, so it sees whatever an earlier one left
  // there. The server must be running, as its address is read here. The default size limit is 1 <<
  // 30 bytes, or 1 GiB.
  std::unique_ptr<eng::HttpPackService> makeService(long stallTimeoutMs = 15000, std::int64_t maxPackBytes = 1 << 30) {
    eng::HttpPackService::Settings s;
    s.baseUrl = server_.packsUrl();
    s.dataDir = dataDir_.path();
    s.stallTimeoutMs = stallTimeoutMs;
    s.maxPackBytes = maxPackBytes;
    return std::make_unique<eng::HttpPackService>(s);
  }

  std::string zip(const std::string& pack = "pack1") const { return dataDir_.path() + "/packs/" + pack + ".zip"; }
  // The download grows in this file and its size is the offset a resume starts from. For pack1 the
  // three names are pack1.zip, pack1.zip.part and pack1.ok.
  std::string part(const std::string& pack = "pack1") const { return zip(pack) + ".part"; }
  std::string marker(const std::string& pack = "pack1") const { return dataDir_.path() + "/packs/" + pack + ".ok"; }

  // Retrieves the pack and polls until the request is done.
  std::shared_ptr<eng::PackRequest> fetch(eng::HttpPackService& s, const std::string& pack = "pack1") {
    auto req = s.retrieve(pack);
    EXPECT_TRUE(pollUntil(s, [&] { return req->isDone(); })) << pack << " never finished";
    return req;
  }

  // A pack is present when the archive has its final name and the right hash, the marker exists
  // and the part is gone. The hash is computed again from the disk, so the service's own word is
  // not relied on.
  void expectPresent(eng::HttpPackService& s, const vtest::TestPack& p) {
    EXPECT_TRUE(s.isDownloaded(p.name));
    EXPECT_EQ(eng::sha256Hex(vtest::readWholeFile(zip(p.name))), p.sha256);
    EXPECT_TRUE(fs::exists(marker(p.name)));
    EXPECT_FALSE(fs::exists(part(p.name)));
  }

  // The part is left out on purpose: whether it stays depends on the kind of failure, so the tests
  // that care check it themselves.
  void expectNothingPresent(eng::HttpPackService& s, const std::string& pack = "pack1") {
    EXPECT_FALSE(s.isDownloaded(pack));
    EXPECT_FALSE(fs::exists(zip(pack))) << "an unverified archive was promoted";
    EXPECT_FALSE(fs::exists(marker(pack)));
  }

  // The GETs of a file of the pack server, in order.
  std::vector<devserver::RecordedRequest> getsOf(const std::string& file) const {
    std::vector<devserver::RecordedRequest> out;
    for (const auto& r : server_.requests())
      if (r.method == "GET" && r.path == "/packs/" + file) out.push_back(r);
    return out;
  }

  // The order of these members matters. server_ takes its folder from packsDir_, so it must be
  // declared after it, and being last it is destroyed before the folders are.
  vtest::TempFolder packsDir_{"vel_http_packs_srv"};
  vtest::TempFolder dataDir_{"vel_http_packs_data"};
  vtest::TestPack pack1_, pack2_;
  devserver::DevServer server_{packsDir_.path()};
};

TEST_F(HttpPackServiceTest, AGoodPackBecomesPresentAndItsBundleOpens) {
  auto s = makeService();
  EXPECT_FALSE(s->isDownloaded("pack1"));
  auto req = s->retrieve("pack1");
  // Nothing moves before the first poll(), so status and progress can be checked here without
  // racing the transfer.
  EXPECT_EQ(req->status(), PackStatus::Pending);
  EXPECT_FLOAT_EQ(req->downloadProgress(), 0.0f);
  int completed = 0;
  req->onCompleted([&] { ++completed; });
  ASSERT_TRUE(pollUntil(*s, [&] { return req->isDone(); }));
  EXPECT_EQ(req->status(), PackStatus::Available) << req->error();
  EXPECT_EQ(req->error(), "");
  EXPECT_FLOAT_EQ(req->downloadProgress(), 1.0f);
  EXPECT_EQ(completed, 1);
  expectPresent(*s, pack1_);

  const auto gets = getsOf("pack1.zip");
  ASSERT_EQ(gets.size(), 1u);
  EXPECT_EQ(headerOf(gets[0], "Range"), "") << "a fresh download asks for the whole file";

  std::shared_ptr<eng::Bundle> bundle;
  req->loadBundleAsync("pack1", [&](std::shared_ptr<eng::Bundle> b) { bundle = std::move(b); });
  ASSERT_TRUE(pollUntil(*s, [&] { return bundle != nullptr; }));
  std::string text, where;
  ASSERT_TRUE(bundle->readScene("lvl2", text, where));
  EXPECT_EQ(text, "{\"lvl\":2}");
  EXPECT_EQ(where, "pack1.zip:pack1/scenes/lvl2.json");

  // Present now: the next request is Available at the next poll, without the network.
  server_.clearRequests();
  auto again = s->retrieve("pack1");
  // Even a pack that is already on disk is not done inside retrieve(), which gives the caller time
  // to attach onCompleted before the answer.
  EXPECT_FALSE(again->isDone());
  s->poll();
  EXPECT_TRUE(again->isDone());
  EXPECT_EQ(again->status(), PackStatus::Available);
  EXPECT_TRUE(server_.requests().empty());

  // A fresh service (the next run) finds the pack from the files alone.
  EXPECT_TRUE(makeService()->isDownloaded("pack1"));
}

// The failure decides what happens to the part. Bytes that turned out wrong or too few are
// dropped, since resuming from them could not help, while a connection cut midway leaves good
// bytes for the retry to build on.
TEST_F(HttpPackServiceTest, ABrokenDownloadLeavesNothingPresentAndALaterOneSucceeds) {
  const struct {
    PackFailure failure;
    const char* label;
    const char* errorHas;
    bool partKept;  // an interrupted transfer keeps its bytes for a resume
  } cases[] = {
      {PackFailure::Truncated, "Truncated", "the pack list says", false},
      {PackFailure::WrongHash, "WrongHash", "does not match its checksum", false},
      {PackFailure::NotFound, "NotFound", "HTTP 404", false},
      {PackFailure::StopMidway, "StopMidway", "the download of pack1 failed", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Clears what the previous case downloaded; otherwise pack1 would already be present and
    // nothing would be fetched.
    fs::remove_all(dataDir_.path() + "/packs");
    server_.clearRequests();
    server_.failPack("pack1.zip", c.failure, 1);
    auto s = makeService();
    vtest::LogCapture log;
    auto req = fetch(*s);
    EXPECT_EQ(req->status(), PackStatus::Failed);
    EXPECT_NE(req->error().find(c.errorHas), std::string::npos) << req->error();
    EXPECT_TRUE(log.hasAt(Level::Warning, "Download of pack1 failed")) << log.joined();
    expectNothingPresent(*s);
    // Read before the retry, which uses the part up. It is -1 when there is no part, and then the
    // Range check below expects an empty header.
    const std::int64_t kept = sizeOr(part());
    if (c.partKept) {
      EXPECT_GT(kept, 0);
      EXPECT_LT(kept, pack1_.size);
    } else {
      EXPECT_FALSE(fs::exists(part()));
    }

    auto retry = fetch(*s);
    EXPECT_EQ(retry->status(), PackStatus::Available) << retry->error();
    expectPresent(*s, pack1_);
    const auto gets = getsOf("pack1.zip");
    ASSERT_EQ(gets.size(), 2u);
    // The resume must ask for exactly the bytes after those on disk: with 150000 kept, the header
    // is "bytes=150000-" and the server answers 206 for a partial reply. Without a part there is
    // no Range and the answer is 200.
    EXPECT_EQ(headerOf(gets[1], "Range"), c.partKept ? "bytes=" + std::to_string(kept) + "-" : "");
    EXPECT_EQ(gets[1].status, c.partKept ? 206 : 200);
  }
}

TEST_F(HttpPackServiceTest, AStalledTransferFailsAndKeepsItsBytes) {
  server_.failPack("pack1.zip", PackFailure::Stall, 1);
  auto s = makeService(/*stallTimeoutMs=*/300);
  auto req = fetch(*s);
  // Released only after the request has ended, so it is the 300 ms limit that ended the transfer
  // and not the server.
  server_.releaseStall();
  EXPECT_EQ(req->status(), PackStatus::Failed);
  EXPECT_NE(req->error().find("no data from the server for 300 ms"), std::string::npos) << req->error();
  expectNothingPresent(*s);
  EXPECT_GT(sizeOr(part()), 0);

  auto retry = fetch(*s);
  EXPECT_EQ(retry->status(), PackStatus::Available) << retry->error();
  expectPresent(*s, pack1_);
}

TEST_F(HttpPackServiceTest, ATransferThatDripsFailsAtItsTimeOutAndThePackResumesLater) {
  // About 100 KB/s: the 300 KB pack would take 3 s, the list (at one byte a tick) 5 s; the
  // stall limit is never reached. The time-out is the base, plus a second for every
  // minBytesPerSecond of what is left to fetch.
  const struct {
    const char* label;
    bool dripList;
    long downloadTimeoutMs;
    // A huge rate adds next to nothing: 300 KB at 1 << 30 bytes a second is about 0.3 ms, so the
    // message still says 300 ms. A rate equal to the pack's size adds one full second, which turns
    // 200 ms into 1200 ms.
    std::int64_t minBytesPerSecond;
    std::string error;
  } cases[] = {
      {"the pack, at the base time-out", false, 300, std::int64_t(1) << 30,
       "the download of pack1 did not finish within 300 ms ("},
      {"the pack, a second longer for its size", false, 200, pack1_.size, "did not finish within 1200 ms ("},
      {"the list", true, 300, std::int64_t(1) << 30, "cannot get the pack list"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(dataDir_.path() + "/packs");
    DrippingServer drip(packsDir_.path(), c.dripList ? 1 : 2000, c.dripList);
    ASSERT_TRUE(drip.ok());
    eng::HttpPackService::Settings settings;
    settings.baseUrl = drip.packsUrl();
    settings.dataDir = dataDir_.path();
    // Data comes every 20 ms, far inside this limit, so only the overall time-out can end the
    // transfer.
    settings.stallTimeoutMs = 10000;
    settings.downloadTimeoutMs = c.downloadTimeoutMs;
    settings.minBytesPerSecond = c.minBytesPerSecond;
    eng::HttpPackService s(settings);
    vtest::LogCapture log;
    const auto began = std::chrono::steady_clock::now();
    auto req = fetch(s);
    // Finishing sooner than the stall limit is further proof that the other time-out was at work.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(settings.stallTimeoutMs));
    EXPECT_EQ(req->status(), PackStatus::Failed);
    EXPECT_NE(req->error().find(c.error), std::string::npos) << req->error();
    EXPECT_TRUE(log.hasAt(Level::Warning, c.error)) << log.joined();
    expectNothingPresent(s);
    // When the list never arrives the pack is not asked for, so there is no part to measure or
    // resume.
    if (c.dripList) {
      EXPECT_NE(req->error().find("did not arrive within 300 ms"), std::string::npos) << req->error();
      continue;
    }
    // What arrived stays, and the regular server continues after it.
    const std::int64_t kept = sizeOr(part());
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, pack1_.size);
    // The byte count in the message must equal the size of the file, which holds only if the
    // received bytes have been written out by the time the request fails.
    EXPECT_NE(req->error().find(std::to_string(kept) + " of " + std::to_string(pack1_.size) + " bytes are here"),
              std::string::npos)
        << req->error();
    server_.clearRequests();
    auto regular = makeService();
    auto resumed = fetch(*regular);
    EXPECT_EQ(resumed->status(), PackStatus::Available) << resumed->error();
    expectPresent(*regular, pack1_);
    const auto gets = getsOf("pack1.zip");
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(headerOf(gets[0], "Range"), "bytes=" + std::to_string(kept) + "-");
  }
}

TEST_F(HttpPackServiceTest, CancelKeepsThePartAndTheNextRetrieveResumesWithARange) {
  server_.failPack("pack1.zip", PackFailure::Stall, 1);
  auto s = makeService();
  auto req = s->retrieve("pack1");
  int completed = 0;
  req->onCompleted([&] { ++completed; });
  // Waits until the server has sent its half and gone quiet. The one byte less leaves room for
  // rounding: a pack of 300001 bytes gives 150000 - 1 = 149999.
  ASSERT_TRUE(pollUntil(*s, [&] { return sizeOr(part(), 0) >= pack1_.size / 2 - 1; }));
  EXPECT_EQ(req->status(), PackStatus::Retrieving);
  // Half of the pack is here, so the progress must be near 0.5.
  EXPECT_GT(req->downloadProgress(), 0.4f);
  EXPECT_LT(req->downloadProgress(), 0.6f);

  // Cancelling settles the request at once, but its callback still waits for the next poll(), so
  // user code is not run from inside attemptCancel().
  req->attemptCancel();
  EXPECT_TRUE(req->isDone());
  EXPECT_EQ(req->status(), PackStatus::Failed);
  EXPECT_EQ(req->error(), "cancelled");
  EXPECT_EQ(completed, 0) << "the completion is delivered from poll()";
  s->poll();
  EXPECT_EQ(completed, 1);
  server_.releaseStall();

  const std::int64_t kept = sizeOr(part());
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, pack1_.size);
  expectNothingPresent(*s);

  server_.clearRequests();
  auto resumed = s->retrieve("pack1");
  ASSERT_TRUE(pollUntil(*s, [&] { return resumed->isDone(); }));
  EXPECT_EQ(resumed->status(), PackStatus::Available) << resumed->error();
  expectPresent(*s, pack1_);
  // Only GETs with a Range are counted, so a plain GET of the same file would not upset the check.
  std::vector<devserver::RecordedRequest> ranged;
  for (const auto& r : getsOf("pack1.zip"))
    if (!headerOf(r, "Range").empty()) ranged.push_back(r);
  ASSERT_EQ(ranged.size(), 1u);
  EXPECT_EQ(headerOf(ranged[0], "Range"), "bytes=" + std::to_string(kept) + "-");
  EXPECT_EQ(ranged[0].status, 206);
}

// The service asks for the rest, but a 200 answer carries the whole file. It must then write from
// offset 0, because appending would leave a third of foreign bytes in front of the archive and the
// hash would not match.
TEST_F(HttpPackServiceTest, AServerWithoutRangesRestartsFromTheStart) {
  server_.setRangeSupport(false);
  const std::int64_t kept = pack1_.size / 3;
  fs::create_directories(dataDir_.path() + "/packs");
  dataDir_.write("packs/pack1.zip.part", vtest::fillerBytes(size_t(kept), 99));  // not the pack's bytes
  auto s = makeService();
  auto req = fetch(*s);
  EXPECT_EQ(req->status(), PackStatus::Available) << req->error();
  expectPresent(*s, pack1_);
  const auto gets = getsOf("pack1.zip");
  ASSERT_EQ(gets.size(), 1u);
  EXPECT_EQ(headerOf(gets[0], "Range"), "bytes=" + std::to_string(kept) + "-");
  EXPECT_EQ(gets[0].status, 200);
}

// Here the server does honour the Range, so the right ending is joined to a wrong beginning. This
// shows only in the checksum, and the part must then go, or a retry would start from the same
// wrong bytes.
TEST_F(HttpPackServiceTest, KeptBytesThatDoNotBelongToThePackAreDeleted) {
  fs::create_directories(dataDir_.path() + "/packs");
  dataDir_.write("packs/pack1.zip.part", vtest::fillerBytes(size_t(pack1_.size / 3), 99));
  auto s = makeService();
  auto req = fetch(*s);
  EXPECT_EQ(req->status(), PackStatus::Failed);
  EXPECT_NE(req->error().find("does not match its checksum"), std::string::npos) << req->error();
  expectNothingPresent(*s);
  EXPECT_FALSE(fs::exists(part()));

  auto retry = fetch(*s);
  EXPECT_EQ(retry->status(), PackStatus::Available) << retry->error();
  expectPresent(*s, pack1_);
}

// With the full size on disk there is nothing left to ask for, so the hash alone decides. The part
// disappears either way: it is promoted to the archive or deleted.
TEST_F(HttpPackServiceTest, AKeptPartOfTheWholeSizeIsCheckedWithoutDownloading) {
  const struct {
    const char* label;
    std::string bytes;
    PackStatus status;
  } cases[] = {
      {"the pack itself", pack1_.bytes, PackStatus::Available},
      {"right size, wrong bytes", vtest::fillerBytes(size_t(pack1_.size), 7), PackStatus::Failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(dataDir_.path() + "/packs");
    dataDir_.write("packs/pack1.zip.part", c.bytes);
    server_.clearRequests();
    auto s = makeService();
    auto req = fetch(*s);
    EXPECT_EQ(req->status(), c.status) << req->error();
    EXPECT_TRUE(getsOf("pack1.zip").empty());
    EXPECT_FALSE(fs::exists(part()));
    EXPECT_EQ(s->isDownloaded("pack1"), c.status == PackStatus::Available);
  }
}

// A part 10 bytes longer than the pack cannot be its beginning, so it is thrown away and the
// download starts afresh, without a Range.
TEST_F(HttpPackServiceTest, APartLongerThanThePackIsDiscarded) {
  fs::create_directories(dataDir_.path() + "/packs");
  dataDir_.write("packs/pack1.zip.part", vtest::fillerBytes(size_t(pack1_.size + 10), 3));
  auto s = makeService();
  auto req = fetch(*s);
  EXPECT_EQ(req->status(), PackStatus::Available) << req->error();
  expectPresent(*s, pack1_);
  const auto gets = getsOf("pack1.zip");
  ASSERT_EQ(gets.size(), 1u);
  EXPECT_EQ(headerOf(gets[0], "Range"), "");
}

// Cancelling one of several requests must end that request alone. One GET for three requests shows
// that the transfer is shared.
TEST_F(HttpPackServiceTest, ASecondRequestWatchesTheSameTransfer) {
  auto s = makeService();
  auto a = s->retrieve("pack1");
  auto b = s->retrieve("pack1");
  auto c = s->retrieve("pack1");
  c->attemptCancel();  // the others keep the transfer going
  ASSERT_TRUE(pollUntil(*s, [&] { return a->isDone() && b->isDone(); }));
  EXPECT_EQ(a->status(), PackStatus::Available) << a->error();
  EXPECT_EQ(b->status(), PackStatus::Available) << b->error();
  EXPECT_EQ(c->error(), "cancelled");
  EXPECT_EQ(getsOf("pack1.zip").size(), 1u);
  expectPresent(*s, pack1_);
}

// Both packs are requested before the first poll, and each must end up with its own archive and
// marker.
TEST_F(HttpPackServiceTest, PacksDownloadSideBySide) {
  auto s = makeService();
  auto one = s->retrieve("pack1");
  auto two = s->retrieve("pack2");
  ASSERT_TRUE(pollUntil(*s, [&] { return one->isDone() && two->isDone(); }));
  EXPECT_EQ(one->status(), PackStatus::Available) << one->error();
  EXPECT_EQ(two->status(), PackStatus::Available) << two->error();
  expectPresent(*s, pack1_);
  expectPresent(*s, pack2_);
}

TEST_F(HttpPackServiceTest, TheSizeComesFromTheListFetchedOnce) {
  auto s = makeService();
  // size3 starts with a value so that the empty answer further down must have come from the
  // callback.
  std::optional<std::int64_t> size1, size2, size3 = 1;
  std::string error3;
  s->getDownloadSize("pack1", [&](std::optional<std::int64_t> b, std::string) { size1 = b; });
  s->getDownloadSize("pack2", [&](std::optional<std::int64_t> b, std::string) { size2 = b; });
  ASSERT_TRUE(pollUntil(*s, [&] { return size1 && size2; }));
  EXPECT_EQ(*size1, pack1_.size);
  EXPECT_EQ(*size2, pack2_.size);
  bool answered = false;
  s->getDownloadSize("pack3", [&](std::optional<std::int64_t> b, std::string e) {
    answered = true;
    size3 = b;
    error3 = e;
  });
  // The list is already known at this point, yet the answer still waits for poll(), so callers see
  // the same order whether or not the network is needed.
  EXPECT_FALSE(answered) << "answers come from poll()";
  s->poll();
  EXPECT_TRUE(answered);
  EXPECT_FALSE(size3.has_value());
  EXPECT_EQ(error3, "pack3 is not in the pack list");
  auto req = fetch(*s);
  EXPECT_EQ(req->status(), PackStatus::Available);
  // Three size questions and a retrieve shared one fetch of the list.
  EXPECT_EQ(getsOf("packs.json").size(), 1u);

  auto missing = fetch(*s, "pack3");
  EXPECT_EQ(missing->status(), PackStatus::Failed);
  EXPECT_EQ(missing->error(), "pack3 is not in the pack list");
}

TEST_F(HttpPackServiceTest, AFailedListFetchIsTriedAgainAtTheNextCall) {
  server_.failPack("packs.json", PackFailure::NotFound, 1);
  auto s = makeService();
  std::optional<std::string> error;
  std::optional<std::int64_t> size = 1;
  s->getDownloadSize("pack1", [&](std::optional<std::int64_t> b, std::string e) {
    size = b;
    error = e;
  });
  // The size question and this request wait for the same list fetch, so the one planned failure
  // reaches both of them.
  auto req = s->retrieve("pack1");
  ASSERT_TRUE(pollUntil(*s, [&] { return error.has_value() && req->isDone(); }));
  EXPECT_FALSE(size.has_value());
  EXPECT_NE(error->find("cannot get the pack list"), std::string::npos) << *error;
  EXPECT_NE(error->find("HTTP 404"), std::string::npos) << *error;
  EXPECT_EQ(req->status(), PackStatus::Failed);
  EXPECT_NE(req->error().find("cannot get the pack list"), std::string::npos) << req->error();
  expectNothingPresent(*s);

  // Without the reset the wait below would be satisfied by the old error and return after one
  // poll.
  error.reset();
  s->getDownloadSize("pack1", [&](std::optional<std::int64_t> b, std::string e) {
    size = b;
    error = e;
  });
  ASSERT_TRUE(pollUntil(*s, [&] { return error.has_value(); }));
  EXPECT_EQ(*error, "");
  EXPECT_EQ(size, pack1_.size);
  // One failed fetch served both callers, and the later question caused the second. A failure is
  // therefore not remembered as the answer.
  EXPECT_EQ(getsOf("packs.json").size(), 2u);
}

// In the second case the size and hash are right and only the file name points outside the folder,
// so the refusal can come from nothing but the name.
TEST_F(HttpPackServiceTest, ABadListIsRefusedAndNothingIsFetched) {
  const struct {
    const char* label;
    std::string json;
    const char* errorHas;
  } cases[] = {
      {"not json", "{\"packs\": [", "not valid JSON"},
      {"file elsewhere",
       "{\"packs\":[{\"name\":\"pack1\",\"file\":\"../../pack1.zip\",\"size\":" + std::to_string(pack1_.size) +
           ",\"sha256\":\"" + pack1_.sha256 + "\"}]}",
       "is not \"pack1.zip\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    writeManifest(c.json);
    server_.clearRequests();
    auto s = makeService();
    auto req = fetch(*s);
    EXPECT_EQ(req->status(), PackStatus::Failed);
    EXPECT_NE(req->error().find(c.errorHas), std::string::npos) << req->error();
    EXPECT_TRUE(getsOf("pack1.zip").empty());
    expectNothingPresent(*s);
  }
}

TEST_F(HttpPackServiceTest, SizeLimitsAreKept) {
  {
    SCOPED_TRACE("larger than a pack may be");
    // The limit is one byte below the listed size, so the pack is refused from the list alone,
    // before any GET for it.
    auto s = makeService(15000, /*maxPackBytes=*/pack1_.size - 1);
    auto req = fetch(*s);
    EXPECT_EQ(req->status(), PackStatus::Failed);
    EXPECT_NE(req->error().find("more than the"), std::string::npos) << req->error();
    EXPECT_TRUE(getsOf("pack1.zip").empty());
  }
  {
    SCOPED_TRACE("more bytes than the list says");
    vtest::TestPack shorter = pack1_;
    // The list now promises 100 bytes less than the server sends. The transfer must stop on the
    // surplus, and the part is deleted because it cannot belong to the listed pack.
    shorter.size -= 100;
    writeManifest(vtest::manifestJson({shorter}));
    auto s = makeService();
    auto req = fetch(*s);
    EXPECT_EQ(req->status(), PackStatus::Failed);
    EXPECT_NE(req->error().find("sent more than"), std::string::npos) << req->error();
    expectNothingPresent(*s);
    EXPECT_FALSE(fs::exists(part()));
  }
}

TEST_F(HttpPackServiceTest, ADiskWriteErrorFails) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  fs::create_directories(dataDir_.path() + "/packs");
  // Opening the part now follows the link to the device, where writes fail as on a full disk.
  fs::create_symlink("/dev/full", part());  // every write: no space left
  auto s = makeService();
  auto req = fetch(*s);
  EXPECT_EQ(req->status(), PackStatus::Failed);
  EXPECT_NE(req->error().find("cannot write"), std::string::npos) << req->error();
  expectNothingPresent(*s);
  // is_symlink looks at the link itself, whereas exists() would follow it to the device and be
  // true as long as the link is there.
  EXPECT_FALSE(fs::is_symlink(part()));
}

TEST_F(HttpPackServiceTest, RemoveDeletesThePacksFilesOnly) {
  auto s = makeService();
  ASSERT_EQ(fetch(*s)->status(), PackStatus::Available);
  ASSERT_EQ(fetch(*s, "pack2")->status(), PackStatus::Available);
  dataDir_.write("packs/notes.txt", "keep");
  std::optional<std::string> error;
  s->remove("pack1", [&](std::string e) { error = e; });
  EXPECT_FALSE(error.has_value());
  s->poll();
  // An empty optional is not equal to "", so this checks both that the callback ran and that it
  // reported no error.
  EXPECT_EQ(error, "");
  expectNothingPresent(*s);
  expectPresent(*s, pack2_);
  EXPECT_TRUE(fs::exists(dataDir_.path() + "/packs/notes.txt"));

  // "pack5" has the right form but is not accepted, "../packs" would lead out of the folder and
  // back to it, and "notes.txt" names a real file there. None of them may delete anything.
  for (const char* bad : {"pack5", "../packs", "notes.txt", ""}) {
    SCOPED_TRACE(std::string("'") + bad + "'");
    error.reset();
    s->remove(bad, [&](std::string e) { error = e; });
    s->poll();
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("is not a pack name"), std::string::npos);
  }
  EXPECT_TRUE(fs::exists(dataDir_.path() + "/packs/notes.txt"));
  expectPresent(*s, pack2_);
}

// Unlike a cancel, a removal also deletes the part. The request ends inside remove(), while the
// callback of remove() waits for poll().
TEST_F(HttpPackServiceTest, RemoveStopsARunningDownload) {
  server_.failPack("pack1.zip", PackFailure::Stall, 1);
  auto s = makeService();
  auto req = s->retrieve("pack1");
  // Waits for the first bytes on disk, so there is a running transfer and a part to remove.
  ASSERT_TRUE(pollUntil(*s, [&] { return sizeOr(part(), 0) > 0; }));
  std::optional<std::string> error;
  s->remove("pack1", [&](std::string e) { error = e; });
  server_.releaseStall();
  EXPECT_TRUE(req->isDone());
  EXPECT_EQ(req->error(), "removed");
  s->poll();
  EXPECT_EQ(error, "");
  EXPECT_FALSE(fs::exists(part()));
  expectNothingPresent(*s);
}

TEST_F(HttpPackServiceTest, AServiceClosedMidTransferKeepsThePart) {
  server_.failPack("pack1.zip", PackFailure::Stall, 1);
  auto s = makeService();
  auto req = s->retrieve("pack1");
  ASSERT_TRUE(pollUntil(*s, [&] { return sizeOr(part(), 0) > 0; }));
  // The stall is still held here, so the service has to end the transfer itself. The request
  // outlives it through the shared_ptr and must already be settled, since nobody will poll any
  // more.
  s.reset();
  server_.releaseStall();
  EXPECT_TRUE(req->isDone());
  EXPECT_EQ(req->status(), PackStatus::Failed);
  req->attemptCancel();  // the service is gone: nothing happens
  EXPECT_GT(sizeOr(part()), 0);
}

// Starting a server and stopping it again gives an address whose port was usable a moment ago and
// now has no listener, without guessing a port number.
TEST_F(HttpPackServiceTest, NoServerListening) {
  devserver::DevServer gone(packsDir_.path());
  ASSERT_TRUE(gone.start(0));
  const std::string url = gone.packsUrl();
  gone.stop();
  eng::HttpPackService::Settings settings;
  settings.baseUrl = url;
  settings.dataDir = dataDir_.path();
  eng::HttpPackService s(settings);
  std::optional<std::string> sizeError;
  s.getDownloadSize("pack1", [&](std::optional<std::int64_t>, std::string e) { sizeError = e; });
  auto req = fetch(s);
  ASSERT_TRUE(pollUntil(s, [&] { return sizeError.has_value(); }));
  EXPECT_EQ(req->status(), PackStatus::Failed);
  EXPECT_NE(req->error().find("cannot get the pack list"), std::string::npos) << req->error();
  EXPECT_NE(*sizeError, "");
  expectNothingPresent(s);
}

// File names are appended to the base address, so it must end in "/": otherwise "packs" and
// "pack1.zip" would run together. The last case does end in "/", but the file name would land in
// the query.
TEST_F(HttpPackServiceTest, AnUnusableServerAddressTurnsDownloadsOff) {
  const struct {
    const char* url;
    const char* problemHas;
  } cases[] = {
      {"ftp://127.0.0.1/packs/", "is not http:// or https://"},
      {"file:///etc/", "is not http:// or https://"},
      {"", "is not http:// or https://"},
      {"http://127.0.0.1:1/packs", "does not end in \"/\""},
      {"http://user@127.0.0.1/packs/", "user information"},
      {"http:///packs/", "has no host"},
      {"http://127.0.0.1/packs/?x=/", "'?' or '#'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    vtest::LogCapture log;
    eng::HttpPackService::Settings settings;
    settings.baseUrl = c.url;
    settings.dataDir = dataDir_.path();
    eng::HttpPackService s(settings);
    // The problem is logged by the constructor, before any pack is asked for.
    EXPECT_TRUE(log.hasAt(Level::Error, c.problemHas)) << log.joined();
    int completed = 0;
    auto req = s.retrieve("pack1");
    req->onCompleted([&] { ++completed; });
    std::string sizeError;
    s.getDownloadSize("pack1", [&](std::optional<std::int64_t>, std::string e) { sizeError = e; });
    EXPECT_EQ(completed, 0);
    // A single poll is enough because no network is involved, and the callbacks still do not run
    // earlier than that.
    s.poll();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(req->status(), PackStatus::Failed);
    EXPECT_NE(req->error().find(c.problemHas), std::string::npos) << req->error();
    EXPECT_NE(sizeError.find(c.problemHas), std::string::npos) << sizeError;
  }
  EXPECT_TRUE(server_.requests().empty());
}

// A name is checked before the list is consulted, so nothing reaches the server. By contrast,
// pack3 is accepted as a name in the size test and fails only because the list lacks it.
TEST_F(HttpPackServiceTest, RefusedNamesAndTheCellularQuestion) {
  auto s = makeService();
  vtest::LogCapture log;
  for (const char* bad : {"pack0", "pack5", "../pack1", "pack1.zip"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(s->isDownloaded(bad));
    auto req = s->retrieve(bad);
    std::string sizeError;
    s->getDownloadSize(bad, [&](std::optional<std::int64_t>, std::string e) { sizeError = e; });
    s->poll();
    EXPECT_TRUE(req->isDone());
    EXPECT_EQ(req->status(), PackStatus::Failed);
    EXPECT_NE(req->error().find("is not a pack name"), std::string::npos);
    EXPECT_NE(sizeError.find("is not a pack name"), std::string::npos);
  }
  // Four bad names times three calls, isDownloaded, retrieve and getDownloadSize, make 12
  // warnings.
  EXPECT_EQ(log.countAt(Level::Warning, "is not a pack name"), 12);
  EXPECT_TRUE(server_.requests().empty());

  std::optional<eng::CellularAnswer> answer;
  // This service answers Accepted by itself at the next poll, with no input from the test.
  s->showCellularConfirmation([&](eng::CellularAnswer a, std::string) { answer = a; });
  EXPECT_FALSE(answer.has_value());
  s->poll();
  EXPECT_EQ(answer, eng::CellularAnswer::Accepted);
}

}  // namespace
