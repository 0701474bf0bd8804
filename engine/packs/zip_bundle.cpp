/*
 * Reads one bundle out of a pack archive through libzip. openZipBundle() walks the archive once
 * and maps usable entry names, relative to the bundle folder, to archive indexes; ZipBundle
 * answers from that map alone, so an entry left out there cannot be reached by name. Scene and
 * file reads all end in readIndex(), which limits the size and checks the length. The zip handle
 * passes to the ZipBundle, which closes it when destroyed.
 */
#include "engine/packs/zip_bundle.h"

#include <algorithm>

#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/util/log.h"

namespace eng {
namespace {

constexpr std::string_view kChannel = "packs";

// Why an archive entry name may not be used; "" when it is fine.
std::string unsafeNameReason(std::string_view name) {
  if (name.empty()) return "empty name";
  if (name.front() == '/') return "absolute path";
  // Looks at the colon alone, so "c:x" and "1:x" are both refused.
  if (name.size() >= 2 && name[1] == ':') return "drive letter";
  for (char c : name) {
    if (c == '\\') return "backslash";
    // The cast keeps bytes from 0x80 up, as in UTF-8 names, from counting as negative and so as
    // control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "control character";
  }
  size_t start = 0;
  // Compares whole segments: "a/.." is refused at its second one, while "a/..b" passes. The <=
  // lets a name ending in "/" have its empty last segment looked at; start then becomes size + 1
  // and the loop ends.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return "\"..\" segment";
    start = end + 1;
  }
  return {};
}


// Archives made on Unix keep the file mode in the upper 16 bits of the attributes: 0xA1FF0000
// gives 0xA1FF, whose type bits 0xA000 mean a link. The data of such an entry is the path it
// points to, not file content.
bool isSymlink(zip_t* za, zip_uint64_t index) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attr = 0;
  if (zip_file_get_external_attributes(za, index, 0, &opsys, &attr) != 0) return false;
  return opsys == ZIP_OPSYS_UNIX && ((attr >> 16) & S_IFMT) == S_IFLNK;
}

// Sole owner of the archive handle, hence not copyable: two copies would close it twice. The const
// reads still work through that one handle, so reads from several threads need a lock outside.
class ZipBundle final : public Bundle {
 public:
  ZipBundle(zip_t* za, std::string archiveName, std::string bundleName, std::map<std::string, zip_uint64_t> index)
      : za_(za), archiveName_(std::move(archiveName)), name_(std::move(bundleName)), index_(std::move(index)) {}
  // Closes without writing, which suits an archive that is only read.
  ~ZipBundle() override { zip_discard(za_); }
  ZipBundle(const ZipBundle&) = delete;
  ZipBundle& operator=(const ZipBundle&) = delete;

  const std::string& name() const override { return name_; }

  bool hasEntry(std::string_view entry) const override { return index_.find(std::string(entry)) != index_.end(); }

  // On failure `bytes` keeps its old content, because readIndex() assigns it last.
  bool read(std::string_view entry, std::string& bytes) const override {
    auto it = index_.find(std::string(entry));
    if (it == index_.end()) return false;
    return readIndex(it->second, where(it->first), bytes);
  }

  std::vector<std::string> entries() const override {
    std::vector<std::string> out;
    out.reserve(index_.size());
    for (const auto& [n, i] : index_) out.push_back(n);
    return out;
  }

  // The name test rules out "/", so a nested "scenes/a/b.json" is no scene here, though
  // readSceneFile("a/b.json") can read it.
  bool hasScene(std::string_view name) const override { return isBundleSceneName(name) && hasEntry(sceneEntry(name)); }

  bool readScene(std::string_view name, std::string& text, std::string& whereOut) const override {
    if (!isBundleSceneName(name)) return false;
    const std::string entry = sceneEntry(name);
    if (!read(entry, text)) return false;
    whereOut = where(entry);
    return true;
  }

  bool readSceneFile(std::string_view path, std::string& text, std::string& whereOut) const override {
    // The path needs no check of its own: it is just a key into index_, which holds no name with a
    // ".." segment.
    const std::string entry = "scenes/" + std::string(path);
    if (!read(entry, text)) return false;
    whereOut = where(entry);
    return true;
  }

