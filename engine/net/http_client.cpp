/*
 * Runs HTTP GET and POST requests through one curl multi handle on the calling thread. A request
 * that passes its checks becomes a Transfer in `running`, curl feeds its body to onBody() while
 * poll() runs, and finished() turns the outcome into a result in `ended`. Refused and cancelled
 * requests go into that same queue, so poll() is the one place where callbacks run: it first moves
 * the transfers on, then hands over what had ended by then. This state has no lock, so a client's
 * calls have to come from one thread.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <climits>
#include <deque>
#include <exception>
#include <map>
#include <string_view>

#include "engine/net/curl_global.h"
#include "engine/net/http_url.h"
#include "engine/util/log.h"

namespace eng {
namespace {

constexpr std::string_view kChannel = "net";
constexpr long kDefaultConnectTimeoutMs = 10000;
constexpr long kDefaultTotalTimeoutMs = 30000;

// A header name as HTTP allows it (a "token").
bool isHeaderName(std::string_view name) {
  // The loop below would accept an empty name, so it is refused first.
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    if (!ok) return false;
  }
  return true;
}

// A line break would end the header line early and begin another; a NUL would cut the text where
// it goes to curl as a C string. The explicit length 3 is what puts that NUL into the searched
// set.
bool isHeaderValue(std::string_view value) {
  return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Folds ASCII letters only, whatever the locale: 'E' (69) becomes 69 - 65 + 97 = 101, which is
// 'e'. Other bytes must match exactly.
bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// `text` for a log line: control characters shown as \xHH, so outside input cannot break the line.
std::string printable(std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Taken as unsigned, bytes from 0x80 up lie above the control range, so UTF-8 text passes
    // unchanged. A newline (10) gives 10 >> 4 = 0 and 10 & 15 = 10, written as \x0A.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

bool is2xx(long status) { return status >= 200 && status <= 299; }

// The short kind of error a failed transfer gets (time-outs, the body cap and statuses are
// told apart before this).
std::string failureKind(CURLcode rc, const char* errbuf) {
  // The handle's error buffer usually says more than the general text for the code, but it stays
  // empty when curl had nothing to add.
  const std::string why = errbuf && errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc));
  switch (rc) {
    case CURLE_OPERATION_TIMEDOUT: return "timeout";
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return "refused url";
    case CURLE_FILESIZE_EXCEEDED: return "too large";
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED: return "connect: " + why;
    default: return "transfer: " + why;
  }
}

HttpResult failure(int status, std::string error) {
  HttpResult r;
  r.status = status;
  r.error = std::move(error);
  return r;
}

}  // namespace

struct HttpClient::Impl {
  // Lives on the heap so that its address stays fixed: curl holds pointers to the Transfer, its
  // errbuf and its requestBody until release().
  struct Transfer {
    int id = 0;
    // Points at the string literal passed by post() or get(); nothing is copied or freed.
    const char* method = "";
    std::string url;
    std::string requestBody;  // sent from here by curl (not copied), so kept until the end
    Done done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // Stays at or below maxBody in length, which the subtraction in onBody() relies on.
    std::string body;
    std::size_t maxBody = 0;
    bool statusChecked = false;  // the first body byte arrived and the status was looked at
    bool notOk = false;          // a status other than 2xx: its body is not read
    bool tooLarge = false;
    char errbuf[CURL_ERROR_SIZE] = {};
  };

  // A request that ended; its callback runs from poll().
  struct Ended {
    int id = 0;
    Done done;
    HttpResult result;
  };

  // Null when curl could not create it; start() then ends each request with an error instead of
  // using it.
  CURLM* multi = nullptr;
  std::map<int, std::unique_ptr<Transfer>> running;
  // Oldest first. poll() takes from the front, endLater() adds at the back.
  std::deque<Ended> ended;
  int nextId = 1;
  bool polling = false;
  // Cleared when the client goes, so a poll() whose callback destroyed the client stops at once.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  Impl() {
    ensureCurlGlobalInit();
    multi = curl_multi_init();
    if (!multi) log::errorIn(kChannel, "Cannot create a transfer handle; every request will fail");
  }

  // Callbacks of requests still running or queued are dropped without being run. The easy handles
  // are taken out of the multi handle before it is cleaned up.
  ~Impl() {
    *alive = false;
    for (auto& [id, t] : running) release(*t);
    running.clear();
    ended.clear();
    if (multi) curl_multi_cleanup(multi);
  }

  // Ids count up from 1 and go back to 1 after INT_MAX, so they stay above 0 and the addition
  // cannot overflow.
  int takeId() {
    const int id = nextId;
    nextId = nextId == INT_MAX ? 1 : nextId + 1;
    return id;
  }

  void endLater(int id, Done done, HttpResult result) { ended.push_back(Ended{id, std::move(done), std::move(result)}); }

  // A 0 must not reach curl as it is: there it means no limit at all for the whole request, and
  // curl's own default for connecting.
  static long timeoutOr(long value, long fallback, const char* name, const char* method, const std::string& url) {
    if (value > 0) return value;
    log::warningIn(kChannel, method, " ", url, ": HttpOptions.", name, " ", value, " is not above 0; using ", fallback);
    return fallback;
  }

  int start(const char* method, const std::string& url, std::string requestBody, const HttpOptions& options,
            Done done) {
    const int id = takeId();
    // Past this check the address holds no control characters, so later log lines print it as it
    // is; only the refused one needs printable().
    if (const std::string why = httpUrlProblem(url); !why.empty()) {
      log::warningIn(kChannel, method, " refused: the address '", printable(url), "' ", why);
      endLater(id, std::move(done), failure(0, "refused url"));
      return id;
    }
    const bool isPost = std::string_view(method) == "POST";
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->method = method;
    t->url = url;
    t->requestBody = std::move(requestBody);
    t->done = std::move(done);
    t->maxBody = options.maxBodyBytes;
    // Without a multi handle no easy handle is made either, so one test covers both failures.
    t->easy = multi ? curl_easy_init() : nullptr;
    if (!t->easy) {
      log::errorIn(kChannel, method, " ", url, ": cannot create a transfer handle");
      endLater(id, std::move(t->done), failure(0, "transfer: cannot create a transfer handle"));
      return id;
    }
    CURL* easy = t->easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());  // copied by curl
    // Keeps curl from using signals for its time-outs, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 0L);
#if LIBCURL_VERSION_NUM >= 0x075500
    // The string option exists from 7.85.0 on (0x075500: 0x55 is 85); older headers only know the
    // bit mask.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 asks that the certificate's name matches the host, on top of the chain check
    // above.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     timeoutOr(options.connectTimeoutMs, kDefaultConnectTimeoutMs, "connectTimeoutMs", method, url));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     timeoutOr(options.totalTimeoutMs, kDefaultTotalTimeoutMs, "totalTimeoutMs", method, url));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errbuf);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());

    bool ownExpect = false;
    for (const auto& [name, value] : options.headers) {
      if (!isHeaderName(name) || !isHeaderValue(value)) {
        log::warningIn(kChannel, method, " ", url, ": the header '", printable(name), "' ",
                       isHeaderName(name) ? "has a line break in its value" : "is not a plain header name",
                       "; left out");
        continue;
      }
      ownExpect = ownExpect || equalsNoCase(name, "Expect");
      const std::string line = name + ": " + value;  // "Name:" with nothing after it drops the header
      // A failed append returns null and leaves the old list as it was. Assigning the null would
      // leak that list and lose the headers gathered so far.
      if (curl_slist* grown = curl_slist_append(t->headers, line.c_str())) t->headers = grown;
    }
    if (isPost) {
      // Without this curl may send "Expect: 100-continue" for a larger body and wait for an
      // interim answer that small servers never send.
      if (!ownExpect)
        if (curl_slist* grown = curl_slist_append(t->headers, "Expect:")) t->headers = grown;
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      // With the size given, a body may contain NUL bytes; otherwise curl would measure it as a C
      // string. POSTFIELDS stores only the pointer, so requestBody must not change from here on.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t->requestBody.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->requestBody.data());
    } else {
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    // curl does not copy the list, so release() frees it only after the handle is gone.
    if (t->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);

    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
      log::errorIn(kChannel, method, " ", url, ": cannot start the transfer");
      Done d = std::move(t->done);
      release(*t);
      endLater(id, std::move(d), failure(0, "transfer: cannot start the transfer"));
      return id;
    }
    running.emplace(id, std::move(t));
    return id;
  }

  static size_t onBody(char* p, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * n;
    // The status is settled once body data comes, so one look at the first piece is enough.
    // Returning 0 makes curl stop with a write error; the flag tells finished() the real reason.
    if (!t->statusChecked) {
      t->statusChecked = true;
      long status = 0;
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
      if (!is2xx(status)) {  // an error answer (or a redirect): its body is not wanted
        t->notOk = true;
        return 0;
      }
    }
    // Compares with the room left, so no sum can overflow. With maxBody 100 and 80 bytes held, a
    // piece of 20 fits and one of 21 ends the transfer.
    if (bytes > t->maxBody - t->body.size()) {
      t->tooLarge = true;
      return 0;
    }
    t->body.append(p, bytes);
    return bytes;
  }

  // Takes the handle out of the multi handle before cleaning it up, the order curl requires. The
  // pointers are cleared, so a second call does nothing.
  void release(Transfer& t) {
    if (t.easy) {
      if (multi) curl_multi_remove_handle(multi, t.easy);
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
    if (t.headers) curl_slist_free_all(t.headers);
    t.headers = nullptr;
  }

  // A transfer curl reports as done: its result, queued for the callbacks.
  void finished(CURL* easy, CURLcode rc) {
    // curl reports only the handle, so the request is looked up by it rather than by its id.
    auto it = running.begin();
    while (it != running.end() && it->second->easy != easy) ++it;
    if (it == running.end()) return;
    Transfer& t = *it->second;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    HttpResult r;
    r.status = int(status);
    // The flags come before `rc`, because a transfer stopped by onBody() reports only a write
    // error. A 404 without a body never reaches onBody(): it has CURLE_OK and becomes "http 404"
    // through the status test. A 200 that breaks off midway falls through to failureKind().
    if (t.tooLarge)
      r.error = "too large";
    else if (t.notOk || (rc == CURLE_OK && !is2xx(status)))
      r.error = "http " + std::to_string(status);
    else if (rc != CURLE_OK)
      r.error = failureKind(rc, t.errbuf);
    else {
      r.ok = true;
      r.body = std::move(t.body);
    }
    if (!r.ok) {
      if (t.tooLarge)
        log::infoIn(kChannel, t.method, " ", t.url, " failed: too large (more than ", t.maxBody, " bytes of body)");
      else
        log::infoIn(kChannel, t.method, " ", t.url, " failed: ", r.error);
    }
    // The id and callback are taken out first, since erase() destroys the Transfer that `t` refers
    // to.
    const int id = t.id;
    Done done = std::move(t.done);
    release(t);
    running.erase(it);
    endLater(id, std::move(done), std::move(r));
  }

  // Queues the callback instead of running it, so cancel() does not call back into its caller. An
  // id found in neither container changes nothing.
  void cancel(int id) {
    if (auto it = running.find(id); it != running.end()) {
      Done done = std::move(it->second->done);
      release(*it->second);
      running.erase(it);
      endLater(id, std::move(done), failure(0, "cancelled"));
      return;
    }
    // Ended but not yet handed over (a callback cancelling a request that ended in the same poll).
    for (Ended& e : ended)
      if (e.id == id) {
        e.result = failure(0, "cancelled");
        return;
      }
  }

  void poll() {
    if (polling) {
      log::warningIn(kChannel, "HttpClient::poll called from a request's callback; ignored");
      return;
    }
    polling = true;
    if (multi && !running.empty()) {
      int still = 0;
      if (const CURLMcode mc = curl_multi_perform(multi, &still); mc != CURLM_OK)
        log::errorIn(kChannel, "The transfers cannot go on: ", curl_multi_strerror(mc));
      int left = 0;
      while (CURLMsg* m = curl_multi_info_read(multi, &left))
        if (m->msg == CURLMSG_DONE) finished(m->easy_handle, m->data.result);
    }
    // Only what ended so far: requests started or cancelled by the callbacks end at the next poll.
    const std::shared_ptr<bool> stillHere = alive;
    // The count is fixed up front: if 3 requests have ended and a callback adds a refused one,
    // that fourth waits for the next poll(). This keeps callbacks that start new requests from
    // holding the loop forever.
    for (size_t n = ended.size(); n > 0 && !ended.empty(); --n) {
      // Moved into a local before the call, because the callback may add to the queue or destroy
      // it along with the client.
      Ended e = std::move(ended.front());
      ended.pop_front();
      // A request made without a callback ends silently; calling an empty std::function would
      // throw.
      if (!e.done) continue;
      // An exception leaving here would skip the reset of `polling`, and later poll() calls would
      // all be ignored.
      try {
        e.done(e.result);
      } catch (const std::exception& ex) {
        log::errorIn(kChannel, "A request's callback failed: ", ex.what());
      } catch (...) {
        log::errorIn(kChannel, "A request's callback failed");
      }
      // After that no member may be touched, not even `polling`; the flag is readable because
      // `stillHere` shares ownership of it.
      if (!*stillHere) return;  // the callback destroyed the client
    }
    polling = false;
  }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as the unique_ptr needs that to delete it.
HttpClient::~HttpClient() = default;

int HttpClient::post(const std::string& url, std::string body, const HttpOptions& options, Done done) {
  return impl_->start("POST", url, std::move(body), options, std::move(done));
}

int HttpClient::get(const std::string& url, const HttpOptions& options, Done done) {
  return impl_->start("GET", url, {}, options, std::move(done));
}

void HttpClient::cancel(int id) { impl_->cancel(id); }

void HttpClient::poll() { impl_->poll(); }

// An ended request leaves the queue before its callback runs, so inside that callback it no longer
// counts.
std::size_t HttpClient::pending() const { return impl_->running.size() + impl_->ended.size(); }

}  // namespace eng
