// Behaviour every settings store shares, run against the file store and the memory store.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/store/memory_store.h"
#include "engine/store/settings_store.h"
#include "engine/store/sqlite_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// One kind of store under test: a label for messages and a factory. The factory hands back the
// base type, so the tests can use only what the stores share.
struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<eng::SettingsStore>(const std::string& dir)> make;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter by name in
// its messages.
void PrintTo(const StoreKind& k, std::ostream* os) { *os << k.name; }

class SettingsStoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  // The folder is checked before the factory runs, because the file store puts its file there. A
  // fatal failure here keeps the test body from running with a null store.
  void SetUp() override {
    ASSERT_TRUE(tmp_.ok());
    dir_ = tmp_.path();
    store_ = GetParam().make(dir_);
  }
  // Closes the store while the temporary folder still exists.
  void TearDown() override { store_.reset(); }

  eng::SettingsStore& s() { return *store_; }

  vtest::LogCapture quiet_;  // misuse cases below log warnings on purpose; keep the output quiet
  vtest::TempFolder tmp_{"vel-store"};
  std::string dir_;
  std::unique_ptr<eng::SettingsStore> store_;
};

// A key holds one value of one type. Writing the other type replaces the old value, and reading
// with the wrong type gives nullopt instead of converting: the text "5" does not read as the
// integer 5.
TEST_P(SettingsStoreContract, IntegersAndTextsAreKeptApart) {
  ASSERT_TRUE(s().setInt("k", 5));
  EXPECT_EQ(s().getInt("k"), 5);
  EXPECT_EQ(s().getString("k"), std::nullopt);
  EXPECT_TRUE(s().has("k"));

  ASSERT_TRUE(s().setString("k", "5"));
  EXPECT_EQ(s().getInt("k"), std::nullopt);
  EXPECT_EQ(s().getString("k"), "5");

  ASSERT_TRUE(s().setInt("k", -1));
  EXPECT_EQ(s().getInt("k"), -1);
  EXPECT_EQ(s().getString("k"), std::nullopt);

  EXPECT_FALSE(s().has("missing"));
  EXPECT_EQ(s().getInt("missing"), std::nullopt);
  EXPECT_EQ(s().getString("missing"), std::nullopt);
}

// An empty text must stay distinct from an absent key, which is why the optional is checked before
// its content. The empty string is also a valid key.
TEST_P(SettingsStoreContract, EmptyTextIsAPresentKey) {
  ASSERT_TRUE(s().setString("empty", ""));
  EXPECT_TRUE(s().has("empty"));
  ASSERT_TRUE(s().getString("empty").has_value());
  EXPECT_EQ(*s().getString("empty"), "");
  EXPECT_EQ(s().getInt("empty"), std::nullopt);

  ASSERT_TRUE(s().setString("", "empty key"));
  EXPECT_EQ(s().getString(""), "empty key");
  EXPECT_FALSE(s().has("empty key"));
}

