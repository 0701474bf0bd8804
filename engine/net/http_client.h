#pragma once
// Small HTTP requests (records posted to a server, pictures fetched) run on the calling
// thread: post() and get() start a transfer, poll() (once a frame) moves every transfer on
// without blocking and hands each finished one to its callback, on the thread calling poll().
//
//   eng::HttpClient http;
//   eng::HttpOptions json;
//   json.headers = {{"Content-Type", "application/json;charset=utf-8"}};
//   http.post(url, record, json, [](const eng::HttpResult& r) {
//     if (r.ok) apply(r.body); else eng::log::info("Error::::", r.error);
//   });
//   ... every frame: http.poll();
//
// Each request ends exactly once, from poll(), never from inside post(), get() or cancel():
//   ok      a 2xx answer whose body arrived whole (at most maxBodyBytes);
//   error   (body empty) "connect: <why>" (no connection: refused, unknown host, TLS or
//           certificate failure), "timeout" (connectTimeoutMs to connect, or totalTimeoutMs
//           for the whole request), "http <status>" (any answer but 2xx; redirects are not
//           followed, so a 3xx is one too), "too large" (more than maxBodyBytes of body),
//           "refused url" (not an absolute http:// or https:// address, see http_url.h),
//           "cancelled", "transfer: <why>" (the connection broke off mid-answer);
//   status  the answer's HTTP status, 0 when none arrived.
// https certificates are always verified. A POST carries an empty "Expect:" (no waiting
// for a "100 Continue"); no request asks for a compressed answer, sends cookies or follows
// a redirect. Bodies are never logged.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct HttpResult {
  bool ok = false;     // 2xx and the body arrived whole
  int status = 0;      // HTTP status, 0 when there was no answer
  std::string body;    // the whole body (empty on error)
  std::string error;   // "" when ok; else a short kind (see above)
};

struct HttpOptions {
  long connectTimeoutMs = 10000;  // not above 0: the default, with a warning
  long totalTimeoutMs = 30000;    // not above 0: the default, with a warning
  std::size_t maxBodyBytes = 1 << 20;
  // Extra request headers. A name that is not a plain token or a value with a line break is
  // left out, with a warning. An empty value removes a header the library would send itself.
  std::vector<std::pair<std::string, std::string>> headers;
};

class HttpClient {
 public:
  using Done = std::function<void(const HttpResult&)>;

  HttpClient();
  ~HttpClient();  // stops what still runs; no callback runs then
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a request and returns its id (above 0). `done` runs later from poll(), on the
  // calling thread, exactly once (it may start further requests or cancel others; those
  // end at a later poll). A refused address ends with "refused url" at the next poll.
  int post(const std::string& url, std::string body, const HttpOptions& options, Done done);
  int get(const std::string& url, const HttpOptions& options, Done done);
  // A request that has not ended yet ends with "cancelled" at the next poll; any other id
  // is ignored.
  void cancel(int id);
  // Moves every transfer on and runs the callbacks of the requests that ended. Never
  // blocks; a call from inside a callback is ignored.
  void poll();
  // Requests whose callback has not run yet.
  std::size_t pending() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
