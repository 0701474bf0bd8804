/*
 * Turns source folders into zip archives that depend on file names and contents, not on file times
 * or listing order, and writes the packs.json manifest with their sizes and hashes. buildPack and
 * buildAll both go through buildArchive, which collects the sources, composes bundle.json, writes
 * the zip and measures it. Work is done under temporary names in the output folder and renamed
 * into place when finished. There is no shared state: a step that fails returns false or nullopt
 * and leaves its reason in the caller's problem string.
 */
#include "tools/packtool/pack_builder.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/packs/sha256.h"
#include "engine/packs/zip_bundle.h"
#include "engine/util/log.h"

namespace packtool {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kChannel = "packtool";
// The packs buildAll() makes, in the order the manifest lists them. buildPack() takes any plain
// name, also one not listed here.
constexpr std::array<const char*, 4> kPackNames = {"pack1", "pack2", "pack3", "pack4"};

// Every entry gets the same time, 1980-01-01 00:00:00 (the first date a zip can hold), written
// as the DOS fields themselves so the local time zone plays no part.
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;
// ... and the same attributes: a plain file, rw-r--r--.
constexpr zip_uint32_t kUnixFileMode = 0100644;
constexpr zip_uint32_t kDeflateLevel = 9;

// A file to pack: its name inside the pack folder ("scenes/lvl2.json") and where it is read.
struct SourceFile {
  std::string name;
  fs::path path;
};

// Without '.' or '/' in the set, a pack name can be used as a folder name, a file name stem and an
// archive prefix and stays a single path component.
bool isPlainName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}


// Why a source name (relative, '/' separated) cannot go into a pack; "" when it can.
std::string unsafeNameReason(std::string_view name) {
  if (name.empty()) return "an empty name";
  if (name.front() == '/') return "an absolute path";
  // Matches two dots anywhere, so a harmless "a..b" is refused along with a real parent step.
  if (name.find("..") != std::string_view::npos) return "a name with \"..\"";
  for (char c : name) {
    if (c == '\\') return "a name with a backslash";
    // The cast matters where char is signed: the bytes of a UTF-8 name above 0x7f would otherwise
    // be negative and count as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "a name with a control character";
  }
  return {};
}

// Compares whole path components, so with root /src/pack1 the path /src/pack10/x is outside
// although the text begins alike. The root itself does not count as inside. Both paths must
// already be canonical, since links and ".." are not resolved here.
bool isInside(const fs::path& p, const fs::path& root) {
  auto [rootEnd, pEnd] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
  return rootEnd == root.end() && pEnd != p.end();
}

// Already compressed kinds are stored as they are; everything else is deflated.
bool storeAsIs(std::string_view name) {
  static constexpr std::array<std::string_view, 11> kCompressed = {".png", ".jpg", ".jpeg", ".webp", ".ogg", ".mp3",
                                                                   ".opus", ".zip", ".gz", ".ktx2", ".basis"};
  // Lowered first, so "ICON.PNG" is stored like "icon.png".
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  // The size test comes first because the subtraction is unsigned and would wrap for a name
  // shorter than the extension.
  for (std::string_view ext : kCompressed)
    if (lower.size() >= ext.size() && lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0) return true;
  return false;
}

