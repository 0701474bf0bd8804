// The game's saved-data encodings, on the memory store.
#include "game/core/save_local_data.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/memory_store.h"
#include "tests/support/log_capture.h"

namespace {

// Checks SaveLocalData against an in-memory store, looking both at the values handed back and at
// the exact text left under a key. SetUp registers the fixture's store as the one SaveLocalData
// works on and TearDown takes it away, so the store pointer is shared state that a test must not
// leave behind. Tests also put texts straight into the store, past the setters, to see how the
// getters treat malformed data, and search the captured log for warnings naming the key. Table
// tests reuse one key for many rows and clear what a row would otherwise inherit. Failing writes
// are simulated by the store itself.
class SaveLocalDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveLocalData::setStore(&store_);
  }
  // Runs before the members are destroyed, so SaveLocalData does not keep the address of a dead
  // store_ between tests.
  void TearDown() override { SaveLocalData::setStore(nullptr); }

  // Reads past SaveLocalData, so a test sees the encoding itself; an absent key gives nullopt.
  std::optional<std::string> raw(const std::string& key) const { return store_.getString(key); }

  // Looks for the key in its quotes, so a warning about 'arr' is no match for the key ar. Warnings
  // pile up until log_.clear(), and a loop over rows must clear first or an earlier row's warning
  // counts for a later one.
  bool warnedAbout(const std::string& key) const {
    for (const std::string& w : log_.warnings())
      if (w.find("'" + key + "'") != std::string::npos) return true;
    return false;
  }

  // What an array getter makes of a stored text (absent: no key): the plain getter's
  // answer, the answer of the getter with a default, and whether that text is warned about.
  template <class T>
  struct ArrayReadCase {
    std::optional<std::string> stored;
    std::vector<T> plain;
    std::vector<T> defaulted;
    bool warns;
  };
  // Stores each case's text under `key` and reads it with both getters; the default is
  // never written back.
  template <class T, class Plain, class Defaulted>
  void expectArrayReads(const std::string& key, std::initializer_list<ArrayReadCase<T>> cases, Plain plain,
                        Defaulted defaulted) {
    for (const ArrayReadCase<T>& c : cases) {
      SCOPED_TRACE(c.stored.value_or("(absent)"));
      // The absent row depends on this: without it the text of the row before would still be read.
      store_.removeAll();
      log_.clear();
      if (c.stored) store_.setString(key, *c.stored);
      EXPECT_EQ(plain(key), c.plain);
      EXPECT_EQ(defaulted(key), c.defaulted);
      EXPECT_EQ(warnedAbout(key), c.warns);
      // Comparing with the optional covers both sides: a malformed text stays as it was, and an
      // absent key stays absent.
      EXPECT_EQ(raw(key), c.stored) << "the default is not written";
    }
  }

  // Declared before the store, so it is destroyed after it and still records while the store goes
  // away.
  vtest::LogCapture log_;
  eng::MemoryStore store_;
};

TEST_F(SaveLocalDataTest, IntsAndStrings) {
  EXPECT_EQ(SaveLocalData::GetInt("coins", 42), 42);
  EXPECT_EQ(SaveLocalData::GetString("name", "nobody"), "nobody");
  // The sign, the UTF-8 bytes and the line break all have to survive the round trip.
  EXPECT_TRUE(SaveLocalData::SetInt("coins", -7));
  EXPECT_TRUE(SaveLocalData::SetString("name", "Ünïcødé\nname"));
  EXPECT_EQ(SaveLocalData::GetInt("coins", 42), -7);
  EXPECT_EQ(SaveLocalData::GetString("name", "nobody"), "Ünïcødé\nname");
  EXPECT_EQ(SaveLocalData::GetString("coins", "text"), "text") << "an int key is no string";
  EXPECT_EQ(SaveLocalData::GetInt("name", 5), 5) << "a string key is no int";
  EXPECT_TRUE(SaveLocalData::SetString("blank", ""));
  EXPECT_EQ(SaveLocalData::GetString("blank", "def"), "") << "an empty text is a stored value";
}

