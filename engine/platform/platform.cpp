#include "engine/platform/platform.h"

#include "engine/util/log.h"

namespace eng {

bool Platform::screenshot(const std::string& pngPath) {
  log::warningIn("platform", "the ", name(), " platform draws nothing; no screenshot written to ", pngPath);
  return false;
}

bool isOpenableUrl(const std::string& url) {
  static const char* kSchemes[] = {"http://", "https://", "market://"};
  bool known = false;
  for (const char* s : kSchemes)
    if (url.rfind(s, 0) == 0) known = true;
  if (!known || url.size() > 2048) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
  return true;
}

}  // namespace eng
