#pragma once
// A small HTTP server on the loopback address for developing and testing the pack downloads
// and, later, the online services: it serves a folder of packs under /packs/, answers POST
// paths with scripted replies, can be told to fail in the ways a network fails, and records
// every request it receives.
//
//   devserver::DevServer server(packsDir);
//   ASSERT_TRUE(server.start());                      // any free port
//   server.failPack("pack1.zip", devserver::PackFailure::StopMidway, 1);
//   ... point the client at server.packsUrl() ...
//   EXPECT_EQ(server.requests().front().headers.at("Range"), "bytes=512-");
//
// Serving: GET and HEAD of /packs/FILE, FILE a plain name of packsDir ([A-Za-z0-9._-], not
// starting with "."); anything else is 404. With range support on (the default) a single
// "Range: bytes=K-", "bytes=K-L" or "bytes=-N" is answered 206 with Content-Range (416 with
// "Content-Range: bytes */SIZE" when K is at or past the end); with it off, 200 and the whole
// file. A failure set for a file shapes the part that would have been sent:
//   NotFound    404;
//   Truncated   a complete response holding only the first half;
//   WrongHash   the right length with its last byte changed;
//   StopMidway  the full Content-Length, the first half, then the connection is closed;
//   Stall       the full Content-Length, the first half, then nothing until releaseStall()
//               (the rest follows) or stop() (the connection is closed).
// Each GET or HEAD of the file that a failure answers uses up one of its `times`.
//
// Threads: the server runs on its own thread (and a pool of request threads); every method
// may be called from any thread. Only start() and stop() log, on the caller's thread.
// One request per connection (answers carry "Connection: close"), so stop() never waits for
// an idle kept-alive connection.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

enum class PackFailure {
  None,
  NotFound,
  Truncated /* a complete response with only half the body */,
  WrongHash /* the right size, one byte changed */,
  StopMidway /* full Content-Length, connection closed after half */,
  Stall /* headers and half the body, then nothing until stop() or releaseStall() */
};

struct RecordedRequest {
  std::string method, path, body;                // path as decoded, without the query
  std::map<std::string, std::string> headers;     // as the client named them; repeats joined by ", "
  int status = 0;                                 // the status answered
};

class DevServer {
 public:
  explicit DevServer(std::string packsDir);  // serves packsDir/packs.json and packsDir/packN.zip under /packs/
  ~DevServer();                              // stops
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  bool start(int port = 0);  // 0: any free port; runs on its own thread; false when it cannot bind
  void stop();               // prompt, also with stalled transfers; start() may follow
  int port() const;
  std::string baseUrl() const;   // "http://127.0.0.1:PORT"
  std::string packsUrl() const;  // baseUrl() + "/packs/"

  // From now on the next `times` requests of `file` (a plain name, "pack1.zip" or
  // "packs.json") fail as `f`; -1: until cleared. PackFailure::None clears the file's failure.
  void failPack(const std::string& file, PackFailure f, int times = -1);
  void clearFailures();
  void setRangeSupport(bool on);  // default on (206 for "Range: bytes=K-")
  // Lets the transfers stalled so far (and those already asked for) send the rest.
  void releaseStall();

  std::vector<RecordedRequest> requests() const;
  void clearRequests();

  // A scripted answer for a POST path; the body received is recorded. Unscripted POST paths
  // are answered 404. A `location` that is not empty is sent as the Location header (a
  // redirect, with a 3xx status).
  void answerPost(const std::string& path, int status, std::string body,
                  std::string contentType = "application/json", std::string location = "");

  // ---- the online client's configuration server ----
  // The login address: the login record is posted here, the chapter record to
  // telemetryUrl() + "LevelLog/" (the game's default level-log address).
  static constexpr const char* kTelemetryPath = "/telemetry/";
  static constexpr const char* kLevelLogPath = "/telemetry/LevelLog/";
  std::string telemetryUrl() const;  // baseUrl() + kTelemetryPath
  // Answers both posts with these bodies (status 200); the defaults are defaultLoginAnswer()
  // and defaultLevelAnswer().
  void answerTelemetry(std::string loginAnswer, std::string levelAnswer);
  // Answers the way the maker's server does: a user status, rewarded-video pacing, a
  // promotion list and the daily hints.
  static std::string defaultLoginAnswer();
  static std::string defaultLevelAnswer();

 private:
  struct Failure {
    PackFailure kind = PackFailure::None;
    int times = -1;
  };
  struct PostAnswer {
    int status = 200;
    std::string body, contentType, location;
  };

  void handleGet(const httplib::Request& req, httplib::Response& res);
  void handlePost(const httplib::Request& req, httplib::Response& res);
  void record(const httplib::Request& req, int status);
  void afterResponse(const httplib::Request& req, const httplib::Response& res);
  PackFailure takeFailure(const std::string& file);
  // Waits while a transfer that started at stall generation `generation` is stalled; true
  // when it was released, false when the server stops.
  bool waitWhileStalled(std::uint64_t generation);

  const std::string packsDir_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable stallCv_;
  std::uint64_t stallGeneration_ = 0;
  bool stopping_ = false;
  bool rangeSupport_ = true;
  std::map<std::string, Failure> failures_;
  std::map<std::string, PostAnswer> postAnswers_;
  std::vector<RecordedRequest> requests_;
};

}  // namespace devserver
