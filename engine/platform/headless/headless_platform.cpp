/*
 * Holds the longer bodies of the headless platform: the back key's hand-over from one poll to the
 * next, the range check on window sizes and the record of opened addresses.
 */
#include "engine/platform/headless/headless_platform.h"

#include "engine/util/log.h"

namespace eng {

bool HeadlessPlatform::pollEvents() {
  // A press made between frames is seen by exactly one frame.
  backKey_ = backKeyPending_;
  backKeyPending_ = false;
  return Platform::pollEvents();
}

void HeadlessPlatform::setWindowSize(int w, int h) {
  // Both limits are inclusive: 16384 x 1 passes, while 0 x 600 changes neither size.
  if (w < 1 || h < 1 || w > 16384 || h > 16384) {
    log::warningIn("platform", "window size ", w, " x ", h, " is not usable; keeping ", int(size_.x), " x ",
                   int(size_.y));
    return;
  }
  windowSize_ = Vec2(float(w), float(h));
  size_ = windowSize_;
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
