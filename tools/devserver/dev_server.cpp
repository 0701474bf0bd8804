/*
 * Runs an HTTP server on the loopback address that hands out the files of one folder, answers POST
 * paths from a table and spoils chosen downloads on demand. start() binds on the caller's thread
 * and then listens on its own, while the library's pool runs handleGet and handlePost. Handlers
 * and public methods meet in the failure table, the POST answers, the stall generation and the
 * request list, all guarded by mutex_. A download takes its failure first, then its byte range,
 * and a content provider sends the body after the handler has returned. stop() must wake stalled
 * providers before it joins.
 */
#include "tools/devserver/dev_server.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/util/log.h"

namespace devserver {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kChannel = "devserver";
constexpr std::string_view kPacksPrefix = "/packs/";
constexpr const char* kHost = "127.0.0.1";
constexpr size_t kChunkBytes = 64 * 1024;

// Set by a handler once it has recorded its request, so the logger (which runs after every
// response on the same thread, also for requests no handler saw) records each request once.
// Cleared as each connection (one request) begins, in case a response broke off unlogged.
thread_local bool tRecordedByHandler = false;

// The library's thread pool, with the per-connection bookkeeping reset before each connection.
class ConnectionQueue final : public httplib::TaskQueue {
 public:
  explicit ConnectionQueue(size_t threads) : pool_(threads) {}
  // The flag is cleared inside the queued job because it is thread-local: clearing it here would
  // touch the accepting thread's copy, not that of the pool thread which answers.
  void enqueue(std::function<void()> fn) override {
    pool_.enqueue([fn = std::move(fn)] {
      tRecordedByHandler = false;
      fn();
    });
  }
  void shutdown() override { pool_.shutdown(); }

