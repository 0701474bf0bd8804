#pragma once
// The one narrow interface between the engine and the machine. The SDL platform opens a
// window, draws and plays sound; the headless platform does none of that and serves tests,
// the autoplay tool and benchmarks with a stepped clock and scripted fingers.
#include <functional>
#include <string>

#include "engine/math/math.h"

namespace eng {

class AudioBackend;
class FingerSource;
class World;

// What the machine says about itself, for the telemetry records: never a host or user name.
struct DeviceInfo {
  std::string model;            // the device model ("PC" when the machine does not say)
  std::string operatingSystem;  // system name and release
  std::string processor;        // architecture and core count
  int memoryMB = 0;             // system memory, megabytes
  std::string graphicsDevice;   // the renderer's name
  int graphicsMemoryMB = 0;     // graphics memory, megabytes (0 when unknown)
};

class Platform {
 public:
  virtual ~Platform() = default;

  virtual const char* name() const = 0;

  // Handles the machine's events for this frame. Returns false once the player asked to quit.
  // Every platform ends its own pollEvents with this one, which also delivers a finished
  // start of the online services.
  virtual bool pollEvents();
  // Screen size in pixels (the interface reference canvas is 1224 x 684).
  virtual Vec2 screenSize() const = 0;
  // Where the fingers come from (mouse and touch, or a script).
  virtual FingerSource* fingerSource() = 0;
  // Draws the frame; the headless platform draws nothing.
  virtual void render(World&) {}
  // Sound playback; null when the platform has none (the game then plays silence).
  virtual AudioBackend* audio() { return nullptr; }

  // The system language as the machine reports it ("en_US", "zh_CN", ...).
  virtual std::string systemLanguage() const = 0;
  virtual bool isFullScreen() const { return false; }
  // Full screen is the desktop's full-screen window (the desktop's own resolution, no mode
  // change); leaving it gives the window back its windowed size.
  virtual void setFullScreen(bool) {}
  // The windowed size in window units (a "resolution" of the options). The full-screen state
  // is kept: in full screen the size takes effect when the window leaves it. A size below 1
  // or above 16384 is logged and ignored.
  virtual void setWindowSize(int /*width*/, int /*height*/) {}
  // The back key (Escape) went down this frame.
  virtual bool backKeyDown() const { return false; }
  virtual void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int targetFrameRate() const { return targetFrameRate_; }
  // Opens an address in the desktop's handler. Only "http", "https" and "market" addresses
  // are accepted; the headless platform records them instead.
  virtual bool openUrl(const std::string& url) = 0;
  // A short description of the device, without host or user names.
  virtual std::string deviceDescription() const = 0;
  // The device's parts, without host or user names. The default gives fixed values.
  virtual DeviceInfo deviceInfo() const;
  // Writes the frame drawn last as a PNG file. Platforms that draw nothing (headless) log
  // a line and return false.
  virtual bool screenshot(const std::string& pngPath);

  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // ---- online services ----
  // Starts the machine's online services for an environment ("production"). The start is
  // asynchronous: once the initialisation has finished, whatever it found, `onSuccess` runs on
  // the main thread at the start of a later frame (the next one here: desktop and headless
  // have nothing to wait for). When the start itself fails (no environment name, or the
  // platform refuses), `onError` runs at once with the reason and `onSuccess` never runs. A new
  // start replaces one still pending.
  virtual void startOnlineServices(const std::string& environment, std::function<void()> onSuccess,
                                   std::function<void(const std::string& message)> onError);
  // The environment of the last start that did not fail ("" before any).
  const std::string& onlineEnvironment() const { return onlineEnvironment_; }
  // A start is waiting for its next frame.
  bool onlineServicesPending() const { return static_cast<bool>(onlineDone_); }

  // ---- application pause ----
  // The application is paused: minimised or sent to the background (SDL), or set so by a
  // test (headless). While it is, the world runs no frames, only real time passes; the world
  // tells every component when the pause begins and ends (Component::onApplicationPause).
  bool applicationPaused() const { return paused_; }

 protected:
  void setApplicationPaused(bool on) { paused_ = on; }
  // When not empty, the next start of the online services fails with this reason.
  std::string onlineStartProblem_;

 private:
  bool quitRequested_ = false;
  bool paused_ = false;
  int targetFrameRate_ = 60;
  std::string onlineEnvironment_;
  std::function<void()> onlineDone_;
};

// True for addresses a platform may hand to the desktop: a known scheme and no control
// characters or spaces.
bool isOpenableUrl(const std::string& url);

}  // namespace eng
