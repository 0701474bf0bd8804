// The committed models (assets/models, and the content packs' own in assets/packs/packN/models):
// every glTF binary is whole and listed in the manifest
// with the script that makes it, its nodes and triangles are those the manifest names, every
// mesh has the light map's UV set, no picture is over 1024 x 1024, and no chapter is over its
// size and triangle budget. Reads the files as they are; Blender is not needed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kSource = VELLAMAR_SOURCE_DIR;
const fs::path kModels = fs::path(kSource) / "assets" / "models";

// All three limits are inclusive. The picture limit holds for each side by itself, the other two
// for the sum over a chapter's models; the byte limit comes to 26,214,400.
constexpr int kMaxTexture = 1024;
constexpr std::uint64_t kMaxChapterBytes = 25ull * 1024 * 1024;
constexpr std::uint64_t kMaxChapterTriangles = 300000;

// A file that cannot be opened gives an empty vector, which parseGlb then refuses as too short.
std::vector<std::uint8_t> readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes, lowest first: 02 00 00 00 is 2. It does not check the range, so the caller
// must know that at + 4 is within the data. Each byte is widened before the shift to keep the top
// one out of a sign bit.
std::uint32_t le32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return std::uint32_t(d[at]) | std::uint32_t(d[at + 1]) << 8 | std::uint32_t(d[at + 2]) << 16 |
         std::uint32_t(d[at + 3]) << 24;
}

// `bin` holds the BIN chunk's data without its head, so a buffer view's byteOffset can be used as
// an index into it directly.
struct Glb {
  json doc;
  std::vector<std::uint8_t> bin;
};

// A glTF 2 binary: header, a JSON chunk, a BIN chunk; nullopt with `why` when it is not one.
std::optional<Glb> parseGlb(const std::vector<std::uint8_t>& d, std::string& why) {
  // 28 is the 12-byte header plus two chunk heads of 8, which keeps the fixed reads up to offset
  // 19 in range. The comma expression in each refusal stores the reason first and then returns
  // nullopt.
  if (d.size() < 28) return why = "shorter than a header and two chunk heads", std::nullopt;
  if (le32(d, 0) != 0x46546C67u || le32(d, 4) != 2) return why = "not a glTF 2 binary", std::nullopt;
  if (le32(d, 8) != d.size()) return why = "the header's length is not the file's", std::nullopt;
  const std::uint32_t jsonLength = le32(d, 12);
  // The 20ull makes the sum 64 bits wide, so a huge length cannot wrap round and pass. The 8
  // leaves room for the BIN chunk's head: a JSON length of 100 needs at least 128 bytes.
  if (le32(d, 16) != 0x4E4F534Au || 20ull + jsonLength + 8 > d.size())
    return why = "no whole JSON chunk first", std::nullopt;
  Glb g;
  g.doc = json::parse(d.begin() + 20, d.begin() + 20 + jsonLength, nullptr, false);
  if (g.doc.is_discarded()) return why = "the JSON chunk is not JSON", std::nullopt;
  // With a JSON length of 100 the BIN chunk's head is at 120 and its data starts at 128.
  const std::size_t binAt = 20 + jsonLength;
  const std::uint32_t binLength = le32(d, binAt);
  if (le32(d, binAt + 4) != 0x004E4942u || binAt + 8 + binLength > d.size())
    return why = "no whole BIN chunk after the JSON", std::nullopt;
  g.bin.assign(d.begin() + long(binAt + 8), d.begin() + long(binAt + 8 + binLength));
  return g;
}

