/*
 * Drives a pack service over a temporary folder that holds one archive, pack1.zip, and checks what
 * it answers about packs. The usual pattern is to start a request or hand in a callback, show that
 * nothing has been delivered yet, call poll(), and then look at what arrived. Callbacks write into
 * locals of the test through references, so poll() has to run while those locals are alive.
 * Refused names, absent archives and cancelled requests report through the same status, error text
 * and callbacks as successful ones.
 */
#include "engine/packs/local_pack_service.h"

#include "engine/packs/zip_bundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/packs/pack_test_files.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using eng::PackStatus;
using Level = eng::log::Level;

class LocalPackServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    // The archive is written after service_ was constructed, so the service has to notice files
    // that appear in its folder later. A failed write leaves size at 0, which the next check turns
    // into a setup failure.
    pack1_ = vtest::writeTestPack(dir_.path(), "pack1", {{"scenes/lvl2.json", "{\"lvl\":2}"}});
    ASSERT_GT(pack1_.size, 0);
  }

  // dir_ must stay declared before service_: members are initialized in declaration order, and
  // service_ takes its folder from dir_.path().
  vtest::TempFolder dir_{"vel_local_packs"};
  vtest::TestPack pack1_;
  eng::LocalPackService service_{dir_.path()};
};

TEST_F(LocalPackServiceTest, APackIsPresentWhenItsArchiveIsThere) {
  EXPECT_TRUE(service_.isDownloaded("pack1"));
  EXPECT_FALSE(service_.isDownloaded("pack2"));
  // "../pack1" would lead out of the folder, so it is turned down as a name, with a warning,
  // rather than reported as a plain absence like "pack2".
  vtest::LogCapture log;
  EXPECT_FALSE(service_.isDownloaded("../pack1"));
  EXPECT_TRUE(log.hasAt(Level::Warning, "'../pack1' is not a pack name"));
}

TEST_F(LocalPackServiceTest, APresentPackIsAvailableAtTheNextPollAndItsBundleOpens) {
  auto req = service_.retrieve("pack1");
  ASSERT_TRUE(req);
  EXPECT_EQ(req->packName(), "pack1");
  int completed = 0;
  req->onCompleted([&] { ++completed; });
  EXPECT_FALSE(req->isDone()) << "nothing happens inside retrieve()";
  EXPECT_EQ(req->status(), PackStatus::Pending);
  EXPECT_EQ(completed, 0);

  service_.poll();
  EXPECT_TRUE(req->isDone());
  EXPECT_EQ(req->status(), PackStatus::Available);
  EXPECT_EQ(req->error(), "");
  EXPECT_FLOAT_EQ(req->downloadProgress(), 1.0f);
  EXPECT_EQ(completed, 1);

  // Added once done: at the next poll, not at once.
  int late = 0;
  req->onCompleted([&] { ++late; });
  EXPECT_EQ(late, 0);
  std::shared_ptr<eng::Bundle> bundle;
  bool called = false;
  req->loadBundleAsync("pack1", [&](std::shared_ptr<eng::Bundle> b) {
    called = true;
    bundle = std::move(b);
  });
  EXPECT_FALSE(called);
  // One poll delivers both things queued since the last one: the late completion callback and the
  // bundle answer. The first callback already ran, so its count stays at 1.
  service_.poll();
  EXPECT_EQ(late, 1);
  EXPECT_EQ(completed, 1) << "a callback runs once";
  ASSERT_TRUE(called);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->name(), "pack1");
  EXPECT_TRUE(bundle->hasScene("lvl2"));
}

TEST_F(LocalPackServiceTest, AMissingPackFails) {
  auto req = service_.retrieve("pack3");
  // Capturing starts after retrieve(), so the warning expected below has to come from poll(),
  // where the lookup fails.
  vtest::LogCapture log;
  service_.poll();
  EXPECT_TRUE(req->isDone());
  EXPECT_EQ(req->status(), PackStatus::Failed);
  EXPECT_NE(req->error().find("pack3 is not installed"), std::string::npos) << req->error();
  EXPECT_TRUE(log.hasAt(Level::Warning, "pack3 is not installed"));

  bool called = false;
  std::shared_ptr<eng::Bundle> bundle = eng::openZipBundle(pack1_.path, "pack1");  // replaced by the answer
  req->loadBundleAsync("pack3", [&](std::shared_ptr<eng::Bundle> b) {
    called = true;
    bundle = b;
  });
  // A failed request still answers loadBundleAsync(), with null. Callers can therefore wait for
  // the callback without checking the status first.
  service_.poll();
  EXPECT_TRUE(called);
  EXPECT_EQ(bundle, nullptr);
}

TEST_F(LocalPackServiceTest, ABundleAskedForBeforeTheRequestEndsOpensWhenItEnds) {
  auto req = service_.retrieve("pack1");
  std::shared_ptr<eng::Bundle> bundle;
  req->loadBundleAsync("pack1", [&](std::shared_ptr<eng::Bundle> b) { bundle = std::move(b); });
  // The bundle callback was queued while the request was still pending, so this single poll has to
  // finish the request first and then answer with the bundle.
  service_.poll();
  ASSERT_TRUE(bundle);
  EXPECT_TRUE(bundle->hasEntry("bundle.json"));

  // Starts as a valid bundle, so that the null seen below can only have been put there by the
  // callback.
  std::shared_ptr<eng::Bundle> wrong = bundle;
  req->loadBundleAsync("pack2", [&](std::shared_ptr<eng::Bundle> b) { wrong = std::move(b); });
  vtest::LogCapture log;
  service_.poll();
  EXPECT_EQ(wrong, nullptr) << "pack1.zip holds no bundle pack2";
}

