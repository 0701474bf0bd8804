/*
 * Downloads packs over HTTP into the data folder and resumes partial files. A request watches the
 * one transfer of its pack, which waits for the pack list, hashes any bytes kept from an earlier
 * try, downloads the rest and is then checked and renamed into place. poll() drives all of it on
 * the calling thread: hashing, curl, time-outs and finally the queue. Callers' functions are
 * posted to that queue, so they run when the service's own loops are over. A pack counts as
 * present once both its archive and its marker exist, and the marker is written last.
 */
#include "engine/packs/http_pack_service.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/files/data_folder.h"
#include "engine/net/curl_global.h"
#include "engine/net/http_url.h"
#include "engine/packs/basic_pack_request.h"
#include "engine/packs/pack_manifest.h"
#include "engine/packs/sha256.h"
#include "engine/packs/zip_bundle.h"
#include "engine/util/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kChannel = "packs";
constexpr const char* kManifestFile = "packs.json";
constexpr size_t kMaxManifestBytes = size_t(1) << 20;
// Bytes of a kept .part hashed per poll() before its download continues.
constexpr size_t kHashChunkBytes = size_t(4) << 20;

std::string errnoText(int err) { return std::strerror(err); }

std::string lowerAscii(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

// Why the base URL cannot be used ("" when it can); `host` gets its host part.
std::string baseUrlProblem(const std::string& url, std::string& host) {
  if (std::string why = httpUrlProblem(url, &host); !why.empty()) return "pack server address '" + url + "' " + why;
  if (url.back() != '/') return "pack server address '" + url + "' does not end in \"/\"";
  if (url.find_first_of("?#") != std::string::npos) return "pack server address '" + url + "' contains '?' or '#'";
  return {};
}

// write() may take fewer bytes than asked, so the loop goes on from where it stopped. After a
// failure some of the bytes may already be in the file.
bool writeAll(int fd, const char* p, size_t n, int& err) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      // Interrupted by a signal before anything was written: simply try again.
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    p += w;
    n -= size_t(w);
  }
  return true;
}

// Deletes `path`; "" when it is gone (or was never there), else why not.
std::string unlinkFile(const std::string& path) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {};
  return "cannot delete " + path + ": " + errnoText(errno);
}

// `errbuf` must live as long as the handle, since curl keeps the pointer. No total time limit is
// set here; poll() compares the deadlines itself.
void setCommonOptions(CURL* easy, const std::string& url, long connectTimeoutMs, char* errbuf) {
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 0L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "vellamar-packs/1");
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errbuf);
  errbuf[0] = '\0';
}

// Joins the general text for the code with the handle's own message, when there is one.
std::string curlFailure(CURLcode result, const char* errbuf) {
  std::string out = curl_easy_strerror(result);
  if (errbuf && errbuf[0]) out += std::string(" (") + errbuf + ")";
  return out;
}

// START of a Content-Range value "bytes START-END/TOTAL"; -1 when it cannot be read.
std::int64_t contentRangeStart(const std::string& value) {
  if (!startsWithNoCase(value, "bytes ")) return -1;
  size_t i = 6;
  while (i < value.size() && value[i] == ' ') ++i;
  std::int64_t start = 0;
  bool any = false;
  for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i) {
    // Up to this bound, start * 10 + 9 still fits into 64 bits.
    if (start > (INT64_MAX - 9) / 10) return -1;
    start = start * 10 + (value[i] - '0');
    any = true;
  }
  if (!any || i >= value.size() || value[i] != '-') return -1;
  return start;
}

