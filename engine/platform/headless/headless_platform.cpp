#include "engine/platform/headless/headless_platform.h"

#include "engine/util/log.h"

namespace eng {

bool HeadlessPlatform::pollEvents() {
  // A press made between frames is seen by exactly one frame.
  backKey_ = backKeyPending_;
  backKeyPending_ = false;
  return Platform::pollEvents();
}

bool HeadlessPlatform::openUrl(const std::string& url) {
  if (!isOpenableUrl(url)) {
    log::warningIn("platform", "refused to open address: ", url);
    return false;
  }
  opened_.push_back(url);
  return true;
}

}  // namespace eng
