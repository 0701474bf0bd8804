// The memory store's switch for failing writes (the shared behaviour is in the contract test).
#include "engine/store/memory_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/util/log.h"
#include "tests/support/log_capture.h"

namespace {

class MemoryStoreTest : public ::testing::Test {
 protected:
  vtest::LogCapture log_;
  eng::MemoryStore s_;
};

// Each write below would leave a visible trace if it got through: the new values differ from the
// stored 1 and "one", and "new" does not exist yet. Writing an integer over the text key also
// covers a failed change of type.
TEST_F(MemoryStoreTest, FailedWritesReturnFalseAndChangeNothing) {
  ASSERT_TRUE(s_.setInt("i", 1));
  ASSERT_TRUE(s_.setString("t", "one"));
  // Switched on only after the two setup writes, which would otherwise be refused as well.
  s_.failWrites(true);

  struct Write {
    const char* name;
    std::function<bool()> run;
  };
  const Write writes[] = {
      {"setInt", [&] { return s_.setInt("i", 2); }},
      {"setInt over text", [&] { return s_.setInt("t", 2); }},
      {"setString", [&] { return s_.setString("t", "two"); }},
      {"setString new key", [&] { return s_.setString("new", "x"); }},
      {"remove", [&] { return s_.remove("i"); }},
      {"removeAll", [&] { return s_.removeAll(); }},
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(w.name);
    EXPECT_FALSE(w.run());
    EXPECT_EQ(s_.getInt("i"), 1);
    EXPECT_EQ(s_.getString("t"), "one");
    EXPECT_FALSE(s_.has("new"));
  }
  EXPECT_TRUE(log_.hasAt(eng::log::Level::Error, "'i'")) << "a failed write names its key";

  s_.failWrites(false);
  EXPECT_TRUE(s_.setInt("i", 2));
  EXPECT_EQ(s_.getInt("i"), 2);
}

TEST_F(MemoryStoreTest, CommitFailsWhileWritesFailAndRollsTheGroupBack) {
  ASSERT_TRUE(s_.setInt("i", 1));
  ASSERT_TRUE(s_.begin());
  ASSERT_TRUE(s_.setInt("i", 2));
  ASSERT_TRUE(s_.setInt("j", 3));
  // Both writes have already succeeded inside the group, so the failure falls on the commit alone.
  // The failed commit must also undo them: "i" goes back from 2 to 1 and "j" disappears.
  s_.failWrites(true);
  EXPECT_FALSE(s_.commit());
  EXPECT_EQ(s_.getInt("i"), 1);
  EXPECT_FALSE(s_.has("j"));

  s_.failWrites(false);
  {
    // A failed commit must leave no group open. If the dropped one were still there, this helper
    // would only nest in it and could not commit.
    eng::StoreTransaction t(s_);
    s_.setInt("j", 4);
    EXPECT_TRUE(t.commit());
  }
  EXPECT_EQ(s_.getInt("j"), 4);
}

}  // namespace
