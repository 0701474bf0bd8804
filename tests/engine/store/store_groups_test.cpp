// The nesting bookkeeping both settings stores share: when the storage work runs, what a
// dropped group refuses, and how misuse is reported.
#include "engine/store/store_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/log_capture.h"

namespace eng {
namespace {

// Drives a StoreGroups with callbacks that stand in for the storage. Each callback notes its run
// in the journal, and the flag passed to begin or commit is what the storage reports, so the tests
// can tell the bookkeeping from the work it triggers.
class StoreGroupsTest : public ::testing::Test {
 protected:
  // Each call journals what storage work ran.
  bool begin(bool startOk = true) {
    return g.begin([&] {
      journal.push_back("start");
      return startOk;
    });
  }
  bool commit(bool storeOk = true) {
    return g.commit([&] {
      journal.push_back("store");
      return storeOk;
    });
  }
  void rollback() {
    g.rollback([&] { journal.push_back("undo"); });
  }
  using Journal = std::vector<std::string>;

  vtest::LogCapture log;
  StoreGroups g;
  Journal journal;
};

// Three begins and three commits must cause one "start" and one "store". The inner commits return
// true although nothing has been stored yet.
TEST_F(StoreGroupsTest, OnlyTheOutermostBeginAndCommitReachTheStorage) {
  EXPECT_FALSE(g.live());
  ASSERT_TRUE(begin());
  ASSERT_TRUE(begin());
  ASSERT_TRUE(begin());
  EXPECT_EQ(g.depth(), 3);
  EXPECT_TRUE(g.live());
  EXPECT_FALSE(g.refusesWrites());
  EXPECT_TRUE(g.allowsWrite("key 'volume'"));
  EXPECT_EQ(journal, Journal{"start"});

  EXPECT_TRUE(commit());
  EXPECT_TRUE(commit());
  EXPECT_EQ(journal, Journal{"start"}) << "inner commits store nothing";
  EXPECT_TRUE(commit());
  // The inner parentheses keep the macro from splitting its arguments at the comma in the braces.
  EXPECT_EQ(journal, (Journal{"start", "store"}));
  EXPECT_EQ(g.depth(), 0);
  EXPECT_FALSE(g.live());
  EXPECT_TRUE(log.empty());
}

TEST_F(StoreGroupsTest, TheStorageDecidesTheOutcomeOfTheOutermostSteps) {
  EXPECT_FALSE(begin(false));
  EXPECT_EQ(g.depth(), 0) << "a group that could not start is not open";
  EXPECT_FALSE(g.live());

  ASSERT_TRUE(begin());
  EXPECT_FALSE(commit(false));
  EXPECT_EQ(g.depth(), 0) << "a failed commit still closes the group";
  EXPECT_FALSE(g.refusesWrites());

  ASSERT_TRUE(begin());
  EXPECT_TRUE(g.live()) << "the next group starts afresh";
  // The entries are the begin that failed, the second begin, its failed commit and the third
  // begin. A refused start is tried once and leaves nothing to close.
  EXPECT_EQ(journal, (Journal{"start", "start", "store", "start"}));
  EXPECT_TRUE(log.empty());
}

// For depth 2, three begins and one commit lead to the rollback, which undoes the work and leaves
// depth 1. A nested begin and rollback then change nothing, and the last commit returns false and
// closes the group.
TEST_F(StoreGroupsTest, ARollbackAtAnyDepthDropsTheWholeGroup) {
  for (int depth = 1; depth <= 3; ++depth) {
    SCOPED_TRACE("rolled back at depth " + std::to_string(depth));
    journal.clear();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(begin());
    for (int i = 3; i > depth; --i) ASSERT_TRUE(commit());

    rollback();
    EXPECT_EQ(journal, (Journal{"start", "undo"}));
    EXPECT_EQ(g.depth(), depth - 1);
    // At depth 1 the rollback has closed the outermost group itself, so nothing is left that could
    // refuse writes.
    if (depth > 1) {
      EXPECT_TRUE(g.refusesWrites());
      EXPECT_FALSE(g.live());
      EXPECT_TRUE(begin()) << "nesting goes on inside a dropped group";
      rollback();  // undoes nothing more
      for (int i = depth - 1; i > 0; --i) EXPECT_FALSE(commit()) << "a dropped group never commits";
    }
    EXPECT_EQ(journal, (Journal{"start", "undo"})) << "undone once, never stored";
    EXPECT_EQ(g.depth(), 0);
    EXPECT_FALSE(g.refusesWrites()) << "closing the outermost group ends the refusal";
  }
  EXPECT_TRUE(log.empty());
}

// drop is for storage that has already discarded the changes on its own. It marks the group as
// dropped but leaves its depth alone, so both begins still need their matching ends, and the
// rollback must not run the undo callback.
TEST_F(StoreGroupsTest, DropMarksALiveGroupWithoutUndoingIt) {
  EXPECT_FALSE(g.drop()) << "no group open";
  ASSERT_TRUE(begin());
  ASSERT_TRUE(begin());
  EXPECT_TRUE(g.drop());
  EXPECT_FALSE(g.drop()) << "already dropped";
  EXPECT_TRUE(g.refusesWrites());
  // Unlike refusesWrites, this check logs an error when it refuses, with the given text placed in
  // the message.
  EXPECT_FALSE(g.allowsWrite("key 'volume'"));
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Cannot store settings key 'volume': its group was rolled back"});
  EXPECT_EQ(log.errors().size(), 1u);
  rollback();
  EXPECT_FALSE(commit());
  EXPECT_EQ(journal, Journal{"start"}) << "the storage already threw the changes away";
  EXPECT_FALSE(g.refusesWrites());
  EXPECT_TRUE(g.allowsWrite("key 'volume'"));
  // The rollback, the failed commit and the allowed write have added no lines of their own.
  EXPECT_EQ(log.all().size(), 1u);
}

TEST_F(StoreGroupsTest, UnmatchedCommitsAndRollbacksWarnAndDoNothing) {
  EXPECT_FALSE(commit());
  // With the depth already at zero this must not count below it, or the next begin would not be
  // seen as the outermost one.
  rollback();
  ASSERT_TRUE(begin());
  EXPECT_TRUE(commit());
  EXPECT_FALSE(commit());
  EXPECT_EQ(journal, (Journal{"start", "store"}));
  EXPECT_EQ(g.depth(), 0);
  // The two warnings come from the commit before any begin and from the second commit after the
  // only one. With the one for the rollback that makes three lines.
  EXPECT_EQ(log.countLine(log::Level::Warning, "Settings commit without a matching begin; ignored"), 2);
  EXPECT_EQ(log.countLine(log::Level::Warning, "Settings rollback without a matching begin; ignored"), 1);
  EXPECT_EQ(log.all().size(), 3u);
  for (const auto& l : log.all()) EXPECT_EQ(l.channel, "store");
}

}  // namespace
}  // namespace eng
