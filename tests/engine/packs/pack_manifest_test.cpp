/*
 * Feeds JSON texts to the pack manifest parser and checks both of its results: the optional list
 * of entries and the problem text. Accepted documents must give the entries in order with an empty
 * problem, and refused ones must give no list and a problem that points at the faulty part. Most
 * refusals start from the same valid entry, built from shared member strings, with one member
 * swapped or left out, so that a single fault decides the outcome.
 */
#include "engine/packs/pack_manifest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The 16 hex digits four times over, which makes the 64 characters a SHA-256 digest needs.
const std::string kSha = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// One entry with the given members spliced in (each `"key":value` or "" to leave it out).
std::string oneEntry(const std::string& name, const std::string& file, const std::string& size,
                     const std::string& sha) {
  // Empty arguments are skipped and a comma is added only once something precedes it, so the text
  // stays valid JSON whichever member is left out. With file as "", the entry becomes
  // {"name":..,"size":..,"sha256":..}.
  std::string members;
  for (const std::string& m : {name, file, size, sha})
    if (!m.empty()) members += (members.empty() ? "" : ",") + m;
  return "{\"packs\":[{" + members + "}]}";
}

// These four make up a valid entry together. kShaMember is built from kSha, which must stay above
// it because globals in one source file are initialized from top to bottom.
const std::string kName = "\"name\":\"pack1\"";
const std::string kFile = "\"file\":\"pack1.zip\"";
const std::string kSize = "\"size\":1234";
const std::string kShaMember = "\"sha256\":\"" + kSha + "\"";

TEST(PackManifest, ReadsEveryEntry) {
  // The document also carries "scenes" and "generator", members that are never checked here, to
  // show that extra ones do not cause a refusal. A size of 0 is accepted too.
  const std::string doc =
      "{\"packs\":["
      "{\"name\":\"pack1\",\"file\":\"pack1.zip\",\"size\":89128960,\"sha256\":\"" + kSha + "\",\"scenes\":[\"lvl2\"]},"
      "{\"name\":\"pack4\",\"file\":\"pack4.zip\",\"size\":0,\"sha256\":\"" +
      std::string("0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF") + "\"}"
      "],\"generator\":\"packtool\"}";
  // Starts non-empty so that the test sees the parser clear the text on success.
  std::string problem = "left over";
  const auto m = eng::parsePackManifest(doc, problem);
  ASSERT_TRUE(m.has_value()) << problem;
  EXPECT_EQ(problem, "");
  ASSERT_EQ(m->size(), 2u);
  EXPECT_EQ((*m)[0].name, "pack1");
  EXPECT_EQ((*m)[0].file, "pack1.zip");
  EXPECT_EQ((*m)[0].size, 89128960);
  EXPECT_EQ((*m)[0].sha256, kSha);
  EXPECT_EQ((*m)[1].name, "pack4");
  EXPECT_EQ((*m)[1].size, 0);
  EXPECT_EQ((*m)[1].sha256, kSha) << "upper-case digits are lowered";
}

TEST(PackManifest, AnEmptyListIsAList) {
  std::string problem;
  const auto m = eng::parsePackManifest("{\"packs\":[]}", problem);
  // An empty list and a refused document are different answers: the first is an optional holding
  // no entries, the second an optional without a value.
  ASSERT_TRUE(m.has_value()) << problem;
  EXPECT_TRUE(m->empty());
}

TEST(PackManifest, SizesUpToTheLargestWholeNumber) {
  std::string problem;
  // 9223372036854775807 is 2^63 - 1. A parser that went through a double would round it to 2^63
  // and lose the exact value.
  const auto m = eng::parsePackManifest(oneEntry(kName, kFile, "\"size\":9223372036854775807", kShaMember), problem);
  ASSERT_TRUE(m.has_value()) << problem;
  EXPECT_EQ((*m)[0].size, INT64_MAX);
}

