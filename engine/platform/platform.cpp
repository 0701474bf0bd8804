/*
 * Gives platforms their shared defaults: a start of the online services stores its callback, and
 * the next pollEvents runs it before reporting whether to quit. The rest is fixed device data, a
 * screenshot that fails with a log line, and the address filter.
 */
#include "engine/platform/platform.h"

#include "engine/util/log.h"

namespace eng {

bool Platform::pollEvents() {
  if (onlineDone_) {
    // Taken out first: the handler may start the services again.
    std::function<void()> done = std::move(onlineDone_);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly; doing this
    // after done() would erase a start made by the handler.
    onlineDone_ = nullptr;
    done();
  }
  return !quitRequested_;
}

void Platform::startOnlineServices(const std::string& environment, std::function<void()> onSuccess,
                                   std::function<void(const std::string& message)> onError) {
  // A reason set beforehand wins over the missing name, and it stays set for later starts too.
  std::string problem = onlineStartProblem_;
  if (problem.empty() && environment.empty()) problem = "no environment name";
  if (!problem.empty()) {
    if (onError)
      onError(problem);
    else
      log::warningIn("platform", "the online services of the ", name(), " platform did not start: ", problem);
    return;
  }
  onlineEnvironment_ = environment;
  // Nothing to wait for here: the start has finished by the next frame.
  onlineDone_ = onSuccess ? std::move(onSuccess) : [] {};
}

DeviceInfo Platform::deviceInfo() const {
  DeviceInfo d;
  d.model = name();
  d.operatingSystem = name();
  d.processor = name();
  d.graphicsDevice = "none";
  return d;
}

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