// Width and height from a PNG or baseline/progressive JPEG header.
std::optional<std::pair<int, int>> pictureSize(const std::uint8_t* p, std::size_t n) {
  static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // After the 8-byte signature come the first chunk's length and type, 4 bytes each, so the width
  // is at 16 and the height at 20, highest byte first: 00 00 04 00 is 1024.
  if (n >= 24 && std::memcmp(p, kPng, 8) == 0)
    return std::make_pair(int(p[16] << 24 | p[17] << 16 | p[18] << 8 | p[19]),
                          int(p[20] << 24 | p[21] << 16 | p[22] << 8 | p[23]));
  if (n >= 4 && p[0] == 0xFF && p[1] == 0xD8) {
    std::size_t i = 2;
    // The furthest byte read in a round is i + 8, which this bound keeps inside the picture.
    while (i + 9 < n) {
      if (p[i] != 0xFF) { ++i; continue; }
      const std::uint8_t marker = p[i + 1];
      // These markers start a frame header, which stores the height before the width; the pair is
      // therefore filled from i + 7 first.
      if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2)
        return std::make_pair(int(p[i + 7] << 8 | p[i + 8]), int(p[i + 5] << 8 | p[i + 6]));
      // A segment's length counts its own two bytes but not the marker's two: a length of 16 moves
      // on by 18.
      i += 2 + std::size_t(p[i + 2] << 8 | p[i + 3]);
    }
  }
  return std::nullopt;
}

// A missing or broken manifest comes back as a discarded value, not an exception, so each test
// asserts on is_discarded() before it uses the result.
json manifest() {
  std::ifstream in(kModels / "manifest.json");
  return json::parse(in, nullptr, false);
}

TEST(Models, ManifestListsEveryModelWithItsScript) {
  const json m = manifest();
  ASSERT_FALSE(m.is_discarded()) << "assets/models/manifest.json is missing or not JSON";
  std::set<std::string> listed;
  for (const json& e : m.at("models")) {
    const std::string file = e.at("file");
    EXPECT_TRUE(listed.insert(file).second) << file << " listed twice";
    EXPECT_TRUE(fs::exists(fs::path(kSource) / "assets" / file)) << file << " is listed but missing";
    EXPECT_TRUE(fs::exists(fs::path(kSource) / e.at("script").get<std::string>()))
        << file << ": its script " << e.at("script") << " is missing";
  }
  const fs::path assets = fs::path(kSource) / "assets";
  std::vector<fs::path> homes = {kModels};
  for (const auto& pack : fs::directory_iterator(assets / "packs"))
    if (fs::is_directory(pack.path() / "models")) homes.push_back(pack.path() / "models");
  // The reverse of the loop above: each .glb on disk must be listed. Paths are made relative to
  // assets/ with forward slashes, the form in which the manifest is compared.
  for (const fs::path& home : homes)
    for (const auto& f : fs::recursive_directory_iterator(home))
      if (f.path().extension() == ".glb")
        EXPECT_TRUE(listed.count(fs::relative(f.path(), assets).generic_string())) << f.path() << " is not in the manifest";
  // Keeps an empty manifest beside empty folders from passing, since neither loop would then check
  // anything.
  EXPECT_GE(listed.size(), 2u);
}

