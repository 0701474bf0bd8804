#pragma once
// A full platform without a screen: fixed screen size, a settable system language, scripted
// fingers, a log of opened addresses, a back key and an application pause set by hand, and
// online services that start on the next frame (or fail when told to). The caller steps the
// world's clock.
#include <string>
#include <vector>

#include "engine/audio/null_audio_backend.h"
#include "engine/input/scripted_fingers.h"
#include "engine/platform/platform.h"

namespace eng {

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform() = default;

  const char* name() const override { return "headless"; }
  Vec2 screenSize() const override { return size_; }
  void setScreenSize(Vec2 s) { size_ = s; }
  FingerSource* fingerSource() override { return &fingers_; }
  ScriptedFingers& fingers() { return fingers_; }
  // Silent sound that keeps time (clip lengths, positions, playing until the end).
  AudioBackend* audio() override { return &audio_; }
  NullAudioBackend& nullAudio() { return audio_; }

  std::string systemLanguage() const override { return language_; }
  void setSystemLanguage(std::string l) { language_ = std::move(l); }
  bool isFullScreen() const override { return fullScreen_; }
  void setFullScreen(bool on) override { fullScreen_ = on; }
  // Records the size and makes it the screen size (full screen or not: there is no desktop).
  void setWindowSize(int width, int height) override;
  // The last usable size given to setWindowSize (0 x 0 before any).
  Vec2 windowSize() const { return windowSize_; }
  bool backKeyDown() const override { return backKey_; }
  // Presses the back key for the next frame only.
  void pressBackKey() { backKeyPending_ = true; }
  bool pollEvents() override;
  // Pauses or resumes the application, as minimising the window would. While paused,
  // World::step(dt) only lets real time pass (a single step(60) is a minute in the background).
  void setPaused(bool on) { setApplicationPaused(on); }
  // The next start of the online services fails with `message` (empty: it works again).
  void failOnlineServicesStart(std::string message) { onlineStartProblem_ = std::move(message); }

  bool openUrl(const std::string& url) override;
  const std::vector<std::string>& openedUrls() const { return opened_; }
  std::string deviceDescription() const override { return "headless"; }

 private:
  Vec2 size_{1224, 684};
  Vec2 windowSize_{0.0f};
  std::string language_ = "en_US";
  bool fullScreen_ = false;
  bool backKey_ = false;
  bool backKeyPending_ = false;
  ScriptedFingers fingers_;
  NullAudioBackend audio_;
  std::vector<std::string> opened_;
};

}  // namespace eng