  // A model (or any other file) is the entry of its path below the bundle.
  bool hasFile(std::string_view path) const override { return hasEntry(path); }

  bool readFile(std::string_view path, std::string& bytes, std::string& whereOut) const override {
    // Set before the read, so the caller can name the place even when the read fails; the scene
    // readers set it on success only.
    whereOut = where(std::string(path));
    return read(path, bytes);
  }

 private:
  static std::string sceneEntry(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }
  // For messages, for example "pack1.zip:pack1/scenes/lvl2.json".
  std::string where(const std::string& entry) const { return archiveName_ + ":" + name_ + "/" + entry; }

  // All or nothing: the data is gathered in a local string and handed over once its length has
  // been confirmed.
  bool readIndex(zip_uint64_t i, const std::string& at, std::string& bytes) const {
    zip_stat_t st;
    zip_stat_init(&st);
    // libzip flags which fields it filled in, so st.size may be used only when ZIP_STAT_SIZE is
    // set.
    if (zip_stat_index(za_, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
      log::warningIn(kChannel, "Cannot read ", at, ": ", zip_strerror(za_));
      return false;
    }
    // Tested before the buffer is allocated, because the size is the archive's own claim. Exactly
    // 16777216 bytes still pass.
    if (st.size > kMaxPackEntryBytes) {
      log::errorIn(kChannel, "Cannot read ", at, ": it unpacks to ", st.size, " bytes, more than the ",
                   kMaxPackEntryBytes >> 20, " MB a pack entry may hold");
      return false;
    }
    zip_file_t* f = zip_fopen_index(za_, i, 0);
    if (!f) {
      log::warningIn(kChannel, "Cannot read ", at, ": ", zip_strerror(za_));
      return false;
    }
    std::string out(size_t(st.size), '\0');
    zip_uint64_t got = 0;
    bool ok = true;
    // zip_fread() may return less than asked, so it is repeated until the stated size is reached.
    // A 0 means the data ended early, which the count below reports; an empty entry skips the
    // loop.
    while (got < st.size) {
      const zip_int64_t n = zip_fread(f, out.data() + got, st.size - got);
      if (n < 0) {
        log::warningIn(kChannel, "Cannot read ", at, ": ", zip_file_strerror(f));
        ok = false;
        break;
      }
      if (n == 0) break;
      got += zip_uint64_t(n);
    }
    if (ok && got != st.size) {
      log::warningIn(kChannel, "Cannot read ", at, ": ", got, " of ", st.size, " bytes");
      ok = false;
    }
    if (ok) {
      // More data than the directory says means the archive is inconsistent.
      char extra = 0;
      // The test is != 0, not > 0, so that an error (-1) fails as well: libzip compares the
      // checksum when a read reaches the end of the data.
      if (zip_fread(f, &extra, 1) != 0) {
        log::warningIn(kChannel, "Cannot read ", at, ": the entry is longer than the archive says");
        ok = false;
      }
    }
    zip_fclose(f);
    if (ok) bytes = std::move(out);
    return ok;
  }

  zip_t* za_;
  std::string archiveName_;
  std::string name_;
  // Name relative to the bundle folder -> index in the archive. Being a map, it makes entries()
  // come out sorted.
  std::map<std::string, zip_uint64_t> index_;
};

}  // namespace