std::string trimmed(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace

struct HttpPackService::Impl {
  // One pack being fetched; the requests that watch it.
  struct Transfer {
    // The phases run in this order, but HashKept is entered only when a .part has bytes, and a
    // .part that is already complete goes from there to promote() without a download.
    enum class Phase { WaitManifest, HashKept, Download };

    std::string pack;
    // One transfer can serve several requests; it is given up when the last of them cancels.
    std::vector<std::shared_ptr<BasicPackRequest>> watchers;
    Phase phase = Phase::WaitManifest;
    PackManifestEntry entry;
    std::string url, part;
    CURL* easy = nullptr;
    int fd = -1;      // the .part, written during Download
    int readFd = -1;  // the .part, read while its kept bytes are hashed
    // Covers exactly the first `received` bytes of the .part, so a resumed download can be checked
    // without reading the file again at the end.
    Sha256 hash;
    std::int64_t kept = 0;      // bytes of the .part this download continues after
    std::int64_t received = 0;  // bytes now in the .part that are counted in `hash`
    bool bodyStarted = false;   // the first body byte arrived (or the answer was checked)
    std::string contentRange;
    std::string failure;  // set by the transfer callbacks when they stop the transfer
    // Whether the failure makes the kept bytes useless, so that the next try has to start from 0.
    bool dropPart = false;
    Clock::time_point lastActivity;
    Clock::time_point deadline;  // of this attempt
    long allowedMs = 0;          // the time-out it was given
    char errbuf[CURL_ERROR_SIZE] = {};
  };

  // The single fetch of the pack list. It has its own clock values because poll() times it
  // separately from the packs.
  struct ManifestFetch {
    CURL* easy = nullptr;
    std::string url, body;
    bool tooBig = false;
    Clock::time_point lastActivity;
    Clock::time_point deadline;
    long allowedMs = 0;
    char errbuf[CURL_ERROR_SIZE] = {};
  };

  // A question about a pack's size that came before the list was known; answered or failed
  // together with the fetch.
  struct SizeQuery {
    std::string pack;
    std::function<void(std::optional<std::int64_t>, std::string)> done;
  };

  Settings settings;
  // When not empty, downloads are off and this text becomes the error of each new request.
  std::string urlProblem;
  // Requests hold this weakly, so one that outlives the service has nowhere left to post to.
  std::shared_ptr<PackTaskQueue> queue = std::make_shared<PackTaskQueue>();
  CURLM* multi = nullptr;
  // Kept for the life of the service once it has been read. A failed fetch leaves it empty, so the
  // next request that needs it tries again.
  std::optional<std::vector<PackManifestEntry>> manifest;
  // Set exactly while the list is being fetched, which lets ensureManifest() avoid a second fetch.
  std::unique_ptr<ManifestFetch> fetch;
  std::vector<SizeQuery> sizeQueries;
  // Keyed by pack name, so a pack has at most one transfer writing its .part. The unique_ptr keeps
  // each address fixed for curl, which gets it as callback data.
  std::map<std::string, std::unique_ptr<Transfer>> transfers;
  std::vector<std::shared_ptr<BasicPackRequest>> starting;  // present at retrieve(): Available at the next poll

  explicit Impl(Settings s) : settings(std::move(s)) {
    ensureCurlGlobalInit();
    std::string host;
    urlProblem = baseUrlProblem(settings.baseUrl, host);
    // Reported only when the address itself is usable, so the first problem found is the one
    // shown.
    if (urlProblem.empty() && settings.dataDir.empty()) urlProblem = "no data folder for downloaded packs";
    if (!urlProblem.empty()) {
      log::errorIn(kChannel, "Pack downloads are off: ", urlProblem);
    } else if (lowerAscii(settings.baseUrl).rfind("http://", 0) == 0 && !isLoopbackHost(host)) {
      log::warningIn(kChannel, "Pack server ", settings.baseUrl,
                     " is plain http: downloads are checked against the pack list, which is not protected");
    }
    if (settings.stallTimeoutMs <= 0) settings.stallTimeoutMs = 15000;
    if (settings.connectTimeoutMs <= 0) settings.connectTimeoutMs = 5000;
    if (settings.downloadTimeoutMs <= 0) settings.downloadTimeoutMs = Settings{}.downloadTimeoutMs;
    // Also a divisor in timeoutMsFor(), so it must be above 0.
    if (settings.minBytesPerSecond <= 0) settings.minBytesPerSecond = Settings{}.minBytesPerSecond;
    multi = curl_multi_init();
    if (!multi) {
      log::errorIn(kChannel, "Pack downloads are off: cannot create a transfer handle");
      if (urlProblem.empty()) urlProblem = "cannot create a transfer handle";
    }
  }

  // Cancel handlers point back into this object and are cleared before the requests end. The .part
  // files stay, so a later service can resume them. Handles are released before the multi handle
  // they belong to.
  ~Impl() {
    for (auto& [name, t] : transfers) {
      for (auto& w : t->watchers) {
        w->setCancelHandler(nullptr);
        w->finish(PackStatus::Failed, "the pack service was closed");
      }
      t->watchers.clear();
      releaseTransfer(*t, /*dropPart=*/false);
    }
    transfers.clear();
    stopFetch();
    if (multi) curl_multi_cleanup(multi);
  }

  // The time-out of a transfer of `bytes` (see Settings).
  long timeoutMsFor(std::int64_t bytes) const {
    // Adds one second for each full minBytesPerSecond. With a base of 60000 ms and 1000 bytes per
    // second, 2500 bytes give 2500 / 1000 = 2, so 62000 ms. Dividing before multiplying keeps huge
    // sizes from overflowing.
    const std::int64_t ms = std::int64_t(settings.downloadTimeoutMs) +
                            std::max<std::int64_t>(bytes, 0) / settings.minBytesPerSecond * 1000;
    // The cap of 2^40 ms is about 34 years; converted to the clock's fine ticks, a larger value
    // could overflow the deadline.
    return long(std::min<std::int64_t>(ms, std::int64_t(1) << 40));
  }

  // ---- paths ----
  std::string packsDir() const { return (fs::path(settings.dataDir) / "packs").string(); }
  std::string fileIn(std::string_view pack, const char* suffix) const {
    return (fs::path(packsDir()) / (std::string(pack) + suffix)).string();
  }
  std::string zipPath(std::string_view pack) const { return fileIn(pack, ".zip"); }
  std::string partPath(std::string_view pack) const { return fileIn(pack, ".zip.part"); }
  std::string markerPath(std::string_view pack) const { return fileIn(pack, ".ok"); }

  // The archive alone is not enough: if the program stops between the rename and the marker in
  // promote(), the pack reads as absent and is fetched again. Errors count as absent too.
  bool present(std::string_view pack) const {
    std::error_code ec;
    return fs::is_regular_file(zipPath(pack), ec) && fs::exists(markerPath(pack), ec);
  }

  const PackManifestEntry* entryFor(const std::string& pack) const {
    if (!manifest) return nullptr;
    for (const auto& e : *manifest)
      if (e.name == pack) return &e;
    return nullptr;
  }

  // ---- requests ----
  std::shared_ptr<BasicPackRequest> newRequest(std::string_view pack) {
    // A name that is not a pack name gets an empty path, so that text does not end up in a file
    // path here.
    return std::make_shared<BasicPackRequest>(std::string(pack), isPackName(pack) ? zipPath(pack) : std::string(),
                                              queue);
  }

  // Makes `req` watch the pack's transfer, starting one when none runs.
  void attach(const std::shared_ptr<BasicPackRequest>& req) {
    const std::string pack = req->packName();
    if (!urlProblem.empty()) {
      req->finish(PackStatus::Failed, urlProblem);
      return;
    }
    BasicPackRequest* raw = req.get();
    // Captures a raw pointer because a shared_ptr would make the request own itself through its
    // handler and never be freed. finish() clears the handler, so it does not outlast the
    // request's wait.
    req->setCancelHandler([this, pack, raw] { cancelWatcher(pack, raw); });
    auto it = transfers.find(pack);
    if (it != transfers.end()) {
      it->second->watchers.push_back(req);
      // A request that joins late shows the current progress at once instead of at the next
      // poll().
      updateWatchers(*it->second);
      return;
    }
    auto t = std::make_unique<Transfer>();
    t->pack = pack;
    t->part = partPath(pack);
    t->watchers.push_back(req);
    // Must be in the map before the next step: begin() and a failing ensureManifest() both find
    // the transfer there to end its requests.
    transfers.emplace(pack, std::move(t));
    if (manifest)
      begin(pack);
    else
      ensureManifest();
  }

  // Stops one request; the download goes on as long as others watch it.
  void cancelWatcher(const std::string& pack, BasicPackRequest* raw) {
    auto it = transfers.find(pack);
    if (it == transfers.end()) return;
    Transfer& t = *it->second;
    auto w = std::find_if(t.watchers.begin(), t.watchers.end(), [raw](const auto& p) { return p.get() == raw; });
    if (w == t.watchers.end()) return;
    // Keeps the request alive after its entry in `watchers` is erased.
    std::shared_ptr<BasicPackRequest> req = *w;
    t.watchers.erase(w);
    req->finish(PackStatus::Failed, "cancelled");
    if (!t.watchers.empty()) return;
    // While kept bytes are being hashed `received` is still behind `kept`; during the download it
    // is at or above it. The larger one is what the file holds.
    log::infoIn(kChannel, "Cancelled the download of ", pack, "; ", std::max(t.received, t.kept), " bytes kept in ", t.part,
                " for a later resume");
    releaseTransfer(t, /*dropPart=*/false);
    transfers.erase(it);
  }

  // ---- the pack list ----
  void ensureManifest() {
    // Already known or already on its way: whoever waits is served by manifestDone() or
    // manifestFailed().
    if (manifest || fetch) return;
    auto f = std::make_unique<ManifestFetch>();
    f->url = settings.baseUrl + kManifestFile;
    f->easy = curl_easy_init();
    if (!f->easy) {
      // Stored first even though it failed, so that manifestFailed() reports its address and
      // cleans it up.
      fetch = std::move(f);
      manifestFailed("cannot create a transfer handle");
      return;
    }
    setCommonOptions(f->easy, f->url, settings.connectTimeoutMs, f->errbuf);
    curl_easy_setopt(f->easy, CURLOPT_WRITEFUNCTION, &Impl::onManifestData);
    curl_easy_setopt(f->easy, CURLOPT_WRITEDATA, f.get());
    curl_easy_setopt(f->easy, CURLOPT_HEADERFUNCTION, &Impl::onManifestHeader);
    curl_easy_setopt(f->easy, CURLOPT_HEADERDATA, f.get());
    // Stops a list whose announced length is too big; onManifestData() counts what actually comes.
    curl_easy_setopt(f->easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaxManifestBytes));
    f->lastActivity = Clock::now();
    // The list's size is not known beforehand, so the time is reckoned for the largest one
    // allowed.
    f->allowedMs = timeoutMsFor(std::int64_t(kMaxManifestBytes));
    f->deadline = f->lastActivity + std::chrono::milliseconds(f->allowedMs);
    if (curl_multi_add_handle(multi, f->easy) != CURLM_OK) {
      fetch = std::move(f);
      manifestFailed("cannot start the transfer");
      return;
    }
    log::infoIn(kChannel, "Fetching the pack list ", f->url);
    fetch = std::move(f);
  }

  static size_t onManifestData(char* p, size_t size, size_t n, void* user) {
    auto* f = static_cast<ManifestFetch*>(user);
    const size_t bytes = size * n;
    f->lastActivity = Clock::now();
    // Returning 0 makes curl end with a write error; `tooBig` lets manifestDone() give the real
    // reason.
    if (f->body.size() + bytes > kMaxManifestBytes) {
      f->tooBig = true;
      return 0;
    }
    f->body.append(p, bytes);
    return bytes;
  }

  // Headers are read only as a sign of life, so a slow answer that is sending them does not count
  // as stalled.
  static size_t onManifestHeader(char*, size_t size, size_t n, void* user) {
    static_cast<ManifestFetch*>(user)->lastActivity = Clock::now();
    return size * n;
  }

  // Does nothing when no fetch runs. The handle leaves the multi handle before its buffers go with
  // `fetch`.
  void stopFetch() {
    if (!fetch) return;
    if (fetch->easy) {
      if (multi) curl_multi_remove_handle(multi, fetch->easy);
      curl_easy_cleanup(fetch->easy);
    }
    fetch.reset();
  }

  void manifestDone(CURLcode result) {
    long code = 0;
    curl_easy_getinfo(fetch->easy, CURLINFO_RESPONSE_CODE, &code);
    // Checked before `result`, which would show only the write error caused by the refused data.
    if (fetch->tooBig) return manifestFailed("the list is larger than " + std::to_string(kMaxManifestBytes) + " bytes");
    if (result != CURLE_OK) return manifestFailed(curlFailure(result, fetch->errbuf));
    if (code != 200) return manifestFailed("the server answered HTTP " + std::to_string(code));
    std::string problem;
    auto parsed = parsePackManifest(fetch->body, problem);
    if (!parsed) return manifestFailed(problem);
    log::infoIn(kChannel, "Pack list ", fetch->url, ": ", parsed->size(), parsed->size() == 1 ? " pack" : " packs");
    // The fetch must be gone only after its body was parsed and its address logged, as both are
    // read from it.
    stopFetch();
    manifest = std::move(parsed);

    // Emptied before answering, so each question is answered once. `manifest` is already set,
    // since answerSize() and begin() look packs up in it.
    auto queries = std::move(sizeQueries);
    sizeQueries.clear();
    for (auto& q : queries) answerSize(q.pack, std::move(q.done));
    for (const std::string& pack : waitingForManifest()) begin(pack);
  }

  void manifestFailed(const std::string& why) {
    // Read before stopFetch() destroys the fetch that holds it.
    const std::string url = fetch ? fetch->url : settings.baseUrl + kManifestFile;
    const std::string error = "cannot get the pack list " + url + ": " + why;
    log::warningIn(kChannel, "Cannot get the pack list ", url, ": ", why);
    stopFetch();
    auto queries = std::move(sizeQueries);
    sizeQueries.clear();
    for (auto& q : queries)
      queue->post([done = std::move(q.done), error]() {
        if (done) done(std::nullopt, error);
      });
    // Only transfers still waiting for the list fail. Their .part files are kept, as nothing was
    // found wrong with them.
    for (const std::string& pack : waitingForManifest()) fail(pack, error, /*dropPart=*/false);
  }

  // Returns names instead of pointers or iterators, because begin() and fail() may erase entries
  // while the caller goes through the result.
  std::vector<std::string> waitingForManifest() const {
    std::vector<std::string> out;
    for (const auto& [name, t] : transfers)
      if (t->phase == Transfer::Phase::WaitManifest) out.push_back(name);
    return out;
  }

  void answerSize(const std::string& pack, std::function<void(std::optional<std::int64_t>, std::string)> done) {
    std::optional<std::int64_t> size;
    std::string error;
    if (const PackManifestEntry* e = entryFor(pack))
      size = e->size;
    else
      error = pack + " is not in the pack list";
    // Posted even when the list is already known, so the caller gets the answer from poll() in
    // either case.
    queue->post([done = std::move(done), size, error]() {
      if (done) done(size, error);
    });
  }

  // ---- a transfer ----
  Transfer* find(const std::string& pack) {
    auto it = transfers.find(pack);
    return it == transfers.end() ? nullptr : it->second.get();
  }

  // The list is known: check the pack against it and continue from a kept .part or from 0.
  void begin(const std::string& pack) {
    Transfer* t = find(pack);
    if (!t) return;
    // Without this check the marker of a finished pack would be deleted below and the pack fetched
    // again.
    if (present(pack)) {
      finishAll(pack, PackStatus::Available, {});
      return;
    }
    const PackManifestEntry* e = entryFor(pack);
    if (!e) return fail(pack, pack + " is not in the pack list", false);
    if (e->size > settings.maxPackBytes)
      return fail(pack,
                  pack + " is " + std::to_string(e->size) + " bytes, more than the " +
                      std::to_string(settings.maxPackBytes) + " a pack may have",
                  false);
    t->entry = *e;
    t->url = settings.baseUrl + e->file;

    std::error_code ec;
    // The outcome is judged by is_directory() below, so a folder that already exists is fine.
    fs::create_directories(packsDir(), ec);
    if (!fs::is_directory(packsDir(), ec))
      return fail(pack, "cannot create the folder " + packsDir() + (ec ? ": " + ec.message() : std::string()),
                  false);
    // A half-finished earlier attempt (the marker without its archive, or the other way round).
    if (std::string why = unlinkFile(markerPath(pack)); !why.empty()) return fail(pack, why, false);

    struct stat st{};
    if (::stat(t->part.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
      // Bytes beyond the listed size cannot belong to this pack, so nothing in the file is kept.
      if (std::int64_t(st.st_size) > e->size) {
        log::warningIn(kChannel, t->part, " holds ", std::int64_t(st.st_size), " bytes, more than the ", e->size,
                       " of ", pack, "; starting over");
        if (std::string why = unlinkFile(t->part); !why.empty()) return fail(pack, why, false);
      } else {
        t->readFd = ::open(t->part.c_str(), O_RDONLY | O_CLOEXEC);
        if (t->readFd < 0) return fail(pack, "cannot read " + t->part + ": " + errnoText(errno), true);
        // `kept` is the goal and `received` counts up to it while hashKept() reads the file over
        // the next polls.
        t->kept = std::int64_t(st.st_size);
        t->received = 0;
        t->phase = Transfer::Phase::HashKept;
        return;
      }
    }
    t->kept = 0;
    t->received = 0;
    startDownload(pack);
  }

  // Hashes the next piece of a kept .part; when all of it is hashed, verifies it (it may be complete)
  // or continues the download after it.
  void hashKept(const std::string& pack) {
    Transfer* t = find(pack);
    if (!t || t->phase != Transfer::Phase::HashKept) return;
    // At most 4 MiB per call, so a big file does not hold up the frame. A .part of 10 MiB takes
    // three polls: 4, 4 and 2 MiB.
    std::vector<char> buf(std::min<std::int64_t>(kHashChunkBytes, std::max<std::int64_t>(t->kept - t->received, 1)));
    while (t->received < t->kept) {
      const size_t want = size_t(std::min<std::int64_t>(std::int64_t(buf.size()), t->kept - t->received));
      const ssize_t n = ::read(t->readFd, buf.data(), want);
      if (n < 0) {
        if (errno == EINTR) continue;
        return fail(pack, "cannot read " + t->part + ": " + errnoText(errno), true);
      }
      if (n == 0) {  // shorter than it was: continue after what is there
        // Lowering the goal keeps `kept`, `received` and the hash in step; with 0 bytes left,
        // startDownload() begins a new file.
        t->kept = t->received;
        break;
      }
      t->hash.update(buf.data(), size_t(n));
      t->received += n;
      // A short read goes round again; only a full buffer ends this poll's share.
      if (size_t(n) == want && want == buf.size()) break;  // one chunk per poll
    }
    updateWatchers(*t);
    if (t->received < t->kept) return;
    ::close(t->readFd);
    t->readFd = -1;
    // All bytes were here already, for instance when an earlier run stopped before the rename.
    // promote() syncs and closes through `fd`, so the file is opened for writing although nothing
    // is written.
    if (t->kept == t->entry.size) {
      log::infoIn(kChannel, t->part, " is complete; checking it");
      t->fd = ::open(t->part.c_str(), O_WRONLY | O_CLOEXEC);
      if (t->fd < 0) return fail(pack, "cannot open " + t->part + ": " + errnoText(errno), true);
      return promote(pack);
    }
    startDownload(pack);
  }

  void startDownload(const std::string& pack) {
    Transfer* t = find(pack);
    if (!t) return;
    // The file is emptied only when starting from 0; a resume must not lose its kept bytes.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (t->kept == 0 ? O_TRUNC : 0);
    t->fd = ::open(t->part.c_str(), flags, 0644);
    if (t->fd < 0) return fail(pack, "cannot write " + t->part + ": " + errnoText(errno), false);
    // A newly opened file is written from its start, so without this the new data would overwrite
    // the kept bytes.
    if (t->kept > 0 && ::lseek(t->fd, off_t(t->kept), SEEK_SET) < 0)
      return fail(pack, "cannot write " + t->part + ": " + errnoText(errno), true);
    t->easy = curl_easy_init();
    if (!t->easy) return fail(pack, "cannot create a transfer handle", false);
    setCommonOptions(t->easy, t->url, settings.connectTimeoutMs, t->errbuf);
    curl_easy_setopt(t->easy, CURLOPT_WRITEFUNCTION, &Impl::onPackData);
    curl_easy_setopt(t->easy, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(t->easy, CURLOPT_HEADERFUNCTION, &Impl::onPackHeader);
    curl_easy_setopt(t->easy, CURLOPT_HEADERDATA, t);
    curl_easy_setopt(t->easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(settings.maxPackBytes));
    // With 500 bytes kept this asks for "500-", everything from byte 500 to the end.
    const std::string range = std::to_string(t->kept) + "-";
    if (t->kept > 0) curl_easy_setopt(t->easy, CURLOPT_RANGE, range.c_str());  // copied by curl
    t->phase = Transfer::Phase::Download;
    t->lastActivity = Clock::now();
    // Only the missing bytes count towards the time, so each resumed try gets a limit of its own.
    t->allowedMs = timeoutMsFor(t->entry.size - t->kept);
    t->deadline = t->lastActivity + std::chrono::milliseconds(t->allowedMs);
    if (curl_multi_add_handle(multi, t->easy) != CURLM_OK) return fail(pack, "cannot start the transfer", false);
    if (t->kept > 0)
      log::infoIn(kChannel, "Resuming ", pack, " at byte ", t->kept, " of ", t->entry.size, " from ", t->url);
    else
      log::infoIn(kChannel, "Downloading ", pack, " (", t->entry.size, " bytes) from ", t->url);
    updateWatchers(*t);
  }

  static size_t onPackHeader(char* p, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * n;
    t->lastActivity = Clock::now();
    const std::string_view line(p, bytes);
    // A status line starts a new answer, so a range from an earlier interim one must not be taken
    // for it. The 14 below is the length of "content-range:".
    if (startsWithNoCase(line, "HTTP/"))
      t->contentRange.clear();
    else if (startsWithNoCase(line, "content-range:"))
      t->contentRange = trimmed(line.substr(14));
    return bytes;
  }

  // The answer's status is known (the first body byte, or the end of an empty body): check it and
  // set the .part up for it. False, with `failure` set, when the body must not be taken.
  static bool checkAnswer(Transfer& t) {
    // Set whatever the outcome, so an answer is checked once.
    t.bodyStarted = true;
    long code = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    if (code == 206) {
      const std::int64_t start = contentRangeStart(t.contentRange);
      // Appending data from another position would spoil the file. With 500 bytes kept only a
      // start of 500 passes; a missing or unreadable range is -1 and fails as well.
      if (start != t.kept) {
        t.failure = "the server continued " + t.pack + " at " +
                    (start < 0 ? "an unknown byte (Content-Range '" + t.contentRange + "')"
                               : "byte " + std::to_string(start)) +
                    ", not at byte " + std::to_string(t.kept);
        t.dropPart = true;
        return false;
      }
      return true;
    }
    if (code == 200) {
      if (t.kept > 0) {
        log::infoIn(kChannel, "The server sent all of ", t.pack, " instead of continuing at byte ", t.kept,
                    "; starting over");
        // ftruncate() does not move the write position, so both calls are needed; otherwise the
        // new data would land behind a gap.
        if (::ftruncate(t.fd, 0) != 0 || ::lseek(t.fd, 0, SEEK_SET) < 0) {
          t.failure = "cannot write " + t.part + ": " + errnoText(errno);
          t.dropPart = true;
          return false;
        }
        // The kept bytes were hashed already and have to be forgotten along with the file's
        // content.
        t.hash.reset();
        t.kept = 0;
        t.received = 0;
      }
      return true;
    }
    t.failure = "the server answered HTTP " + std::to_string(code) + " for " + t.url;
    // For other statuses the kept bytes stay, so a passing server error does not cost the progress
    // made.
    t.dropPart = code == 416;  // the kept bytes do not fit the server's file
    return false;
  }

  static size_t onPackData(char* p, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * n;
    t->lastActivity = Clock::now();
    if (!t->bodyStarted && !checkAnswer(*t)) return 0;
    // Refused before writing, so the .part does not grow past the listed size even when the server
    // announced no length.
    if (t->received + std::int64_t(bytes) > t->entry.size) {
      t->failure = "the server sent more than the " + std::to_string(t->entry.size) + " bytes of " + t->pack;
      t->dropPart = true;
      return 0;
    }
    int err = 0;
    // Part of this piece may have reached the disk without being hashed, so file and hash no
    // longer agree and the file is dropped.
    if (!writeAll(t->fd, p, bytes, err)) {
      t->failure = "cannot write " + t->part + ": " + errnoText(err);
      t->dropPart = true;
      return 0;
    }
    // Hash and count move only after the write succeeded, which keeps both in step with the file.
    t->hash.update(p, bytes);
    t->received += std::int64_t(bytes);
    return bytes;
  }

  void transferDone(const std::string& pack, CURLcode result) {
    Transfer* t = find(pack);
    if (!t) return;
    // Comes before `result`, since a callback that stopped the transfer leaves curl with just a
    // write error.
    if (!t->failure.empty()) return fail(pack, t->failure, t->dropPart);
    // A broken connection keeps the .part for the next try; only an answer over the size limit
    // drops it.
    if (result != CURLE_OK)
      return fail(pack, "the download of " + pack + " failed: " + curlFailure(result, t->errbuf),
                  result == CURLE_FILESIZE_EXCEEDED);
    // An answer without a body never calls onPackData(), so its status is looked at here;
    // otherwise a 404 with an empty body would pass as a success.
    if (!t->bodyStarted && !checkAnswer(*t)) return fail(pack, t->failure, t->dropPart);
    // curl is finished with the transfer before promote() closes the file it was writing to.
    curl_multi_remove_handle(multi, t->easy);
    curl_easy_cleanup(t->easy);
    t->easy = nullptr;
    promote(pack);
  }

  // All bytes are in the .part: check size and hash, sync, rename, mark.
  void promote(const std::string& pack) {
    Transfer* t = find(pack);
    if (!t) return;
    for (auto& w : t->watchers) w->setStatus(PackStatus::Loading);
    // Compared before the hash, so a short file is reported by its length, which says more than a
    // checksum mismatch.
    if (t->received != t->entry.size)
      return fail(pack,
                  pack + " has " + std::to_string(t->received) + " bytes, the pack list says " +
                      std::to_string(t->entry.size),
                  true);
    const std::string digest = t->hash.finishHex();
    if (digest != t->entry.sha256)
      return fail(pack, pack + " does not match its checksum (got " + digest + ", expected " + t->entry.sha256 + ")",
                  true);
    // The data must be on disk before the file gets its final name; after a power loss the name
    // could otherwise stand for incomplete content.
    if (::fsync(t->fd) != 0) return fail(pack, "cannot sync " + t->part + ": " + errnoText(errno), true);
    // Taken out of the transfer first, so releaseTransfer() does not close the same descriptor
    // again if close() reports an error.
    const int fd = std::exchange(t->fd, -1);
    if (::close(fd) != 0) return fail(pack, "cannot write " + t->part + ": " + errnoText(errno), true);
    const std::string zip = zipPath(pack);
    if (::rename(t->part.c_str(), zip.c_str()) != 0)
      return fail(pack, "cannot rename " + t->part + " to " + zip + ": " + errnoText(errno), true);
    // The last step, because present() takes the marker as proof that the archive was checked. If
    // it cannot be written the archive goes too; the .part was already renamed, so there is none
    // to drop.
    if (!DataFolder::writeFileAtomic(markerPath(pack), digest + "\n")) {
      unlinkFile(zip);
      return fail(pack, "cannot write the marker " + markerPath(pack), false);
    }
    log::infoIn(kChannel, pack, " is ready (", t->entry.size, " bytes, sha256 ", digest, ")");
    finishAll(pack, PackStatus::Available, {});
  }

  // Closes what the transfer holds; the .part stays unless `dropPart` (or it is still empty).
  void releaseTransfer(Transfer& t, bool dropPart) {
    // A new download that got no data, such as one answered with 404, would leave an empty .part
    // behind. The test needs an open `fd`, so a call after the files were closed does not delete
    // anything by it.
    if (t.fd >= 0 && t.kept == 0 && t.received == 0) dropPart = true;
    // The handle goes before the descriptors, as its callbacks write to `fd`. Released fields are
    // reset, so a second call finds nothing to close.
    if (t.easy) {
      if (multi) curl_multi_remove_handle(multi, t.easy);
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
    if (t.fd >= 0) ::close(t.fd);
    if (t.readFd >= 0) ::close(t.readFd);
    t.fd = t.readFd = -1;
    if (dropPart) {
      if (std::string why = unlinkFile(t.part); !why.empty()) log::warningIn(kChannel, why);
    }
  }

  // The common way out for errors: logs, releases, then ends the watching requests. The transfer
  // is gone afterwards, so callers return at once and must not use their pointer to it.
  void fail(const std::string& pack, const std::string& error, bool dropPart) {
    Transfer* t = find(pack);
    if (!t) return;
    log::warningIn(kChannel, "Download of ", pack, " failed: ", error,
                   dropPart ? "; the partial file is deleted" : "");
    releaseTransfer(*t, dropPart);
    finishAll(pack, PackStatus::Failed, error);
  }

  // Ends every request of the pack's transfer and forgets the transfer (its handles must be released).
  void finishAll(const std::string& pack, PackStatus s, const std::string& error) {
    auto it = transfers.find(pack);
    if (it == transfers.end()) return;
    // Held until the end of the function because `error` may refer to the transfer's own `failure`
    // text. `pack` may refer to the erased key, so it is not used after this.
    std::unique_ptr<Transfer> t = std::move(it->second);
    transfers.erase(it);
    // Does nothing after fail(), but closes what is still open when remove() comes straight here.
    releaseTransfer(*t, false);
    for (auto& w : t->watchers) w->finish(s, error);
  }

  void updateWatchers(Transfer& t) {
    // Waiting for the list, hashing and connecting all show as Pending; Retrieving begins with the
    // first accepted data.
    const bool flowing = t.phase == Transfer::Phase::Download && t.bodyStarted;
    float p = 0.0f;
    // Kept bytes count as progress: a resume with 50 of 200 bytes hashed shows 0.25. The test
    // above avoids a division by zero.
    if (t.entry.size > 0) p = float(double(t.received) / double(t.entry.size));
    for (auto& w : t.watchers) {
      w->setStatus(flowing ? PackStatus::Retrieving : PackStatus::Pending);
      w->setProgress(p);
    }
  }

  // ---- the frame ----
  void poll() {
    for (auto& req : starting) {
      // Cancelled or removed since retrieve(), so its result already stands.
      if (req->isDone()) continue;
      if (present(req->packName()))
        req->finish(PackStatus::Available);
      else
        attach(req);  // removed in between: fetch it again
    }
    starting.clear();

    // Names are gathered first because hashKept() can end a transfer and erase it from the map.
    std::vector<std::string> hashing;
    for (const auto& [name, t] : transfers)
      if (t->phase == Transfer::Phase::HashKept) hashing.push_back(name);
    for (const auto& name : hashing) hashKept(name);

    if (multi) {
      int running = 0;
      curl_multi_perform(multi, &running);
      // Copied out before any is handled: curl's messages become invalid once handles are removed,
      // and handling them does just that.
      std::vector<std::pair<CURL*, CURLcode>> finished;
      int left = 0;
      while (CURLMsg* m = curl_multi_info_read(multi, &left))
        if (m->msg == CURLMSG_DONE) finished.emplace_back(m->easy_handle, m->data.result);
      for (auto [easy, result] : finished) {
        if (fetch && fetch->easy == easy) {
          manifestDone(result);
          continue;
        }
        for (const auto& [name, t] : transfers)
          if (t->easy == easy) {
            // A copy, because `name` is the key of the entry that transferDone() may erase. The
            // break below leaves the map loop for the same reason.
            const std::string pack = name;
            transferDone(pack, result);
            break;
          }
      }
    }

    // Read after curl has run, so data that came in this poll counts as activity.
    const auto now = Clock::now();
    const auto stall = std::chrono::milliseconds(settings.stallTimeoutMs);
    // Two limits apply: silence for too long, and a deadline that a server sending a trickle of
    // data would still run into.
    if (fetch && now - fetch->lastActivity > stall)
      manifestFailed("no data from the server for " + std::to_string(settings.stallTimeoutMs) + " ms");
    else if (fetch && now > fetch->deadline)
      manifestFailed("the list did not arrive within " + std::to_string(fetch->allowedMs) + " ms (" +
                     std::to_string(fetch->body.size()) + " bytes came)");
    std::vector<std::pair<std::string, std::string>> stopped;  // pack, why
    for (const auto& [name, t] : transfers) {
      // The other phases are not waiting for pack data and have no deadline set.
      if (t->phase != Transfer::Phase::Download) continue;
      if (now - t->lastActivity > stall)
        stopped.emplace_back(name, "no data from the server for " + std::to_string(settings.stallTimeoutMs) + " ms");
      else if (now > t->deadline)
        stopped.emplace_back(name, "the download of " + name + " did not finish within " +
                                       std::to_string(t->allowedMs) + " ms (" + std::to_string(t->received) +
                                       " of " + std::to_string(t->entry.size) +
                                       " bytes are here; the rest continues at the next try)");
    }
    // Done after the loop since fail() erases entries. The .part stays, so the next try continues
    // from it.
    for (const auto& [name, why] : stopped) fail(name, why, false);

    for (auto& [name, t] : transfers) updateWatchers(*t);
    // Comes last: a callback may start, cancel or remove packs, which changes the containers the
    // steps above go through.
    queue->runDue();
  }
};

HttpPackService::HttpPackService(Settings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {}
HttpPackService::~HttpPackService() = default;

const HttpPackService::Settings& HttpPackService::settings() const { return impl_->settings; }
std::string HttpPackService::packsDir() const { return impl_->packsDir(); }
std::string HttpPackService::zipPath(std::string_view pack) const { return impl_->zipPath(pack); }
std::string HttpPackService::partPath(std::string_view pack) const { return impl_->partPath(pack); }
std::string HttpPackService::markerPath(std::string_view pack) const { return impl_->markerPath(pack); }

bool HttpPackService::isDownloaded(std::string_view pack) {
  if (!isPackName(pack)) {
    log::warningIn(kChannel, "isDownloaded: '", pack, "' is not a pack name");
    return false;
  }
  return impl_->present(pack);
}

std::optional<std::vector<std::string>> HttpPackService::scenesOf(std::string_view pack) {
  // Also turns away names that are not pack names, so they do not reach the archive reader.
  if (!isDownloaded(pack)) return std::nullopt;
  return zipBundleScenes(impl_->zipPath(pack), std::string(pack));
}

std::shared_ptr<PackRequest> HttpPackService::retrieve(std::string_view pack) {
  auto req = impl_->newRequest(pack);
  if (!isPackName(pack)) {
    const std::string error = "'" + std::string(pack) + "' is not a pack name";
    log::warningIn(kChannel, "retrieve: ", error);
    req->finish(PackStatus::Failed, error);
    return req;
  }
  // Even a pack that is already here ends at the next poll(), which gives the caller a request
  // that is still open.
  if (impl_->present(pack))
    impl_->starting.push_back(req);
  else
    impl_->attach(req);
  return req;
}

void HttpPackService::getDownloadSize(std::string_view pack,
                                      std::function<void(std::optional<std::int64_t>, std::string)> done) {
  std::string error;
  if (!isPackName(pack)) {
    error = "'" + std::string(pack) + "' is not a pack name";
    log::warningIn(kChannel, "getDownloadSize: ", error);
  } else if (!impl_->urlProblem.empty()) {
    error = impl_->urlProblem;
  }
  // Errors known at once are posted too, so `done` does not run inside this call.
  if (!error.empty()) {
    impl_->queue->post([done = std::move(done), error]() {
      if (done) done(std::nullopt, error);
    });
    return;
  }
  if (impl_->manifest) {
    impl_->answerSize(std::string(pack), std::move(done));
    return;
  }
  // Queued before the fetch starts, because ensureManifest() can fail on the spot and then answers
  // the waiting queries.
  impl_->sizeQueries.push_back({std::string(pack), std::move(done)});
  impl_->ensureManifest();
}

void HttpPackService::remove(std::string_view pack, std::function<void(std::string)> done) {
  std::string error;
  if (!isPackName(pack)) {
    error = "'" + std::string(pack) + "' is not a pack name";
    log::warningIn(kChannel, "remove: ", error);
  } else {
    const std::string name(pack);
    // The transfer is ended first, so its handles are closed and nothing writes to the .part when
    // the files are deleted below.
    if (Impl::Transfer* t = impl_->find(name)) {
      for (auto& w : t->watchers) w->setCancelHandler(nullptr);
      impl_->finishAll(name, PackStatus::Failed, "removed");
    }
    // These requests have no transfer yet. They stay in the list, and poll() skips them because
    // they are done.
    for (auto& req : impl_->starting)
      if (req->packName() == name) req->finish(PackStatus::Failed, "removed");
    // The marker first: whatever else fails, the pack is no longer taken as present.
    for (const std::string& path : {impl_->markerPath(name), impl_->zipPath(name), impl_->partPath(name)}) {
      const std::string why = unlinkFile(path);
      // All three files are tried whatever happens; the first problem is the one reported.
      if (!why.empty() && error.empty()) error = why;
    }
    if (error.empty())
      log::infoIn(kChannel, "Removed ", name);
    else
      log::warningIn(kChannel, "Removing ", name, ": ", error);
  }
  impl_->queue->post([done = std::move(done), error]() {
    if (done) done(error);
  });
}

// Asks nothing: the answer is Accepted with no error, posted so that it arrives from poll() like
// the others.
void HttpPackService::showCellularConfirmation(std::function<void(CellularAnswer, std::string)> done) {
  impl_->queue->post([done = std::move(done)]() {
    if (done) done(CellularAnswer::Accepted, {});
  });
}

void HttpPackService::poll() { impl_->poll(); }

}  // namespace eng