// The files of the pack folder `root`, sorted by name. A missing folder has none.
bool collectSources(const fs::path& root, std::vector<SourceFile>& out, std::string& problem) {
  std::error_code ec;
  const fs::file_status st = fs::status(root, ec);
  if (!fs::exists(st)) {
    eng::log::infoIn(kChannel, "No source folder ", root.string(), "; its pack holds only bundle.json");
    return true;
  }
  if (!fs::is_directory(st)) {
    problem = root.string() + ": not a folder";
    return false;
  }
  // Link targets are compared in canonical form below, so the root has to be resolved too;
  // otherwise a root reached through a link would make its own files look foreign.
  const fs::path canonicalRoot = fs::canonical(root, ec);
  if (ec) {
    problem = root.string() + ": cannot be resolved (" + ec.message() + ")";
    return false;
  }

  // With no options set, the walk does not descend into linked folders, so links cannot lead it in
  // circles.
  fs::recursive_directory_iterator it(root, fs::directory_options::none, ec);
  if (ec) {
    problem = root.string() + ": cannot be listed (" + ec.message() + ")";
    return false;
  }
  // When increment() fails it sets ec and turns the iterator into the end, so the loop simply
  // stops; the check after the loop tells that from a finished listing.
  for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    const std::string name = entry.path().lexically_relative(root).generic_string();
    const std::string where = entry.path().string();
    if (const std::string why = unsafeNameReason(name); !why.empty()) {
      problem = where + ": " + why + " is not packed";
      return false;
    }
    // Asked before anything else about the type, because is_directory() and is_regular_file()
    // follow links and would describe the target.
    const bool isLink = entry.is_symlink(ec);
    if (entry.path().filename().string().front() == '.') {
      eng::log::infoIn(kChannel, "Left out the hidden ", where);
      // Without this the hidden folder itself would be skipped but the files in it would still be
      // visited and packed.
      if (!isLink && entry.is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    if (isLink) {
      const fs::path target = fs::canonical(entry.path(), ec);
      // canonical() needs every part of the path to exist, so a dangling link fails here.
      if (ec) {
        problem = where + ": a link that leads nowhere";
        return false;
      }
      if (!isInside(target, canonicalRoot)) {
        problem = where + ": a link leading out of " + root.string();
        return false;
      }
      if (fs::is_directory(target, ec)) {
        problem = where + ": a link to a folder is not packed";
        return false;
      }
      if (!fs::is_regular_file(target, ec)) {
        problem = where + ": not a plain file";
        return false;
      }
      // The link's own name and path are kept. Reading the path follows the link, so the archive
      // holds a copy of the target's bytes under the link's name.
      out.push_back({name, entry.path()});
      continue;
    }
    // Folders get no entry of their own; the walk goes into them and their files carry the full
    // relative name.
    if (entry.is_directory(ec)) continue;
    if (!entry.is_regular_file(ec)) {
      problem = where + ": not a plain file";
      return false;
    }
    out.push_back({name, entry.path()});
  }
  if (ec) {
    problem = root.string() + ": cannot be listed (" + ec.message() + ")";
    return false;
  }
  // The order of a directory listing is unspecified, and this order decides the scene and file
  // lists in bundle.json.
  std::sort(out.begin(), out.end(), [](const SourceFile& a, const SourceFile& b) { return a.name < b.name; });
  return true;
}

bool readFile(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Has to be called before zip_discard(), because the message is read from the archive handle.
std::string zipProblem(const std::string& path, zip_t* za) { return path + ": " + zip_strerror(za); }

// Writes the archive at `path` from (entry name, bytes) pairs, in their order.
bool writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
              std::string& problem) {
  int code = 0;
  // ZIP_TRUNCATE discards whatever an earlier run may have left at this path, so no old entries
  // are carried over.
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!za) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    problem = path + ": cannot be created (" + zip_error_strerror(&error) + ")";
    zip_error_fini(&error);
    return false;
  }
  for (const auto& [name, bytes] : entries) {
    // The last argument 0 leaves the bytes with the caller and libzip does not copy them. They are
    // read in zip_close(), so entries must stay alive and unchanged until then.
    zip_source_t* src = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
    if (!src) {
      problem = zipProblem(path, za);
      zip_discard(za);
      return false;
    }
    const zip_int64_t index = zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_GUESS);
    // A successful add hands src to the archive; after a failed one it still belongs to this
    // function and must be freed here.
    if (index < 0) {
      zip_source_free(src);
      problem = zipProblem(path, za);
      zip_discard(za);
      return false;
    }
    const auto i = zip_uint64_t(index);
    const bool store = storeAsIs(name);
    // The Unix mode belongs in the upper 16 bits of the external attributes, hence the shift. Time
    // and mode are set for each entry, because libzip would otherwise put the current time into
    // the archive.
    if (zip_set_file_compression(za, i, store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, store ? 0 : kDeflateLevel) != 0 ||
        zip_file_set_dostime(za, i, kDosTime, kDosDate, 0) != 0 ||
        zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX, kUnixFileMode << 16) != 0) {
      problem = zipProblem(path, za);
      zip_discard(za);
      return false;
    }
  }
  // The archive is actually written here, so a full disk shows up at this point. A failed close
  // leaves the handle open, and zip_discard() has to free it.
  if (zip_close(za) != 0) {
    problem = zipProblem(path, za);
    zip_discard(za);
    return false;
  }
  return true;
}