std::shared_ptr<Bundle> openZipBundle(const std::string& zipPath, const std::string& bundleName) {
  // The name becomes the folder prefix, so it must be a single real segment; "/" and "." are
  // tested here because unsafeNameReason() lets them through inside a name.
  if (bundleName.empty() || !unsafeNameReason(bundleName).empty() || bundleName.find('/') != std::string::npos ||
      bundleName == ".") {
    log::errorIn(kChannel, "Cannot open bundle '", bundleName, "' from ", zipPath, ": not a bundle name");
    return nullptr;
  }
  int err = 0;
  // ZIP_CHECKCONS makes libzip run stricter consistency checks and refuse the archive if they
  // fail. From here until the ZipBundle takes over, an early return must discard za.
  zip_t* za = zip_open(zipPath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!za) {
    zip_error_t ze;
    // A failed open leaves no handle to ask for a message, so the text is made from the code; ze
    // has to be released afterwards.
    zip_error_init_with_code(&ze, err);
    log::errorIn(kChannel, "Cannot open pack archive ", zipPath, ": ", zip_error_strerror(&ze));
    zip_error_fini(&ze);
    return nullptr;
  }
  const std::string archiveName = std::filesystem::path(zipPath).filename().string();
  const std::string prefix = bundleName + "/";
  std::map<std::string, zip_uint64_t> index;
  const zip_int64_t count = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    // Raw gives the stored bytes without conversion, so the name that is checked is the very one
    // that becomes the key.
    const char* raw = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_RAW);
    if (!raw) continue;
    const std::string name(raw);
    const std::string why = unsafeNameReason(name);
    if (!why.empty()) {
      log::warningIn(kChannel, "Ignored entry '", name, "' in ", archiveName, ": ", why);
      continue;
    }
    // The slash in the prefix matters: "pack1/" does not match "pack10/a".
    if (name.compare(0, prefix.size(), prefix) != 0) continue;  // another bundle's or loose file
    // This also drops the bundle folder's own entry, "pack1/", which would leave an empty relative
    // name.
    if (name.back() == '/') continue;                           // a folder
    if (isSymlink(za, zip_uint64_t(i))) {
      log::warningIn(kChannel, "Ignored entry '", name, "' in ", archiveName, ": symbolic link");
      continue;
    }
    std::string relative = name.substr(prefix.size());
    // emplace() keeps the first entry of a name; later ones are dropped.
    if (!index.emplace(std::move(relative), zip_uint64_t(i)).second)
      log::warningIn(kChannel, "Ignored entry '", name, "' in ", archiveName, ": listed twice");
  }
  if (index.empty()) {
    log::errorIn(kChannel, "Cannot open bundle '", bundleName, "' from ", zipPath, ": the archive has no ", prefix,
                 " folder");
    zip_discard(za);
    return nullptr;
  }
  auto bundle = std::make_shared<ZipBundle>(za, archiveName, bundleName, std::move(index));

  // bundle.json names the bundle; a different name is worth a warning but the entries still serve.
  std::string info;
  // Trouble with bundle.json only brings a warning, and the bundle is returned anyway.
  if (bundle->hasEntry("bundle.json") && bundle->read("bundle.json", info)) {
    const auto doc = nlohmann::json::parse(info, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
      log::warningIn(kChannel, archiveName, ":", prefix, "bundle.json is not a JSON object");
    else if (auto it = doc.find("name"); it == doc.end() || !it->is_string() || it->get<std::string>() != bundleName)
      log::warningIn(kChannel, archiveName, ":", prefix, "bundle.json does not name the bundle '", bundleName, "'");
  } else {
    log::warningIn(kChannel, archiveName, " has no ", prefix, "bundle.json");
  }
  log::infoIn(kChannel, "Opened bundle '", bundleName, "' from ", zipPath);
  return bundle;
}

// Ranges are compared directly, so the result does not depend on the locale. Dots inside a name
// are fine, as in "a.b".
bool isBundleSceneName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::vector<std::string> bundleScenes(const Bundle& bundle) {
  constexpr std::string_view kScenes = "scenes/", kJson = ".json";
  std::vector<std::string> out;
  for (const std::string& e : bundle.entries()) {
    const std::string_view n = e;
    // The size test refuses "scenes/.json", 12 characters long, which has an empty scene name.
    if (!n.starts_with(kScenes) || !n.ends_with(kJson) || n.size() <= kScenes.size() + kJson.size()) continue;
    // "scenes/lvl2.json" has 16 characters: 16 - 7 - 5 leaves 4, so this takes "lvl2".
    const std::string_view scene = n.substr(kScenes.size(), n.size() - kScenes.size() - kJson.size());
    if (scene.find('/') == std::string_view::npos && isBundleSceneName(scene)) out.emplace_back(scene);
  }
  // Sorted entries do not give sorted scenes: "a-b.json" comes before "a.json", but "a" before
  // "a-b".
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<std::vector<std::string>> zipBundleScenes(const std::string& zipPath, const std::string& bundleName) {
  // The archive is open just for this call; it closes when `bundle` goes out of scope.
  std::shared_ptr<Bundle> bundle = openZipBundle(zipPath, bundleName);
  if (!bundle) return std::nullopt;
  return bundleScenes(*bundle);
}

}  // namespace eng