TEST_P(SettingsStoreContract, ValuesRoundTripExactly) {
  // The text with a NUL passes its length, 3 + 1 + 6 = 10 characters, because building it from the
  // literal alone would stop at the NUL. The others hold separators, line breaks and non-ASCII
  // characters that a store must not interpret or trim.
  const std::string texts[] = {
      "plain",
      "Ünïcødé ✓ 日本語 🎲",
      "line one\nline two\n\n",
      "1|0|0|1",
      "|leading and trailing|",
      "  spaces\tand tabs  ",
      std::string("nul\0inside", 10),
      std::string(10000, 'x'),
  };
  int i = 0;
  for (const std::string& t : texts) {
    // Cut to 40 bytes so the text of 10000 characters does not flood a failure message.
    SCOPED_TRACE(t.substr(0, 40));
    // The counter gives each text its own key, and the keys hold a separator, a line break and a
    // non-ASCII character too, so keys must survive as exactly as values.
    const std::string key = "text|key\n" + std::to_string(i++) + " ✓";
    ASSERT_TRUE(s().setString(key, t));
    EXPECT_EQ(s().getString(key), t);
  }
  // All values go to the same key, so each round also checks that an integer replaces the previous
  // one, up to both limits of int.
  for (int v : {0, 1, -1, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(v);
    ASSERT_TRUE(s().setInt("int", v));
    EXPECT_EQ(s().getInt("int"), v);
  }
}

TEST_P(SettingsStoreContract, RemoveAndRemoveAll) {
  ASSERT_TRUE(s().setInt("a", 1));
  ASSERT_TRUE(s().setString("b", "two"));
  // The empty text is here so that removeAll has to clear it as well.
  ASSERT_TRUE(s().setString("c", ""));

  EXPECT_TRUE(s().remove("a"));
  EXPECT_FALSE(s().has("a"));
  EXPECT_TRUE(s().has("b"));
  EXPECT_TRUE(s().remove("a")) << "removing an absent key is not a failure";

  EXPECT_TRUE(s().removeAll());
  EXPECT_FALSE(s().has("b"));
  EXPECT_FALSE(s().has("c"));
  ASSERT_TRUE(s().setInt("a", 3)) << "the store is usable after removeAll";
  EXPECT_EQ(s().getInt("a"), 3);
}

// The group mixes a new integer, a new text and a removal, and all three must hold after the
// commit.
TEST_P(SettingsStoreContract, CommittedGroupLandsWhole) {
  ASSERT_TRUE(s().setInt("old", 1));
  ASSERT_TRUE(s().begin());
  EXPECT_TRUE(s().setInt("a", 1));
  EXPECT_TRUE(s().setString("b", "x"));
  EXPECT_TRUE(s().remove("old"));
  EXPECT_EQ(s().getInt("a"), 1) << "a group reads its own writes";
  EXPECT_TRUE(s().commit());
  EXPECT_EQ(s().getInt("a"), 1);
  EXPECT_EQ(s().getString("b"), "x");
  EXPECT_FALSE(s().has("old"));
}

// The group makes three kinds of change that need different undoing: an overwritten value goes
// back to 7, an added key disappears and a removed key returns.
TEST_P(SettingsStoreContract, RolledBackGroupLandsNothing) {
  ASSERT_TRUE(s().setInt("keep", 7));
  ASSERT_TRUE(s().setString("gone", "still here"));
  ASSERT_TRUE(s().begin());
  s().setInt("keep", 8);
  s().setInt("new", 1);
  s().remove("gone");
  s().rollback();
  EXPECT_EQ(s().getInt("keep"), 7);
  EXPECT_FALSE(s().has("new"));
  EXPECT_EQ(s().getString("gone"), "still here");

  // A second group covers removeAll, which must be undone like single writes. That begin succeeds
  // also shows that the first rollback closed its group.
  ASSERT_TRUE(s().begin());
  s().removeAll();
  s().rollback();
  EXPECT_EQ(s().getInt("keep"), 7);
}

// Runs the four combinations of inner and outer endings. The writes land only if both levels
// commit, which is what the last column of the table holds.
TEST_P(SettingsStoreContract, NestedGroupsFlatten) {
  struct Case {
    const char* name;
    bool innerCommits;
    bool outerCommits;
    bool lands;
  };
  const Case cases[] = {
      {"inner and outer commit", true, true, true},
      {"inner commits, outer rolls back", true, false, false},
      {"inner rolls back, outer commits", false, true, false},
      {"both roll back", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the keys left by the previous case, such as "outer" from the one that landed, so that
    // the checks on absent keys mean something.
    ASSERT_TRUE(s().removeAll());
    ASSERT_TRUE(s().begin());
    ASSERT_TRUE(s().setInt("outer", 1));
    ASSERT_TRUE(s().begin());
    ASSERT_TRUE(s().setInt("inner", 2));
    if (c.innerCommits) {
      EXPECT_TRUE(s().commit());
    } else {
      s().rollback();
      // Checked before the outer group ends: the inner rollback has already undone the outer
      // write.
      EXPECT_FALSE(s().has("outer")) << "a rollback at any depth drops the whole group";
      EXPECT_FALSE(s().setInt("late", 3)) << "writes into a dropped group are refused";
    }
    // After an inner rollback the outer commit is still needed to close the group, but it returns
    // false, as `lands` says.
    if (c.outerCommits)
      EXPECT_EQ(s().commit(), c.lands);
    else
      s().rollback();
    EXPECT_EQ(s().has("outer"), c.lands);
    EXPECT_EQ(s().has("inner"), c.lands);
    EXPECT_FALSE(s().has("late"));

    // The store is back to writing straight through, and a new group works.
    EXPECT_TRUE(s().setInt("after", 1));
    EXPECT_EQ(s().getInt("after"), 1);
    ASSERT_TRUE(s().begin());
    EXPECT_TRUE(s().setInt("next", 1));
    EXPECT_TRUE(s().commit());
    EXPECT_EQ(s().getInt("next"), 1);
  }
}

// In the first half the two inner commits return true and the outermost rollback still discards
// the write, so an inner success promises nothing. In the second half the innermost rollback makes
// both remaining commits return false.
TEST_P(SettingsStoreContract, ThreeLevelsOnlyOutermostCommitCounts) {
  ASSERT_TRUE(s().begin());
  ASSERT_TRUE(s().begin());
  ASSERT_TRUE(s().begin());
  ASSERT_TRUE(s().setInt("deep", 1));
  EXPECT_TRUE(s().commit());
  EXPECT_TRUE(s().commit());
  s().rollback();
  EXPECT_FALSE(s().has("deep"));

  ASSERT_TRUE(s().begin());
  ASSERT_TRUE(s().begin());
  ASSERT_TRUE(s().begin());
  ASSERT_TRUE(s().setInt("deep", 1));
  s().rollback();
  EXPECT_FALSE(s().commit());
  EXPECT_FALSE(s().commit());
  EXPECT_FALSE(s().has("deep"));
  // Three begins have been matched by one rollback and two commits, so the depth is back to zero
  // and this write goes straight through.
  EXPECT_TRUE(s().setInt("deep", 2));
  EXPECT_EQ(s().getInt("deep"), 2);
}

// With no group open, commit reports false and rollback has no effect. Neither may disturb the
// stored value or block later writes.
TEST_P(SettingsStoreContract, UnmatchedCommitAndRollbackAreHarmless) {
  ASSERT_TRUE(s().setInt("a", 1));
  EXPECT_FALSE(s().commit());
  s().rollback();
  EXPECT_EQ(s().getInt("a"), 1);
  EXPECT_TRUE(s().setInt("a", 2));
  EXPECT_EQ(s().getInt("a"), 2);
}

TEST_P(SettingsStoreContract, TransactionHelperRollsBackUnlessCommitted) {
  {
    // The block matters: leaving it destroys the helper, and that is what rolls the group back
    // before the check below.
    eng::StoreTransaction t(s());
    s().setInt("dropped", 1);
  }
  EXPECT_FALSE(s().has("dropped"));
  {
    eng::StoreTransaction t(s());
    s().setInt("kept", 1);
    EXPECT_TRUE(t.commit());
    EXPECT_FALSE(t.commit()) << "a helper commits once";
  }
  EXPECT_EQ(s().getInt("kept"), 1);
}

// Runs each contract test once per store. The last lambda turns the kind's name into the test name
// suffix, so a name may hold only letters, digits and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsStoreContract,
    ::testing::Values(
        StoreKind{"Sqlite",
                  [](const std::string& dir) -> std::unique_ptr<eng::SettingsStore> {
                    // The file lies in the test's own temporary folder, so each test starts with
                    // an empty store.
                    return eng::SqliteStore::open(dir + "/settings.db");
                  }},
        StoreKind{"Memory",
                  [](const std::string&) -> std::unique_ptr<eng::SettingsStore> {
                    return std::make_unique<eng::MemoryStore>();
                  }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

}  // namespace
