/*
 * Checks the SHA-256 code against known digests, first in one call and then through the
 * incremental object, where update() feeds bytes and finishHex() returns the digest and starts
 * over. The later tests reuse one object after finishing, resetting and moving it, to show that no
 * bytes leak from one digest into the next.
 */
#include "engine/packs/sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Tests below refer to entries of the table by position: 0 is the empty input and 1 is "abc", so
// new vectors belong at the end.
struct Vector {
  const char* label;
  std::string input;
  const char* hex;
};

// The published SHA-256 test vectors.
const Vector kVectors[] = {
    {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"448 bits", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"896 bits",
     "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopq"
     "rstu",
     "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
    {"a million a", std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

TEST(Sha256, KnownVectorsAtOnce) {
  for (const Vector& v : kVectors) {
    SCOPED_TRACE(v.label);
    EXPECT_EQ(eng::sha256Hex(v.input), v.hex);
  }
}

TEST(Sha256, PiecesInAnySizesGiveTheSameDigest) {
  // SHA-256 works on blocks of 64 bytes, so 63, 64 and 65 fall just short of, on and just past a
  // block boundary.
  const size_t pieceSizes[] = {1, 3, 63, 64, 65, 4096};
  for (const Vector& v : kVectors) {
    for (size_t piece : pieceSizes) {
      SCOPED_TRACE(std::string(v.label) + ", pieces of " + std::to_string(piece));
      eng::Sha256 h;
      for (size_t at = 0; at < v.input.size(); at += piece)
        h.update(v.input.data() + at, std::min(piece, v.input.size() - at));
      EXPECT_EQ(h.finishHex(), v.hex);
    }
  }
}

TEST(Sha256, FinishStartsOverAndResetForgets) {
  eng::Sha256 h;
  h.update(std::string_view("abc"));
  EXPECT_EQ(h.finishHex(), kVectors[1].hex);
  EXPECT_EQ(h.finishHex(), kVectors[0].hex);  // nothing fed since

  h.update(std::string_view("something else"));
  h.reset();
  h.update(std::string_view("abc"));
  EXPECT_EQ(h.finishHex(), kVectors[1].hex);
}

TEST(Sha256, MovedDigestCarriesItsState) {
  eng::Sha256 a;
  a.update(std::string_view("ab"));
  eng::Sha256 b(std::move(a));
  b.update(std::string_view("c"));
  EXPECT_EQ(b.finishHex(), kVectors[1].hex);

  eng::Sha256 c;
  c.update(std::string_view("a"));
  // The "a" fed to c before must vanish with the assignment; if it stayed, the digest would be
  // that of "aabc".
  c = std::move(b);  // b had finished and started over
  c.update(std::string_view("abc"));
  EXPECT_EQ(c.finishHex(), kVectors[1].hex);
}

}  // namespace
