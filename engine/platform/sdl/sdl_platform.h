#pragma once
// The real platform: an SDL2 window with an OpenGL 3.3 core context (functions through
// libepoxy), drawn by GlRenderer; mouse and touch fingers; Escape as the back key; closing
// the window quits. F11 switches full screen. A minimised window (or an application sent to
// the background) is the application pause. Sound goes through SdlAudioBackend (silent,
// with one log line, on a machine without a sound device).
//
// A drawn frame is shown at the start of the next pollEvents, so that a screenshot taken
// after World::step reads the frame just drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_fingers.h"
#include "engine/render/gl/render_quality.h"

struct SDL_Window;

namespace eng {

class GlRenderer;
class SdlAudioBackend;

struct SdlPlatformOptions {
  int width = 1224;
  int height = 684;
  bool fullScreen = false;  // the desktop's full-screen window
  bool vsync = true;
  // How the 3D view's edges are smoothed; Auto: as the renderer can afford (render_quality.h:
  // multisampling on a GPU, none on a software renderer). The window itself is never
  // multisampled: a multisampled 3D view has buffers of its own.
  AntiAliasing antiAliasing = AntiAliasing::Auto;
  // The share of the window's width and height the 3D view is drawn at, scaled up to the
  // window: 0 chooses by the renderer (the whole window on a GPU, fewer pixels on a software
  // renderer); otherwise 0.25 to 1.
  float renderScale = 0;
  // No vsync and no frame limit: frames as fast as they come (screenshots, benchmarks).
  bool unlimited = false;
  bool sound = true;  // false: the audio backend never opens a device (silent, same timing)
  std::string title = "Vellamar";
};

class SdlPlatform : public Platform {
 public:
  static constexpr const char* kNoDisplay =
      "no display found; run the headless mode instead: vellamar --headless --scene FILE";

  // Opens the window, or returns null with one line in `problem` (kNoDisplay when there is no
  // display to open it on).
  static std::unique_ptr<SdlPlatform> create(const SdlPlatformOptions& options, std::string& problem);
  ~SdlPlatform() override;

  const char* name() const override { return "sdl"; }
  bool pollEvents() override;
  // The drawable in pixels.
  Vec2 screenSize() const override { return drawable_; }
  // The window in window units (mouse coordinates).
  Vec2 windowSize() const { return windowSize_; }
  FingerSource* fingerSource() override { return &fingers_; }
  void render(World& world) override;
  AudioBackend* audio() override;

  std::string systemLanguage() const override;
  bool isFullScreen() const override;
  void setFullScreen(bool on) override;
  bool backKeyDown() const override { return backKey_; }
  bool openUrl(const std::string& url) override;
  std::string deviceDescription() const override;
  // Model from the firmware tables, system from uname (name, release, machine), memory and
  // cores from SDL, graphics from the GL context (memory only where the driver tells it).
  DeviceInfo deviceInfo() const override;
  // Writes the frame drawn last (before it is shown) as a PNG.
  bool screenshot(const std::string& pngPath) override;

  // Window size in window units. In full screen the window stays full screen and gets the
  // size when it leaves it. The window stays whole on its display: a size larger than the
  // display's usable area is shrunk evenly to fit, and a window that would reach past an
  // edge is centred on the display.
  void setWindowSize(int width, int height) override;
  // Seconds on the high-resolution clock (SDL's performance counter), for frame times.
  static double clockSeconds();
  // Shows the frame drawn last, if not shown yet, then waits out the frame limit.
  void present();
  GlRenderer& renderer() { return *renderer_; }
  SDL_Window* window() const { return window_; }

  // "zh_CN" from a language and a country code ("zh", "CN"); "en" alone without a country.
  static std::string localeName(std::string_view language, std::string_view country);
  // "de_DE" from a POSIX locale value ("de_DE.UTF-8", "sr_RS@latin"); empty for "C", "POSIX"
  // or nothing.
  static std::string localeFromPosix(std::string_view value);

 private:
  SdlPlatform() = default;
  void updateSizes();
  // Shrinks w x h evenly to fit the usable area of the window's display (frame included).
  void fitDisplay(int& w, int& h) const;
  // Centres the window on its display when part of it lies past an edge.
  void keepOnDisplay();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<SdlAudioBackend> audio_;
  SdlFingers fingers_;
  SdlPlatformOptions options_;
  Vec2 windowSize_{0.0f};
  Vec2 windowedSize_{0.0f};  // the size to give the window when it leaves full screen
  Vec2 drawable_{0.0f};
  bool backKey_ = false;
  bool framePending_ = false;
  bool vsyncOn_ = false;
  std::uint64_t lastPresent_ = 0;
  bool sdlStarted_ = false;
};

}  // namespace eng