TEST_F(LocalPackServiceTest, CancelBeforeThePollEndsTheRequestAsCancelled) {
  auto req = service_.retrieve("pack1");
  int completed = 0;
  req->onCompleted([&] { ++completed; });
  // Cancelling changes the state at once, without a poll; just the completion callback is held
  // back. Code that reads isDone() can thus see the end of a request before its callback has run.
  req->attemptCancel();
  EXPECT_TRUE(req->isDone());
  EXPECT_EQ(req->status(), PackStatus::Failed);
  EXPECT_EQ(req->error(), "cancelled");
  EXPECT_EQ(completed, 0) << "callbacks wait for poll()";
  service_.poll();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(req->status(), PackStatus::Failed) << "the pack being present does not undo the cancel";
  req->attemptCancel();  // nothing left to cancel
  service_.poll();
  EXPECT_EQ(completed, 1);
}

TEST_F(LocalPackServiceTest, SizeIsTheArchiveSize) {
  // The starting values 7 and "x" are ones the answers must overwrite: an absent pack gives an
  // empty optional with an error text, a present one gives its size with an empty error.
  std::optional<std::int64_t> size, missing = 7;
  std::string error = "x", missingError;
  service_.getDownloadSize("pack1", [&](std::optional<std::int64_t> b, std::string e) {
    size = b;
    error = e;
  });
  service_.getDownloadSize("pack2", [&](std::optional<std::int64_t> b, std::string e) {
    missing = b;
    missingError = e;
  });
  EXPECT_FALSE(size.has_value());
  service_.poll();
  EXPECT_EQ(size, pack1_.size);
  EXPECT_EQ(error, "");
  EXPECT_FALSE(missing.has_value());
  EXPECT_NE(missingError, "");
}

TEST_F(LocalPackServiceTest, RemoveDeletesNothingAndReportsNoError) {
  // An optional tells "not answered yet" (no value) apart from "answered without an error" (an
  // empty string).
  std::optional<std::string> error;
  service_.remove("pack1", [&](std::string e) { error = e; });
  EXPECT_FALSE(error.has_value());
  service_.poll();
  EXPECT_EQ(error, "");
  EXPECT_TRUE(std::filesystem::exists(pack1_.path));
  EXPECT_TRUE(service_.isDownloaded("pack1"));
}

TEST_F(LocalPackServiceTest, CellularUseIsAccepted) {
  std::optional<eng::CellularAnswer> answer;
  std::string error = "x";
  service_.showCellularConfirmation([&](eng::CellularAnswer a, std::string e) {
    answer = a;
    error = e;
  });
  EXPECT_FALSE(answer.has_value());
  service_.poll();
  EXPECT_EQ(answer, eng::CellularAnswer::Accepted);
  EXPECT_EQ(error, "");
}

TEST_F(LocalPackServiceTest, NamesOtherThanPackOneToFourAreRefused) {
  for (const char* bad : {"pack0", "pack5", "../pack1", "", "pack1.zip"}) {
    SCOPED_TRACE(std::string("'") + bad + "'");
    // A fresh capture for each name keeps the count below from including warnings of earlier
    // rounds.
    vtest::LogCapture log;
    auto req = service_.retrieve(bad);
    std::optional<std::string> removeError;
    std::string sizeError;
    service_.remove(bad, [&](std::string e) { removeError = e; });
    service_.getDownloadSize(bad, [&](std::optional<std::int64_t>, std::string e) { sizeError = e; });
    service_.poll();
    EXPECT_TRUE(req->isDone());
    EXPECT_EQ(req->status(), PackStatus::Failed);
    EXPECT_NE(req->error().find("is not a pack name"), std::string::npos);
    ASSERT_TRUE(removeError.has_value());
    EXPECT_NE(removeError->find("is not a pack name"), std::string::npos);
    EXPECT_NE(sizeError.find("is not a pack name"), std::string::npos);
    // Three calls were made with the bad name, so three warnings are due in total; poll() must not
    // log the refusals a second time.
    EXPECT_EQ(log.countAt(Level::Warning, "is not a pack name"), 3) << log.joined();
  }
  EXPECT_TRUE(std::filesystem::exists(pack1_.path));
}

TEST_F(LocalPackServiceTest, ACallbackAddedByACallbackRunsAtTheFollowingPoll) {
  auto req = service_.retrieve("pack1");
  std::vector<std::string> order;
  // The inner callback is added while poll() is running callbacks. It has to wait for the next
  // round, otherwise a callback that keeps adding itself would hold poll() forever.
  req->onCompleted([&] {
    order.push_back("first");
    req->onCompleted([&] { order.push_back("second"); });
  });
  service_.poll();
  EXPECT_EQ(order, std::vector<std::string>{"first"});
  service_.poll();
  // The extra parentheses are needed because the macro would otherwise split its arguments at the
  // comma inside the braces.
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
