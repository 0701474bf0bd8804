#include "engine/net/curl_global.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/util/log.h"

namespace eng {

void ensureCurlGlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Never undone: curl_global_cleanup at exit could run while another static still owns a
    // handle, and the process ends anyway.
    if (const CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT); rc != CURLE_OK)
      log::errorIn("net", "Cannot set up the transfer library: ", curl_easy_strerror(rc));
  });
}

}  // namespace eng