TEST_F(SaveLocalDataTest, BoolsAreStoredAsTrueFalseText) {
  EXPECT_TRUE(SaveLocalData::SetBool("door", true));
  EXPECT_EQ(raw("door"), "True");
  EXPECT_TRUE(SaveLocalData::SetBool("door", false));
  EXPECT_EQ(raw("door"), "False");
}

TEST_F(SaveLocalDataTest, BoolsParseCaseInsensitively) {
  struct Case {
    std::optional<std::string> stored;
    std::optional<bool> value;  // nullopt: the default is returned
    bool warns;
  };
  // Blanks around the word are dropped and case is ignored, but the rest must be the whole word,
  // so "truee" is refused just like "yes", "1" and the empty text. A refused text warns; an absent
  // key falls back silently.
  const Case cases[] = {
      {"True", true, false},   {"true", true, false},    {"TRUE", true, false},
      {"False", false, false}, {"fAlSe", false, false},  {" true ", true, false},
      {"yes", {}, true},       {"1", {}, true},          {"", {}, true},
      {"truee", {}, true},     {std::nullopt, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(absent)"));
    store_.removeAll();
    log_.clear();
    if (c.stored) store_.setString("flag", *c.stored);
    // Both defaults are tried because a getter that answered false for a bad text would pass with
    // a default of false alone.
    for (bool def : {false, true}) {
      EXPECT_EQ(SaveLocalData::GetBool("flag", def), c.value.value_or(def)) << "default " << def;
    }
    EXPECT_EQ(warnedAbout("flag"), c.warns);
  }
  store_.setInt("number", 1);
  EXPECT_TRUE(SaveLocalData::GetBool("number", true)) << "an int key reads as absent";
}

TEST_F(SaveLocalDataTest, IntArraysUseBarEncoding) {
  struct Case {
    std::vector<int> values;
    const char* text;
  };
  // A single element is written without a bar, and the two int limits show that the sign and ten
  // digits get through.
  const Case cases[] = {
      {{1, 0, 0, 1}, "1|0|0|1"},
      {{-5}, "-5"},
      {{INT_MIN, 0, INT_MAX}, "-2147483648|0|2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(SaveLocalData::SetIntArray("arr", c.values));
    EXPECT_EQ(raw("arr"), c.text);
    EXPECT_EQ(SaveLocalData::GetIntArray("arr"), c.values);
  }
  // An absent key and a malformed text both read as an empty array; the next test shows that they
  // differ in the warning.
  EXPECT_TRUE(SaveLocalData::GetIntArray("absent").empty());
}

TEST_F(SaveLocalDataTest, IntArrayReadingIsStrictAboutElements) {
  struct Case {
    const char* stored;
    std::vector<int> value;  // empty with warns: malformed
    bool warns;
  };
  // An element must be one whole decimal int once the blanks around it are trimmed: " 3 | -4 "
  // gives 3 and -4, while "1 2", "0x10" and "1.5" are refused. 99999999999 does not fit an int and
  // is refused, not clamped. A leading, trailing or doubled bar makes an empty element, and one
  // bad element empties the whole result. The empty text is an empty array and no error.
  const Case cases[] = {
      {"1|x|0", {}, true},       {"1||0", {}, true},         {"|1", {}, true},
      {"1|", {}, true},          {"1.5", {}, true},          {"99999999999", {}, true},
      {"0x10", {}, true},        {"1 2", {}, true},          {"1,2", {}, true},
      {"7", {7}, false},         {" 3 | -4 ", {3, -4}, false}, {"+2|2", {2, 2}, false},
      {"", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    log_.clear();
    // Replaces the previous row's text, so the store needs no clearing here, unlike the log.
    store_.setString("arr", c.stored);
    EXPECT_EQ(SaveLocalData::GetIntArray("arr"), c.value);
    EXPECT_EQ(warnedAbout("arr"), c.warns);
  }
}

// Unlike the plain read, the sized read writes. When the stored text does not parse to exactly
// `size` ints, `size` copies of the default are stored and returned, so the size passed decides
// whether saved values are kept: "1|1|0" survives a read with size 3, but a read with size 40
// replaces it by forty zeros.
TEST_F(SaveLocalDataTest, IntArrayWithSizeRewritesAnythingElse) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    int defaultValue;
    int size;
    std::vector<int> result;
    std::optional<std::string> after;  // the stored text afterwards
  };
  std::string zeros40;
  // The bar goes in front of each element but the first: forty zeros and 39 bars.
  for (int i = 0; i < 40; ++i) zeros40 += i ? "|0" : "0";
  // A size of 0 or less asks for an empty array, which is kept as no key at all, so the rows
  // storing "1|2" and "4" end with the key gone.
  const Case cases[] = {
      {"wrong length", "1|1|0", 0, 40, std::vector<int>(40, 0), zeros40},
      {"right length kept", "1|1|0", 9, 3, {1, 1, 0}, "1|1|0"},
      {"absent", std::nullopt, 2, 3, {2, 2, 2}, "2|2|2"},
      {"malformed", "1|oops|0", 5, 3, {5, 5, 5}, "5|5|5"},
      {"size 0 deletes", "1|2", 0, 0, {}, std::nullopt},
      {"size 0 on absent", std::nullopt, 0, 0, {}, std::nullopt},
      {"negative size as 0", "4", 0, -3, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store_.removeAll();
    if (c.stored) store_.setString("progress", *c.stored);
    // Has to come before the raw check, since this read is what rewrites the text.
    EXPECT_EQ(SaveLocalData::GetIntArray("progress", c.defaultValue, c.size), c.result);
    EXPECT_EQ(raw("progress"), c.after);
  }
}

TEST_F(SaveLocalDataTest, EmptyArraysDeleteTheKey) {
  struct Case {
    const char* name;
    std::function<bool()> set;
  };
  // An empty array is kept as an absent key. For strings this is what tells it from an array of
  // one empty element, whose text is already "".
  const Case cases[] = {
      {"ints", [] { return SaveLocalData::SetIntArray("k", {}); }},
      {"floats", [] { return SaveLocalData::SetFloatArray("k", {}); }},
      {"bools", [] { return SaveLocalData::SetBoolArray("k", {}); }},
      {"strings", [] { return SaveLocalData::SetStringArray("k", {}); }},
      {"strings with separator", [] { return SaveLocalData::SetStringArray("k", ',', {}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store_.setString("k", "1|2");
    EXPECT_TRUE(c.set());
    EXPECT_FALSE(SaveLocalData::HasKey("k"));
    EXPECT_TRUE(c.set()) << "deleting an absent key succeeds";

    store_.setString("k", "1|2");
    store_.failWrites(true);
    EXPECT_FALSE(c.set()) << "a failed delete is reported";
    // Writes come back on before the next row, whose setString would otherwise fail and leave
    // nothing to delete.
    store_.failWrites(false);
    EXPECT_TRUE(SaveLocalData::HasKey("k"));
  }
}

// Gives the bit pattern to compare, since == takes -0.0f and 0.0f as equal and would miss a lost
// sign.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

TEST_F(SaveLocalDataTest, FloatsRoundTripBitForBit) {
  // 0.1f and 1/3 come back as a neighbouring float if too few digits are written. FLT_MAX and the
  // smallest denormal sit at the ends of the range, where a reader could overflow or drop to zero.
  const std::vector<float> values = {
      0.1f, 1e-7f, -3.4e38f, 1.0f / 3.0f, 123456.79f, FLT_MAX, FLT_MIN,
      std::numeric_limits<float>::denorm_min(), -0.0f, 0.0f,
      std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
  };
  ASSERT_TRUE(SaveLocalData::SetFloatArray("f", values));
  const std::vector<float> back = SaveLocalData::GetFloatArray("f");
  // Must stop the test on a mismatch, as the loop would index past the end of a shorter result.
  ASSERT_EQ(back.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bits(back[i]), bits(values[i])) << values[i] << " read back as " << back[i];
  }

  // NaN has to come back as a NaN, with no demand on its payload bits, so it is checked with isnan
  // apart from the list.
  ASSERT_TRUE(SaveLocalData::SetFloatArray("nan", {std::numeric_limits<float>::quiet_NaN()}));
  ASSERT_EQ(SaveLocalData::GetFloatArray("nan").size(), 1u);
  EXPECT_TRUE(std::isnan(SaveLocalData::GetFloatArray("nan")[0]));
}

TEST_F(SaveLocalDataTest, FloatsAreWrittenShortAndWithDots) {
  struct Case {
    float value;
    const char* text;
  };
  // The texts are as short as still reads back to the same float: 0.1f gives "0.1" and not
  // "0.100000001", whole numbers have no point, and minus zero keeps its sign. The dot matters
  // because the reader refuses "1,5".
  const Case cases[] = {{0.1f, "0.1"}, {1.5f, "1.5"}, {-2.0f, "-2"}, {100.0f, "100"}, {1e-7f, "1e-07"}, {-0.0f, "-0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(SaveLocalData::SetFloatArray("f", {c.value}));
    EXPECT_EQ(raw("f"), c.text);
  }
  ASSERT_TRUE(SaveLocalData::SetFloatArray("f", {0.5f, -1.25f}));
  EXPECT_EQ(raw("f"), "0.5|-1.25");
}

// The default and its length count just when there is no usable text, so "1|2|3|4" comes back with
// four elements although 2 was asked for; the sized int read would have replaced it. "1e39" lies
// above FLT_MAX, about 3.4e38, and is refused instead of becoming infinity.
TEST_F(SaveLocalDataTest, FloatArrayReading) {
  // GetFloatArray(key), and GetFloatArray(key, 9, 2).
  expectArrayReads<float>(
      "f",
      {
          {"1.5|-2", {1.5f, -2.0f}, {1.5f, -2.0f}, false},
          {"1|2|3|4", {1, 2, 3, 4}, {1, 2, 3, 4}, false},  // any length when present
          {"1,5", {}, {9, 9}, true},
          {"abc", {}, {9, 9}, true},
          {"1.0f", {}, {9, 9}, true},
          {"1e39", {}, {9, 9}, true},
          {std::nullopt, {}, {9, 9}, false},
      },
      [](const std::string& k) { return SaveLocalData::GetFloatArray(k); },
      [](const std::string& k) { return SaveLocalData::GetFloatArray(k, 9.0f, 2); });
}

TEST_F(SaveLocalDataTest, Vector3) {
  ASSERT_TRUE(SaveLocalData::SetVector3("pos", 1.5f, -0.1f, 3e8f));
  const eng::Vec3 v = SaveLocalData::GetVector3("pos");
  EXPECT_EQ(v.x, 1.5f);
  EXPECT_EQ(v.y, -0.1f);
  EXPECT_EQ(v.z, 3e8f);
  EXPECT_EQ(raw("pos"), "1.5|-0.1|3e+08");

  struct Case {
    std::optional<std::string> stored;
    eng::Vec3 value;
  };
  // Too few elements or a bad one give the zero vector, not a partly filled one: "1|2" does not
  // become (1, 2, 0). A fourth element is ignored.
  const Case cases[] = {
      {"1|2", eng::Vec3(0.0f)},
      {"4", eng::Vec3(0.0f)},
      {"1|2|x", eng::Vec3(0.0f)},
      {std::nullopt, eng::Vec3(0.0f)},
      {"1|2|3|4", eng::Vec3(1, 2, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(absent)"));
    store_.removeAll();
    if (c.stored) store_.setString("pos", *c.stored);
    const eng::Vec3 got = SaveLocalData::GetVector3("pos");
    EXPECT_EQ(got.x, c.value.x);
    EXPECT_EQ(got.y, c.value.y);
    EXPECT_EQ(got.z, c.value.z);
  }
}

// Elements follow the case rule of GetBool, and one bad element discards the array: "True|maybe"
// reads as empty, or as three times the default. Ones and zeros are refused, so the text of an int
// array does not read as bools.
TEST_F(SaveLocalDataTest, BoolArrays) {
  ASSERT_TRUE(SaveLocalData::SetBoolArray("b", {true, false, true}));
  EXPECT_EQ(raw("b"), "True|False|True");
  EXPECT_EQ(SaveLocalData::GetBoolArray("b"), (std::vector<bool>{true, false, true}));

  // GetBoolArray(key), and GetBoolArray(key, true, 3).
  expectArrayReads<bool>(
      "b",
      {
          {"true|FALSE", {true, false}, {true, false}, false},
          {"False", {false}, {false}, false},
          {"True|maybe", {}, {true, true, true}, true},
          {"True||False", {}, {true, true, true}, true},
          {"1|0", {}, {true, true, true}, true},
          {std::nullopt, {}, {true, true, true}, false},
      },
      [](const std::string& k) { return SaveLocalData::GetBoolArray(k); },
      [](const std::string& k) { return SaveLocalData::GetBoolArray(k, true, 3); });
}

TEST_F(SaveLocalDataTest, StringArraysKeepEmptyElements) {
  struct Case {
    const char* name;
    char separator;
    std::vector<std::string> values;
    std::string text;
  };
  // The separator stands between elements and does not end the last one. {"a", "", "b", ""}
  // therefore has three newlines, and a reader that dropped the final one would lose the fourth
  // element. By the same rule "" is one empty element and "," is two. With ';' as separator a bar
  // is an ordinary character.
  const Case cases[] = {
      {"newline default", '\n', {"a", "", "b", ""}, "a\n\nb\n"},
      {"custom separator", ';', {"", "x|y", "Ünï"}, ";x|y;Ünï"},
      {"bar separator", '|', {"1", "2"}, "1|2"},
      {"one empty element", '\n', {""}, ""},
      {"two empty elements", ',', {"", ""}, ","},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The overloads without a separator argument use the newline, so they can be compared for
    // those rows alone. The array is then written again through the overload that names the
    // separator.
    if (c.separator == '\n') {
      ASSERT_TRUE(SaveLocalData::SetStringArray("s", c.values));
      EXPECT_EQ(SaveLocalData::GetStringArray("s"), c.values);
      EXPECT_EQ(SaveLocalData::GetStringArray("s", "d", 5), c.values);
    }
    ASSERT_TRUE(SaveLocalData::SetStringArray("s", c.separator, c.values));
    EXPECT_EQ(raw("s"), c.text);
    EXPECT_EQ(SaveLocalData::GetStringArray("s", c.separator), c.values);
    EXPECT_EQ(SaveLocalData::GetStringArray("s", c.separator, "d", 5), c.values) << "present: any length";
  }
}

TEST_F(SaveLocalDataTest, StringArrayAbsentAndDefaults) {
  EXPECT_TRUE(SaveLocalData::GetStringArray("none").empty());
  EXPECT_TRUE(SaveLocalData::GetStringArray("none", ',').empty());
  EXPECT_EQ(SaveLocalData::GetStringArray("none", "x", 3), (std::vector<std::string>{"x", "x", "x"}));
  // The size counts elements even when the default is an empty text: two empty strings, not an
  // empty array.
  EXPECT_EQ(SaveLocalData::GetStringArray("none", ',', "", 2), (std::vector<std::string>{"", ""}));
  EXPECT_FALSE(SaveLocalData::HasKey("none")) << "the default is not written";
  store_.setInt("none", 3);
  EXPECT_TRUE(SaveLocalData::GetStringArray("none").empty()) << "an int key reads as absent";
}

TEST_F(SaveLocalDataTest, StringElementHoldingTheSeparatorWarns) {
  // The write succeeds, but the joined text "a,b,c" cannot tell a comma inside an element from a
  // separator: two elements go in and three come out. The warning is the caller's sign of it.
  ASSERT_TRUE(SaveLocalData::SetStringArray("s", ',', {"a,b", "c"}));
  EXPECT_TRUE(warnedAbout("s"));
  EXPECT_EQ(SaveLocalData::GetStringArray("s", ','), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SaveLocalDataTest, DeleteHasAndDeleteAll) {
  SaveLocalData::SetInt("a", 1);
  SaveLocalData::SetString("b", "");
  EXPECT_TRUE(SaveLocalData::HasKey("a"));
  EXPECT_TRUE(SaveLocalData::HasKey("b"));
  EXPECT_TRUE(SaveLocalData::DeleteKey("a"));
  EXPECT_FALSE(SaveLocalData::HasKey("a"));
  EXPECT_TRUE(SaveLocalData::DeleteAll());
  EXPECT_FALSE(SaveLocalData::HasKey("b"));
}

TEST_F(SaveLocalDataTest, SettersReportStoreFailures) {
  // Written while the store still works, so the failing calls have old values to leave untouched.
  SaveLocalData::SetInt("i", 1);
  SaveLocalData::SetString("s", "old");
  store_.failWrites(true);
  struct Case {
    const char* name;
    std::function<bool()> set;
  };
  // Several rows would give "s" another encoding, so the old int and text are read back after each
  // call: a refused write or delete must change nothing.
  const Case cases[] = {
      {"SetInt", [] { return SaveLocalData::SetInt("i", 2); }},
      {"SetString", [] { return SaveLocalData::SetString("s", "new"); }},
      {"SetBool", [] { return SaveLocalData::SetBool("s", true); }},
      {"SetIntArray", [] { return SaveLocalData::SetIntArray("s", {1}); }},
      {"SetFloatArray", [] { return SaveLocalData::SetFloatArray("s", {1.0f}); }},
      {"SetVector3", [] { return SaveLocalData::SetVector3("s", 1, 2, 3); }},
      {"SetBoolArray", [] { return SaveLocalData::SetBoolArray("s", {true}); }},
      {"SetStringArray", [] { return SaveLocalData::SetStringArray("s", {"x"}); }},
      {"DeleteKey", [] { return SaveLocalData::DeleteKey("i"); }},
      {"DeleteAll", [] { return SaveLocalData::DeleteAll(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.set());
    EXPECT_EQ(SaveLocalData::GetInt("i"), 1);
    EXPECT_EQ(SaveLocalData::GetString("s"), "old");
  }
  // The sized int read still hands out its defaults when it cannot write them.
  EXPECT_EQ(SaveLocalData::GetIntArray("i", 4, 2), (std::vector<int>{4, 4}));
  // The failed rewrite of "i" as an array has not removed the int.
  EXPECT_EQ(SaveLocalData::GetInt("i"), 1);
}

// Whether values are being kept, and the one call when writes start failing: a failed write,
// or a group whose writes went in but whose commit failed (a full disk), each start once;
// only a durable good write (outside a group, or a whole group) ends it.
TEST_F(SaveLocalDataTest, TheGameIsToldOnceWhenWritesStartFailing) {
  int told = 0;
  SaveLocalData::setOnCannotKeep([&] { ++told; });
  EXPECT_TRUE(SaveLocalData::canKeepChanges());
  store_.failWrites(true);
  // Two failures in a row are one episode: the callback belongs to the change from keeping to not
  // keeping, so `told` is 1 after both.
  EXPECT_FALSE(SaveLocalData::SetInt("a", 1));
  EXPECT_FALSE(SaveLocalData::SetString("b", "x"));
  EXPECT_FALSE(SaveLocalData::canKeepChanges());
  EXPECT_EQ(told, 1);

  store_.failWrites(false);
  // A good write outside a group ends the episode, so the next failure is reported again.
  EXPECT_TRUE(SaveLocalData::SetInt("a", 1));
  EXPECT_TRUE(SaveLocalData::canKeepChanges());
  {
    SaveGroup outer;
    EXPECT_TRUE(SaveLocalData::SetInt("a", 2));
    {
      SaveGroup inner;
      EXPECT_TRUE(SaveLocalData::SetInt("c", 3));
      // Committing the inner group does not make "c" durable. It shares the fate of the outer
      // group and is gone after the failed commit below.
      EXPECT_TRUE(inner.commit());
    }
    store_.failWrites(true);  // the disk fills before the commit
    EXPECT_FALSE(outer.commit());
  }
  EXPECT_EQ(SaveLocalData::GetInt("a"), 1) << "the group is rolled back whole";
  EXPECT_FALSE(store_.has("c"));
  EXPECT_FALSE(SaveLocalData::canKeepChanges());
  EXPECT_EQ(told, 2);

  store_.failWrites(false);
  {
    // The last commit failed, so changes still count as not kept. The write inside the group
    // returns true without altering that; the commit does.
    SaveGroup group;
    EXPECT_TRUE(SaveLocalData::SetInt("a", 4));
    EXPECT_FALSE(SaveLocalData::canKeepChanges()) << "not kept until the group is";
    EXPECT_TRUE(group.commit());
  }
  EXPECT_TRUE(SaveLocalData::canKeepChanges());
  {
    SaveGroup leftOpen;
    SaveLocalData::SetInt("a", 5);
  }
  EXPECT_EQ(SaveLocalData::GetInt("a"), 4) << "a group left without its commit is rolled back";
  // The callback refers to the local `told`, so it is taken out before that variable goes out of
  // scope.
  SaveLocalData::setOnCannotKeep({});
}

TEST_F(SaveLocalDataTest, WithoutAStoreReadsGiveDefaultsAndWritesFail) {
  // SetUp has installed a store, so it is removed first; the log is cleared after that so the
  // error count starts from here.
  SaveLocalData::setStore(nullptr);
  log_.clear();
  EXPECT_FALSE(SaveLocalData::SetInt("a", 1));
  EXPECT_EQ(SaveLocalData::GetInt("a", 3), 3);
  EXPECT_EQ(SaveLocalData::GetString("a", "d"), "d");
  EXPECT_TRUE(SaveLocalData::GetBool("a", true));
  EXPECT_EQ(SaveLocalData::GetIntArray("a", 1, 2), (std::vector<int>{1, 1}));
  EXPECT_TRUE(SaveLocalData::GetStringArray("a").empty());
  EXPECT_FALSE(SaveLocalData::HasKey("a"));
  EXPECT_FALSE(SaveLocalData::DeleteAll());
  EXPECT_EQ(SaveLocalData::GetVector3("a").x, 0.0f);
  // Nine calls, reads and writes mixed, add up to one error.
  EXPECT_EQ(log_.errors().size(), 1u) << "the missing store is reported once";
  EXPECT_EQ(SaveLocalData::store(), nullptr);

  // Setting a store again is enough to recover: the next write and read work as usual.
  SaveLocalData::setStore(&store_);
  EXPECT_EQ(SaveLocalData::store(), &store_);
  EXPECT_TRUE(SaveLocalData::SetInt("a", 1));
  EXPECT_EQ(SaveLocalData::GetInt("a", 3), 1);
}

}  // namespace