bool syncFile(const std::string& path) {
  // fsync() works on the file, not on the descriptor that wrote it, so opening it again for
  // reading is enough to flush what was written earlier.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Size and SHA-256 of the finished file, flushed to the disk.
bool measureFile(const std::string& path, std::int64_t& size, std::string& sha256, std::string& problem) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = path + ": cannot be read back";
    return false;
  }
  eng::Sha256 hash;
  std::array<char, 1 << 16> buf;
  size = 0;
  // The last read usually comes up short and sets the fail state, yet its bytes still count:
  // 100000 bytes arrive as 65536 and then 34464. A size that is an exact multiple of the buffer
  // ends with a read of 0.
  while (in) {
    in.read(buf.data(), std::streamsize(buf.size()));
    const std::streamsize n = in.gcount();
    if (n <= 0) break;
    hash.update(buf.data(), size_t(n));
    size += n;
  }
  if (in.bad()) {
    problem = path + ": cannot be read back";
    return false;
  }
  sha256 = hash.finishHex();
  // An empty string is how the hash reports failure, so it must not reach the manifest.
  if (sha256.empty()) {
    problem = path + ": its SHA-256 could not be computed";
    return false;
  }
  // Flushed before the caller renames the file, so the final name is not given to data that has
  // yet to reach the disk.
  if (!syncFile(path)) {
    problem = path + ": cannot be flushed to the disk";
    return false;
  }
  return true;
}

bool writeTextFile(const std::string& path, const std::string& text, std::string& problem) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushed before the test, since a write error may show only when the buffer is emptied. The
    // block then closes the stream before syncFile() opens the file again.
    out.flush();
    if (!out) {
      problem = path + ": cannot be written";
      return false;
    }
  }
  if (!syncFile(path)) {
    problem = path + ": cannot be flushed to the disk";
    return false;
  }
  return true;
}

// A temporary name beside `final`, hidden (so nothing serving the folder offers it) and
// particular to this process.
std::string tempPathFor(const fs::path& outDir, const std::string& file) {
  // For pack1.zip in process 4242 this gives ".pack1.zip.4242.tmp". Being in the output folder
  // keeps the later rename within one filesystem, where it can replace the target in one step.
  return (outDir / ("." + file + "." + std::to_string(::getpid()) + ".tmp")).string();
}