 private:
  httplib::ThreadPool pool_;
};

// A file name the server hands out: [A-Za-z0-9._-], not starting with '.'.
bool isServedName(std::string_view name) {
  // The leading-dot test also turns away "." and "..", and '/' is not in the set below, so a name
  // cannot spell a way out of the packs folder or into a subfolder.
  if (name.empty() || name.size() > 255 || name.front() == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

const char* contentTypeFor(std::string_view name) {
  if (name.ends_with(".json")) return "application/json";
  if (name.ends_with(".zip")) return "application/zip";
  return "application/octet-stream";
}

// Headers the library adds to a request itself (the peer's and our address), not sent by the client.
bool isLibraryHeader(const std::string& key) {
  return key == "REMOTE_ADDR" || key == "REMOTE_PORT" || key == "LOCAL_ADDR" || key == "LOCAL_PORT";
}

void answerNotFound(httplib::Response& res) {
  res.status = 404;
  res.set_content("404 not found\n", "text/plain");
}

// The bytes [offset, offset + length) of a file.
struct Part {
  std::uint64_t offset = 0, length = 0;
};

}  // namespace

DevServer::DevServer(std::string packsDir) : packsDir_(std::move(packsDir)) {}

// A std::thread destroyed while still joinable ends the program, so the listening thread has to be
// joined first.
DevServer::~DevServer() { stop(); }

bool DevServer::start(int port) {
  if (server_) {
    eng::log::warningIn(kChannel, "The server is already running on ", baseUrl(), "; start ignored");
    return false;
  }
  if (port < 0 || port > 65535) {
    eng::log::errorIn(kChannel, "Port ", port, " is not a port number");
    return false;
  }
  // Held in a local until the port is bound, so a failed bind leaves server_ null and start() can
  // be tried again.
  auto server = std::make_unique<httplib::Server>();
  // One request per connection: stop() then never waits for an idle kept-alive connection.
  server->set_keep_alive_max_count(1);
  server->set_keep_alive_timeout(1);
  server->set_tcp_nodelay(true);
  // Only SO_REUSEADDR: the library's default also sets SO_REUSEPORT, which would let a second
  // server share a port that is taken instead of failing to bind.
  server->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  // The library owns the queue returned here and deletes it when listening ends.
  server->new_task_queue = [] { return new ConnectionQueue(CPPHTTPLIB_THREAD_POOL_COUNT); };
  server->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { handleGet(req, res); });
  server->Post(".*", [this](const httplib::Request& req, httplib::Response& res) { handlePost(req, res); });
  server->set_logger([this](const httplib::Request& req, const httplib::Response& res) { afterResponse(req, res); });

  // Both ways of binding come down to one result: the bound port, or -1 on failure. With port 0
  // the system picks the number, and that number is what port() reports.
  const int bound = port == 0 ? server->bind_to_any_port(kHost) : (server->bind_to_port(kHost, port) ? port : -1);
  if (bound <= 0) {
    eng::log::errorIn(kChannel, "Cannot listen on ", kHost, ":", port);
    return false;
  }
  // A missing folder is no reason to fail: handleGet looks the path up again on each request, so
  // files put there later are served.
  std::error_code ec;
  if (!fs::is_directory(packsDir_, ec))
    eng::log::warningIn(kChannel, "The packs folder ", packsDir_, " does not exist; /packs/ answers 404");
  {
    // Published before the thread starts, so the first request already finds the flag lowered and
    // the port known.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = false;
    port_ = bound;
  }
  server_ = std::move(server);
  // Shared because the thread writes it when listening ends, long after start() has returned.
  // Without it, the wait below would never finish if listening broke off before the server was
  // seen running.
  auto ended = std::make_shared<std::atomic<bool>>(false);
  // The thread holds a plain pointer to the server, so the thread must be joined before server_ is
  // reset, as stop() and the failure path below do.
  thread_ = std::thread([srv = server_.get(), ended] {
    srv->listen_after_bind();
    ended->store(true);
  });
  // stop() only reaches a server that has begun accepting.
  while (!server_->is_running() && !ended->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (ended->load() && !server_->is_running()) {
    thread_.join();
    server_.reset();
    eng::log::errorIn(kChannel, "The server on ", kHost, ":", bound, " ended at once");
    return false;
  }
  return true;
}

void DevServer::stop() {
  if (!server_) return;
  {
    // Set under the mutex, so a transfer that is just testing its wait condition cannot miss the
    // notification and sleep on.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  stallCv_.notify_all();  // stalled transfers end now, so the request threads can be joined
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
  // Lowered again only after the join, since a transfer that wakes late must still find it raised.
  // port_ is left alone, so baseUrl() keeps naming the last port.
  std::lock_guard<std::mutex> lock(mutex_);
  stopping_ = false;
}

int DevServer::port() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return port_;
}

std::string DevServer::baseUrl() const { return std::string("http://") + kHost + ":" + std::to_string(port()); }

std::string DevServer::packsUrl() const { return baseUrl() + std::string(kPacksPrefix); }

void DevServer::failPack(const std::string& file, PackFailure f, int times) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Zero times means no failure, the same as None. Any negative count is stored as -1, which
  // takeFailure() does not count down. A new call replaces the file's earlier failure and its
  // remaining count.
  if (f == PackFailure::None || times == 0) {
    failures_.erase(file);
    return;
  }
  failures_[file] = Failure{f, times < 0 ? -1 : times};
}

void DevServer::clearFailures() {
  std::lock_guard<std::mutex> lock(mutex_);
  failures_.clear();
}

void DevServer::setRangeSupport(bool on) {
  std::lock_guard<std::mutex> lock(mutex_);
  rangeSupport_ = on;
}

void DevServer::releaseStall() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A counter instead of a flag: transfers that began at generation 3 go on once it reads 4,
    // while a request arriving later notes 4 and can stall again.
    ++stallGeneration_;
  }
  stallCv_.notify_all();
}

std::vector<RecordedRequest> DevServer::requests() const {
  // The caller gets a copy it can walk while request threads go on adding. The order is that in
  // which record() took the lock.
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void DevServer::clearRequests() {
  std::lock_guard<std::mutex> lock(mutex_);
  requests_.clear();
}

std::string DevServer::telemetryUrl() const { return baseUrl() + kTelemetryPath; }

void DevServer::answerTelemetry(std::string loginAnswer, std::string levelAnswer) {
  answerPost(kTelemetryPath, 200, std::move(loginAnswer));
  answerPost(kLevelLogPath, 200, std::move(levelAnswer));
}

std::string DevServer::defaultLoginAnswer() {
  // The adjacent raw strings join into one JSON object without line breaks; its closing brace is
  // in the last piece.
  return R"({"UserStaus":1,"RateConfig":0,"RecoverHint":0,"LevelPassAd":"none","DateStamp":"2026-01-02 10:00:00",)"
         R"("RewardVideo":{"OnOff":1,"VideoTime":3,"IntervalSecond":120,"CloseSecond":2},)"
         R"("MoreGamesShow":{"AdList":[{"Appcode":"com.example.one","AppImg":"one","MaxShows":3},)"
         R"({"Appcode":"com.example.two","AppImg":"two"}],)"
         R"("BigAd":{"Appcode":"com.example.big","AppImg":"big","MoreGamesImg":"More","MaxShows":3}},)"
         R"("DailyHint":{"OnOff":1,"HintPerday":[{"Hint":2,"Weekday":1},{"Hint":5,"Weekday":9}]},)"
         R"("CasinoHint":{"CasinoTime":0,"IntervalSecond":0,"HintPer":[]}})";
}

std::string DevServer::defaultLevelAnswer() {
  return R"({"UserStaus":1,"RecoverHint":0,"LevelPassAd":"none",)"
         R"("RewardVideo":{"OnOff":1,"VideoTime":3,"IntervalSecond":120,"CloseSecond":2},)"
         R"("Action":{"UserCurrentHints":0}})";
}

void DevServer::answerPost(const std::string& path, int status, std::string body, std::string contentType,
                           std::string location) {
  // An answer stays until it is replaced, unlike a pack failure, which can be used up.
  std::lock_guard<std::mutex> lock(mutex_);
  postAnswers_[path] = PostAnswer{status, std::move(body), std::move(contentType), std::move(location)};
}

PackFailure DevServer::takeFailure(const std::string& file) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = failures_.find(file);
  if (it == failures_.end()) return PackFailure::None;
  const PackFailure kind = it->second.kind;
  // With times 2, the first request leaves 1 and the second reaches 0 and erases the entry. A
  // count of -1 fails the first test and stays. The kind was copied above because erasing
  // invalidates the iterator.
  if (it->second.times > 0 && --it->second.times == 0) failures_.erase(it);
  return kind;
}