TEST(PackManifest, RefusesBadDocuments) {
  // The digest cases separate length from content: dropping one digit gives 63 characters, adding
  // "0" gives 65, and dropping one but adding "g" keeps 64, so there the wrong digit alone is at
  // fault. In the same way "pack5" comes with a matching "pack5.zip", leaving the name as the sole
  // problem. 18446744073709551615 is 2^64 - 1, which fits an unsigned 64-bit number but not the
  // signed size. Entry positions in the problem text count from 0, so a bad second entry is
  // packs[1].
  const struct {
    const char* label;
    std::string doc;
    const char* problemHas;  // part of the problem text
  } cases[] = {
      {"not json", "{\"packs\":[", "not valid JSON"},
      {"empty text", "", "not valid JSON"},
      {"an array", "[]", "not a JSON object"},
      {"no packs", "{}", "\"packs\""},
      {"packs not an array", "{\"packs\":{}}", "\"packs\""},
      {"entry not an object", "{\"packs\":[\"pack1\"]}", "packs[0] is not an object"},
      {"no name", oneEntry("", kFile, kSize, kShaMember), "\"name\""},
      {"name a number", oneEntry("\"name\":1", kFile, kSize, kShaMember), "\"name\""},
      {"name pack5", oneEntry("\"name\":\"pack5\"", "\"file\":\"pack5.zip\"", kSize, kShaMember), "not a pack name"},
      {"name a path", oneEntry("\"name\":\"../pack1\"", kFile, kSize, kShaMember), "not a pack name"},
      {"no file", oneEntry(kName, "", kSize, kShaMember), "\"file\""},
      {"file a path", oneEntry(kName, "\"file\":\"../../etc/passwd\"", kSize, kShaMember), "is not \"pack1.zip\""},
      {"file of another pack", oneEntry(kName, "\"file\":\"pack2.zip\"", kSize, kShaMember), "is not \"pack1.zip\""},
      {"file in a folder", oneEntry(kName, "\"file\":\"x/pack1.zip\"", kSize, kShaMember), "is not \"pack1.zip\""},
      {"no size", oneEntry(kName, kFile, "", kShaMember), "\"size\""},
      {"size a string", oneEntry(kName, kFile, "\"size\":\"12\"", kShaMember), "\"size\""},
      {"size a fraction", oneEntry(kName, kFile, "\"size\":12.5", kShaMember), "\"size\""},
      {"size negative", oneEntry(kName, kFile, "\"size\":-1", kShaMember), "negative"},
      {"size too large", oneEntry(kName, kFile, "\"size\":18446744073709551615", kShaMember), "too large"},
      {"no sha256", oneEntry(kName, kFile, kSize, ""), "\"sha256\""},
      {"sha256 short", oneEntry(kName, kFile, kSize, "\"sha256\":\"" + kSha.substr(1) + "\""), "64 hex"},
      {"sha256 long", oneEntry(kName, kFile, kSize, "\"sha256\":\"" + kSha + "0\""), "64 hex"},
      {"sha256 not hex", oneEntry(kName, kFile, kSize, "\"sha256\":\"" + kSha.substr(1) + "g\""), "64 hex"},
      {"sha256 a number", oneEntry(kName, kFile, kSize, "\"sha256\":12"), "64 hex"},
      {"listed twice",
       "{\"packs\":[{" + kName + "," + kFile + "," + kSize + "," + kShaMember + "},{" + kName + "," + kFile + "," +
           kSize + "," + kShaMember + "}]}",
       "listed twice"},
      {"second entry bad",
       "{\"packs\":[{" + kName + "," + kFile + "," + kSize + "," + kShaMember +
           "},{\"name\":\"pack2\",\"file\":\"pack2.zip\",\"size\":true,\"sha256\":\"" + kSha + "\"}]}",
       "packs[1]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Declared inside the loop so that text from an earlier case cannot satisfy this one.
    std::string problem;
    EXPECT_FALSE(eng::parsePackManifest(c.doc, problem).has_value());
    EXPECT_NE(problem.find(c.problemHas), std::string::npos) << "problem: " << problem;
  }
}

}  // namespace