TEST(Models, EachFileIsWholeAndAsTheManifestSays) {
  const json m = manifest();
  ASSERT_FALSE(m.is_discarded());
  for (const json& e : m.at("models")) {
    const std::string file = e.at("file");
    SCOPED_TRACE(file);
    const std::vector<std::uint8_t> bytes = readBytes(fs::path(kSource) / "assets" / file);
    EXPECT_EQ(bytes.size(), e.at("bytes").get<std::uint64_t>());
    std::string why;
    const std::optional<Glb> g = parseGlb(bytes, why);
    ASSERT_TRUE(g) << why;
    const json& doc = g->doc;
    // triangles per mesh, and every primitive carries the second UV set of the light map
    std::vector<std::uint64_t> meshTriangles;
    for (const json& mesh : doc.value("meshes", json::array())) {
      std::uint64_t t = 0;
      for (const json& prim : mesh.at("primitives")) {
        const json& attrs = prim.at("attributes");
        EXPECT_TRUE(attrs.contains("TEXCOORD_1")) << mesh.value("name", "?") << " has no light-map UV set";
        EXPECT_TRUE(attrs.contains("NORMAL")) << mesh.value("name", "?") << " has no normals";
        // Without indices the vertices themselves are counted. Every three entries make one
        // triangle, as in a plain triangle list: a count of 36 gives 12.
        const int acc = prim.contains("indices") ? prim["indices"].get<int>() : attrs.at("POSITION").get<int>();
        t += doc.at("accessors").at(acc).at("count").get<std::uint64_t>() / 3;
      }
      // Pushed in the file's order, so a node's "mesh" number is the index into this vector.
      meshTriangles.push_back(t);
    }
    std::map<std::string, std::uint64_t> nodes;
    for (const json& n : doc.value("nodes", json::array())) {
      const std::string name = n.value("name", "");
      EXPECT_FALSE(nodes.count(name)) << "two nodes named " << name;
      // A node without a mesh counts 0, and two nodes that share a mesh each count its triangles
      // in full.
      nodes[name] = n.contains("mesh") ? meshTriangles.at(n["mesh"].get<std::size_t>()) : 0;
    }
    std::uint64_t total = 0;
    for (const json& n : e.at("nodes")) {
      const std::string name = n.at("name");
      // Must stop the test here: nodes[name] below would add a missing name with 0 triangles and
      // so change the size compared after the loop.
      ASSERT_TRUE(nodes.count(name)) << "the manifest's node " << name << " is not in the file";
      EXPECT_EQ(nodes[name], n.at("triangles").get<std::uint64_t>()) << name;
      EXPECT_GT(nodes[name], 0u) << name << " has no mesh";
      total += nodes[name];
    }
    EXPECT_EQ(nodes.size(), e.at("nodes").size());
    EXPECT_EQ(total, e.at("triangles").get<std::uint64_t>());
    // every picture's own header, not what the JSON says of it
    for (const json& img : doc.value("images", json::array())) {
      const json& view = doc.at("bufferViews").at(img.at("bufferView").get<std::size_t>());
      const std::size_t at = view.value("byteOffset", std::size_t{0}), n = view.at("byteLength");
      // pictureSize reads from a bare pointer and trusts the length it is given, so the view has
      // to lie within the BIN data first.
      ASSERT_LE(at + n, g->bin.size());
      const auto size = pictureSize(g->bin.data() + at, n);
      ASSERT_TRUE(size) << img.value("name", "?") << " is neither PNG nor JPEG";
      EXPECT_LE(size->first, kMaxTexture) << img.value("name", "?");
      EXPECT_LE(size->second, kMaxTexture) << img.value("name", "?");
    }
  }
}

TEST(Models, EachChapterStaysWithinItsBudget) {
  const json m = manifest();
  ASSERT_FALSE(m.is_discarded());
  std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> sum;  // bytes, triangles
  for (const json& e : m.at("models")) {
    auto& s = sum[e.at("chapter").get<std::string>()];
    // The size is measured on disk, while the triangles are the manifest's own figure, which
    // EachFileIsWholeAndAsTheManifestSays compares with the file.
    s.first += fs::file_size(fs::path(kSource) / "assets" / e.at("file").get<std::string>());
    s.second += e.at("triangles").get<std::uint64_t>();
  }
  for (const auto& [chapter, s] : sum) {
    EXPECT_LE(s.first, kMaxChapterBytes) << chapter;
    EXPECT_LE(s.second, kMaxChapterTriangles) << chapter;
    EXPECT_EQ(m.at("chapters").at(chapter).at("bytes").get<std::uint64_t>(), s.first) << chapter;
  }
  EXPECT_TRUE(sum.count("hall"));
  EXPECT_TRUE(sum.count("ch14"));
  EXPECT_TRUE(sum.count("ch15")) << "chapter 15's models, in pack 1";
}

TEST(Models, BrokenBinariesAreToldApart) {
  const std::vector<std::uint8_t> good = readBytes(kModels / "ch14" / "altar.glb");
  std::string why;
  // The undamaged file must parse first, so that the refusals below are due to the damage alone.
  ASSERT_TRUE(parseGlb(good, why)) << why;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases = {{"cut short", {good.begin(), good.begin() + long(good.size() / 2)}},
                             {"no magic", good},
                             {"too short", {good.begin(), good.begin() + 10}}};
  // Changes only this case's own copy of the bytes; `good` stays whole.
  cases[1].bytes[0] = 'x';
  for (const Case& c : cases) {
    EXPECT_FALSE(parseGlb(c.bytes, why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

}  // namespace