// Used on paths that already have a problem to report, so an error here is dropped instead of
// hiding the first one. A file that is already gone is fine too.
void removeQuietly(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

bool makeFolder(const std::string& outDir, std::string& problem) {
  std::error_code ec;
  fs::create_directories(outDir, ec);
  // The second test covers a path that exists but is something other than a folder.
  if (ec || !fs::is_directory(outDir, ec)) {
    problem = outDir + ": the output folder cannot be made";
    return false;
  }
  return true;
}

bool moveInto(const std::string& from, const std::string& to, std::string& problem) {
  std::error_code ec;
  // On POSIX a rename replaces an existing target atomically, so a reader opens either the old
  // file or the new one, not a half-written one.
  fs::rename(from, to, ec);
  if (ec) {
    problem = to + ": cannot be replaced (" + ec.message() + ")";
    return false;
  }
  return true;
}

nlohmann::ordered_json chaptersJson(const std::vector<PackChapter>& chapters) {
  // The ordered type keeps keys as inserted, where the plain json type would sort them by name.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const PackChapter& c : chapters)
    list.push_back(nlohmann::ordered_json{{"chapter", c.chapter}, {"level", c.level}, {"scene", c.scene}});
  return list;
}

std::string bundleJson(const BuiltPack& pack, const std::vector<std::string>& files) {
  nlohmann::ordered_json j;
  j["name"] = pack.name;
  j["scenes"] = pack.scenes;
  j["files"] = files;
  // No key at all when the pack has no chapters file, which is different from an empty list.
  if (pack.chapters) j["chapters"] = chaptersJson(*pack.chapters);
  return j.dump(2) + "\n";
}

// Builds pack `name` into the file `archivePath` (which is left behind only on success).
std::optional<BuiltPack> buildArchive(const std::string& srcRoot, const std::string& name,
                                      const std::string& archivePath, std::string& problem) {
  if (!isPlainName(name)) {
    problem = "'" + name + "' is not a pack name (letters, digits, '_' and '-')";
    return std::nullopt;
  }
  const fs::path root = fs::path(srcRoot) / name;
  std::vector<SourceFile> sources;
  if (!collectSources(root, sources, problem)) return std::nullopt;

  BuiltPack pack;
  pack.name = name;
  pack.file = name + ".zip";
  std::vector<std::string> files;
  for (const SourceFile& s : sources) {
    // The generated bundle.json goes under this very name, so a source file with it would make a
    // second entry of the same name.
    if (s.name == "bundle.json") {
      problem = s.path.string() + ": bundle.json is written by packtool, the source may not have one";
      return std::nullopt;
    }
    // This file is read here and not packed: its content goes into bundle.json and the manifest,
    // and the loop that fills the archive skips it again.
    if (s.name == kPackChaptersFile) {
      std::string text;
      if (!readFile(s.path, text)) {
        problem = s.path.string() + ": cannot be read";
        return std::nullopt;
      }
      pack.chapters = parsePackChapters(text, s.path.string(), problem);
      if (!pack.chapters) return std::nullopt;
      continue;
    }
    if (s.name.rfind("scenes/shared/", 0) == 0) {
      problem = s.path.string() + ": scenes/shared/ holds the game's shared template files; a pack's scenes "
                                  "include those from the game, so a pack may not hold its own";
      return std::nullopt;
    }
    constexpr std::string_view kScenes = "scenes/", kJson = ".json";
    const std::string_view n = s.name;
    // Only files directly in scenes/ count as scenes; "scenes/x/a.json" is packed as an ordinary
    // file. "scenes/lvl2.json" has 16 characters, and taking off 7 and 5 leaves the 4 of "lvl2".
    if (n.starts_with(kScenes) && n.ends_with(kJson) && n.find('/', kScenes.size()) == std::string_view::npos) {
      const std::string scene(n.substr(kScenes.size(), n.size() - kScenes.size() - kJson.size()));
      if (!eng::isBundleSceneName(scene)) {
        problem = s.path.string() + ": '" + scene + "' is not a usable scene name (letters, digits, '_', '-', '.')";
        return std::nullopt;
      }
      pack.scenes.push_back(scene);
    }
    files.push_back(s.name);
  }

  // A chapter whose scene is absent is reported but does not stop the build, so a pack can be
  // built before all its scenes exist.
  if (pack.chapters)
    for (const PackChapter& c : *pack.chapters)
      if (std::find(pack.scenes.begin(), pack.scenes.end(), c.scene) == pack.scenes.end())
        eng::log::infoIn(kChannel, name, " is to hold chapter ", c.chapter, " (scenes/", c.scene,
                         ".json), which is not there yet");

  std::vector<std::pair<std::string, std::string>> entries;
  entries.reserve(sources.size() + 1);
  // Composed before the other entries are read, as it needs just the names gathered above.
  entries.emplace_back(name + "/bundle.json", bundleJson(pack, files));
  for (const SourceFile& s : sources) {
    if (s.name == kPackChaptersFile) continue;
    std::string bytes;
    if (!readFile(s.path, bytes)) {
      problem = s.path.string() + ": cannot be read";
      return std::nullopt;
    }
    entries.emplace_back(name + "/" + s.name, std::move(bytes));
  }
  // Puts bundle.json in its place by name as well, for instance after "pack1/audio/a.ogg". With
  // the fixed times and modes, the entry order then depends on the names alone.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  // The first point at which archivePath can exist, so the earlier returns have nothing to remove.
  // Size and hash come from the written file, not from the bytes in memory.
  if (!writeZip(archivePath, entries, problem) || !measureFile(archivePath, pack.size, pack.sha256, problem)) {
    removeQuietly(archivePath);
    return std::nullopt;
  }
  return pack;
}

}  // namespace