bool DevServer::waitWhileStalled(std::uint64_t generation) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The wait gives up the mutex while it sleeps, so other requests go on. If releaseStall() ran
  // between the request's start and this call, the generations already differ and it returns at
  // once.
  stallCv_.wait(lock, [&] { return stopping_ || stallGeneration_ != generation; });
  return !stopping_;
}

void DevServer::record(const httplib::Request& req, int status) {
  RecordedRequest r;
  r.method = req.method;
  r.path = req.path;
  r.body = req.body;
  r.status = status;
  for (const auto& [key, value] : req.headers) {
    if (isLibraryHeader(key)) continue;
    // The request may hold a header name several times but the record's map only once, so values
    // "a" and "b" become "a, b".
    auto [it, fresh] = r.headers.emplace(key, value);
    if (!fresh) it->second += ", " + value;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  requests_.push_back(std::move(r));
}

void DevServer::afterResponse(const httplib::Request& req, const httplib::Response& res) {
  // A method without a route, such as PUT, reaches no handler and is recorded here with the status
  // the library gave it.
  if (!tRecordedByHandler) record(req, res.status);
  tRecordedByHandler = false;
}

void DevServer::handleGet(const httplib::Request& req, httplib::Response& res) {
  // The library would cut the body to the requested range on its own, also with range support
  // off; the ranges are answered here instead. The request object is the library's own
  // (not const), only handed to handlers as const.
  const httplib::Ranges ranges = req.ranges;
  const_cast<httplib::Request&>(req).ranges.clear();
  // Each way out of this handler calls this once res.status is final, as the status is copied into
  // the record.
  auto finish = [&] {
    record(req, res.status);
    tRecordedByHandler = true;
  };

  const std::string_view path = req.path;
  // A path outside the prefix gives an empty name, which isServedName() refuses before the disk is
  // asked.
  const std::string name(path.starts_with(kPacksPrefix) ? path.substr(kPacksPrefix.size()) : std::string_view{});
  std::error_code ec;
  const fs::path file = fs::path(packsDir_) / name;
  if (!isServedName(name) || !fs::is_regular_file(file, ec)) {
    answerNotFound(res);
    return finish();
  }
  const std::uint64_t size = fs::file_size(file, ec);
  if (ec) {
    answerNotFound(res);
    return finish();
  }
  // Taken after the file is known to exist, so a request for a missing file uses up nothing. It
  // comes before the range is judged, so a request answered 416 does use one up.
  const PackFailure failure = takeFailure(name);
  if (failure == PackFailure::NotFound) {
    answerNotFound(res);
    return finish();
  }
  bool rangeOn = true;
  std::uint64_t generation = 0;
  {
    // Range support and generation are noted together at the start of the request. A release that
    // comes before the transfer reaches its halfway point therefore still counts for it.
    std::lock_guard<std::mutex> lock(mutex_);
    rangeOn = rangeSupport_;
    generation = stallGeneration_;
  }
  res.set_header("Accept-Ranges", rangeOn ? "bytes" : "none");

  Part part{0, size};
  res.status = 200;
  if (rangeOn && ranges.size() == 1) {  // several ranges at once: the whole file (allowed, and simpler)
    // An open end arrives as last = -1 and a suffix as first = -1. For a file of 1000 bytes,
    // "bytes=512-" gives offset 512 and length 488, "bytes=900-5000" is clamped to 900-999, and
    // "bytes=-100" gives offset 900 and length 100.
    const auto [first, last] = ranges.front();
    std::optional<Part> wanted;
    if (first >= 0) {
      if (std::uint64_t(first) < size) {
        const std::uint64_t end = last < 0 ? size - 1 : std::min<std::uint64_t>(std::uint64_t(last), size - 1);
        wanted = Part{std::uint64_t(first), end - std::uint64_t(first) + 1};
      }
    } else if (last > 0 && size > 0) {  // "bytes=-N": the last N bytes
      const std::uint64_t n = std::min<std::uint64_t>(std::uint64_t(last), size);
      wanted = Part{size - n, n};
    }
    if (!wanted) {
      res.status = 416;
      res.set_header("Content-Range", "bytes */" + std::to_string(size));
      return finish();
    }
    part = *wanted;
    res.status = 206;
  }

  std::optional<std::uint64_t> cutAt;   // StopMidway, Stall: where the body stops
  std::optional<std::uint64_t> flipAt;  // WrongHash: the byte changed
  // Positions count from the start of the part, not of the file. For bytes 200-999 of 1000 the
  // part is 800 long: Truncated cuts it to 400, WrongHash marks position 799, and StopMidway and
  // Stall stop at 400.
  switch (failure) {
    case PackFailure::Truncated: part.length /= 2; break;
    case PackFailure::WrongHash:
      if (part.length > 0) flipAt = part.length - 1;
      break;
    case PackFailure::StopMidway:
    case PackFailure::Stall: cutAt = part.length / 2; break;
    default: break;
  }
  // Built after the failure has shaped the part, so a truncated answer names the shorter range it
  // really carries, 200-599 in the example above.
  if (res.status == 206 && part.length > 0)
    res.set_header("Content-Range", "bytes " + std::to_string(part.offset) + "-" +
                                        std::to_string(part.offset + part.length - 1) + "/" + std::to_string(size));

  const char* type = contentTypeFor(name);
  if (part.length == 0) {
    res.set_content("", type);
    return finish();
  }
  // The provider runs after this handler has returned, so the stream is shared with it instead of
  // living on this stack.
  auto in = std::make_shared<std::ifstream>(file, std::ios::binary);
  if (!*in) {
    answerNotFound(res);
    return finish();
  }
  const bool stall = failure == PackFailure::Stall;
  res.set_content_provider(
      size_t(part.length), type,
      [this, in, part, cutAt, flipAt, stall, generation](size_t offset, size_t length, httplib::DataSink& sink) {
        // The clamp below makes a chunk end exactly at cutAt, so this equality is met. After a
        // release the code falls through and sends the rest from here.
        if (cutAt && offset == *cutAt) {
          if (!stall || !waitWhileStalled(generation)) return false;  // the connection is closed
        }
        size_t n = std::min(length, kChunkBytes);
        // With cutAt at 100000 the chunks are 65536 and 34464 bytes, and the next call starts at
        // the cut.
        if (cutAt && offset < *cutAt) n = std::min<size_t>(n, size_t(*cutAt - offset));
        std::string bytes(n, '\0');
        in->seekg(std::streamoff(part.offset + offset));
        in->read(bytes.data(), std::streamsize(n));
        // A file that shrank since its size was taken ends the transfer here instead of sending
        // filler zeros.
        if (size_t(in->gcount()) != n) return false;
        if (flipAt && *flipAt >= offset && *flipAt < offset + n) bytes[size_t(*flipAt - offset)] ^= char(0xff);
        return sink.write(bytes.data(), n);
      });
  // Recorded before the body is sent, so a transfer that is stalled or cut short already shows in
  // requests().
  finish();
}

void DevServer::handlePost(const httplib::Request& req, httplib::Response& res) {
  std::optional<PostAnswer> answer;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The path must match exactly: "/telemetry" without its last slash does not find
    // "/telemetry/". The answer is copied so the response is built without holding the mutex.
    auto it = postAnswers_.find(req.path);
    if (it != postAnswers_.end()) answer = it->second;
  }
  if (answer) {
    res.status = answer->status;
    res.set_content(answer->body, answer->contentType);
    if (!answer->location.empty()) res.set_header("Location", answer->location);
  } else {
    answerNotFound(res);
  }
  record(req, res.status);
  tRecordedByHandler = true;
}

}  // namespace devserver