std::optional<BuiltPack> buildPack(const std::string& srcRoot, const std::string& name, const std::string& outDir,
                                   std::string& problem) {
  // Checked here as well as in buildArchive(), so that a bad name is refused before the output
  // folder is made or a path is built from it.
  if (!isPlainName(name)) {
    problem = "'" + name + "' is not a pack name (letters, digits, '_' and '-')";
    return std::nullopt;
  }
  if (!makeFolder(outDir, problem)) return std::nullopt;
  const std::string temp = tempPathFor(outDir, name + ".zip");
  std::optional<BuiltPack> pack = buildArchive(srcRoot, name, temp, problem);
  // Nothing to clean up here, because buildArchive() removes its own file when it fails.
  if (!pack) return std::nullopt;
  if (!moveInto(temp, (fs::path(outDir) / pack->file).string(), problem)) {
    removeQuietly(temp);
    return std::nullopt;
  }
  // The manifest is not touched: packs.json is written by buildAll() alone.
  return pack;
}

bool buildAll(const std::string& srcRoot, const std::string& outDir, std::string& problem) {
  std::error_code ec;
  if (!fs::exists(srcRoot, ec))
    eng::log::warningIn(kChannel, "The source folder ", srcRoot, " does not exist; every pack holds only bundle.json");
  if (!makeFolder(outDir, problem)) return false;

  std::vector<BuiltPack> packs;
  // temps[i] belongs to packs[i], and the manifest's name comes last; the moves below rely on
  // this.
  std::vector<std::string> temps;
  auto fail = [&] {
    for (const std::string& t : temps) removeQuietly(t);
    return false;
  };
  for (const char* name : kPackNames) {
    const std::string temp = tempPathFor(outDir, std::string(name) + ".zip");
    std::optional<BuiltPack> pack = buildArchive(srcRoot, name, temp, problem);
    if (!pack) return fail();
    // Added after success only, as a failed build leaves no file behind.
    temps.push_back(temp);
    packs.push_back(std::move(*pack));
  }
  const std::string manifestTemp = tempPathFor(outDir, "packs.json");
  // Added before writing, unlike the archives, because writeTextFile() can fail with a partial
  // file in place.
  temps.push_back(manifestTemp);
  if (!writeTextFile(manifestTemp, manifestJson(packs), problem)) return fail();

  // The archives first, the manifest that names their hashes last.
  for (size_t i = 0; i < packs.size(); ++i)
    if (!moveInto(temps[i], (fs::path(outDir) / packs[i].file).string(), problem)) return fail();
  // By now the archives' temporary names are gone; should this fail, fail() finds just the
  // manifest's left to remove.
  if (!moveInto(manifestTemp, (fs::path(outDir) / "packs.json").string(), problem)) return fail();
  return true;
}

std::string manifestJson(const std::vector<BuiltPack>& packs) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  // Keeps the order of the packs as given, so the text depends on nothing but the argument.
  for (const BuiltPack& p : packs) {
    nlohmann::ordered_json e;
    e["name"] = p.name;
    e["file"] = p.file;
    e["size"] = p.size;
    e["sha256"] = p.sha256;
    e["scenes"] = p.scenes;
    if (p.chapters) e["chapters"] = chaptersJson(*p.chapters);
    list.push_back(std::move(e));
  }
  nlohmann::ordered_json j;
  j["packs"] = std::move(list);
  return j.dump(2) + "\n";
}

}  // namespace packtool
