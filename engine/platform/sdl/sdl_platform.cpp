/*
 * Runs the game's window from opening to shutdown: it picks a display, opens the window with its
 * GL context, passes input on and shows the drawn frames. In a frame, pollEvents first shows the
 * pending picture and then reads the events; render draws the next one and marks it pending, and a
 * screenshot has to come between that and the next present. Window units and drawable pixels are
 * kept apart, and both are read again whenever the size may have changed.
 */
#include "engine/platform/sdl/sdl_platform.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <epoxy/gl.h>

#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/platform/sdl/sdl_audio_backend.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/util/log.h"

namespace eng {
namespace {

// A variable that is set but empty counts as unset.
bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// The GL attributes shape both the window and its context, so they are set before either is made.
// On failure nothing is left open: a window whose context cannot be made is destroyed again.
SDL_Window* openWindow(const SdlPlatformOptions& o, SDL_GLContext& context) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Depth for a 3D view drawn straight into the window; multisampling, where the renderer
  // affords it, has buffers of the view's own.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, o.width), std::max(1, o.height), flags);
  if (!w) return nullptr;
  context = SDL_GL_CreateContext(w);
  if (!context) {
    SDL_DestroyWindow(w);
    return nullptr;
  }
  return w;
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::create(const SdlPlatformOptions& options, std::string& problem) {
  // Answered before SDL starts, so a machine without a display gets the plain message.
  if (!envSet("SDL_VIDEODRIVER") && !envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) {
    problem = kNoDisplay;
    return nullptr;
  }
  // Only the display the environment names: otherwise SDL goes on to other drivers (a
  // window nobody sees, or a library that prints its own complaint).
  const bool chosen = envSet("SDL_VIDEODRIVER");
  // With both variables set, X11 is tried first and Wayland second. The check above has ruled out
  // that neither is set, so the last case can only be Wayland.
  if (!chosen) {
    const bool x11 = envSet("DISPLAY"), wayland = envSet("WAYLAND_DISPLAY");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 && wayland ? "x11,wayland" : x11 ? "x11" : "wayland");
  }
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Keeps SDL from making touch events out of the mouse, which could count one click as two
  // fingers.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // A busy X server may turn a connection away for a moment (EAGAIN): try a few times.
  bool started = false;
  for (int attempt = 0; attempt < 5 && !started; ++attempt) {
    // Waits 40, 80, 160 and 320 ms before the second to the fifth try, so a start that fails for
    // good costs about 0.6 s of waiting.
    if (attempt > 0) SDL_Delay(Uint32(20 << attempt));
    started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  }
  if (!started) {
    // SDL's error text is copied before SDL_Quit takes the library down.
    problem = std::string(kNoDisplay) + " (" + SDL_GetError() + ")";
    SDL_Quit();
    return nullptr;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // These drivers show no window. They are accepted only when SDL_VIDEODRIVER is set; otherwise
  // they count as having no display.
  if (!chosen && (driver == "offscreen" || driver == "dummy")) {
    SDL_Quit();
    problem = kNoDisplay;
    return nullptr;
  }
  std::unique_ptr<SdlPlatform> p(new SdlPlatform());
  // From here on a failed return destroys p, and this flag makes the destructor shut SDL down.
  p->sdlStarted_ = true;
  p->options_ = options;

  SDL_GLContext context = nullptr;
  SDL_Window* window = openWindow(options, context);
  if (!window) {
    problem = std::string("cannot open an OpenGL 3.3 core window: ") + SDL_GetError();
    return nullptr;
  }
  p->window_ = window;
  p->context_ = context;
  // Epoxy gives the version as major * 10 + minor: 33 is 3.3, and a driver offering 21 is reported
  // as 2.1. The query needs the context that openWindow has just made current.
  if (epoxy_gl_version() < 33) {
    problem = "OpenGL 3.3 is not available (the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
              std::to_string(epoxy_gl_version() % 10) + ")";
    return nullptr;
  }
  IMG_Init(IMG_INIT_PNG);

  p->vsyncOn_ = false;
  // Records whether the driver accepted vsync, not whether it was asked for. If it refuses,
  // present falls back to the frame limit.
  if (options.vsync && !options.unlimited) p->vsyncOn_ = SDL_GL_SetSwapInterval(1) == 0;
  else SDL_GL_SetSwapInterval(0);
  p->updateSizes();
  // Taken from the options, not from the window: a game that starts in full screen still has a
  // size to go back to.
  p->windowedSize_ = Vec2(float(std::max(1, options.width)), float(std::max(1, options.height)));

  p->renderer_ = std::make_unique<GlRenderer>();
  std::string why;
  if (!p->renderer_->init(why)) {
    problem = "the renderer cannot start: " + why;
    return nullptr;
  }
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  const auto* glName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const RenderQuality quality =
      chooseRenderQuality(glName ? glName : "", maxSamples, options.antiAliasing, options.renderScale);
  p->renderer_->setQuality(quality);
  log::infoIn("platform", "window ", int(p->drawable_.x), " x ", int(p->drawable_.y), ", ", glName ? glName : "unknown GL",
              ", ", quality.describe(p->drawable_), p->vsyncOn_ ? ", vsync" : "");
  // The backend is made even with sound off, just not opened, so audio() has an object to return
  // after a successful create.
  p->audio_ = std::make_unique<SdlAudioBackend>();
  if (options.sound) p->audio_->open();
  p->lastPresent_ = SDL_GetPerformanceCounter();
  return p;
}

// Takes things down in the reverse order of create. Each step copes with a part that was not made,
// because a create that fails halfway ends here too.
SdlPlatform::~SdlPlatform() {
  audio_.reset();
  renderer_.reset();  // GL objects go while the context is still current
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) {
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
}

// A high-density display may give a 1224 x 684 window a drawable of 2448 x 1368. The drawable is
// kept at 1 x 1 or more, so that code dividing by it never meets zero.
void SdlPlatform::updateSizes() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  windowSize_ = Vec2(float(w), float(h));
  SDL_GL_GetDrawableSize(window_, &w, &h);
  drawable_ = Vec2(float(std::max(1, w)), float(std::max(1, h)));
}

double SdlPlatform::clockSeconds() {
  return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

void SdlPlatform::present() {
  if (!framePending_) return;
  framePending_ = false;
  SDL_GL_SwapWindow(window_);
  const int fps = targetFrameRate();
  const std::uint64_t freq = SDL_GetPerformanceFrequency();
  // With vsync the swap itself paces the frames. The test for a positive rate also guards the
  // division below.
  if (!vsyncOn_ && !options_.unlimited && fps > 0) {
    const std::uint64_t frame = freq / std::uint64_t(fps);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const std::uint64_t due = lastPresent_ + frame;
    // Example: at 60 frames a second and 1,000,000,000 ticks a second a frame is 16,666,666 ticks.
    // If 10,000,000 have passed, the rest comes to 6 whole milliseconds; the fraction is dropped,
    // so the limit can be undershot by less than one.
    if (now < due) SDL_Delay(Uint32((due - now) * 1000 / freq));
  }
  // Read after the wait, so each frame is timed from the one before it. Time lost in a slow frame
  // is not made up by a burst of short ones.
  lastPresent_ = SDL_GetPerformanceCounter();
}

bool SdlPlatform::pollEvents() {
  present();
  // A paused application draws nothing, so nothing waits out the frame limit: wait for the
  // next event instead (at most a tenth of a second, so that real time goes on being read).
  if (applicationPaused()) SDL_WaitEventTimeout(nullptr, 100);
  // A back key press lasts for one poll: it is cleared here and set again only by a new key press
  // below.
  backKey_ = false;
  SDL_Event e;
  // The wait above was given nowhere to store an event, so it left the one that ended it in the
  // queue for this loop.
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: requestQuit(); break;
      // A phone or tablet sending the game to the background and back.
      case SDL_APP_WILLENTERBACKGROUND: setApplicationPaused(true); break;
      case SDL_APP_DIDENTERFOREGROUND: setApplicationPaused(false); break;
      case SDL_KEYDOWN:
        // Without this, holding F11 would flip the window in and out of full screen.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) backKey_ = true;
        if (e.key.keysym.sym == SDLK_F11) setFullScreen(!isFullScreen());
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) requestQuit();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) updateSizes();
        // A button or touch let go while another window has the focus may not be reported here,
        // and its finger would stay down.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) fingers_.liftAll();
        // Minimised is paused; restored (or maximised from the task bar) is resumed.
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) setApplicationPaused(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
          setApplicationPaused(false);
        break;
      default:
        // Events are taken in queue order, so a resize that came earlier has already updated the
        // sizes used here.
        fingers_.handle(e, windowSize_, drawable_);
        break;
    }
  }
  return Platform::pollEvents();
}

AudioBackend* SdlPlatform::audio() { return audio_.get(); }

void SdlPlatform::render(World& world) {
  // Reads the sizes again, so the frame fits the window as it is now, even if no event has told of
  // a change.
  updateSizes();
  renderer_->render(world, drawable_);
  framePending_ = true;
}

bool SdlPlatform::screenshot(const std::string& path) {
  // After a swap the contents of the back buffer are undefined, so only a frame not yet shown can
  // be read.
  if (!framePending_) {
    log::warningIn("platform", "no frame drawn since the last one was shown; no screenshot written to ", path);
    return false;
  }
  const int w = int(drawable_.x), h = int(drawable_.y);
  std::vector<std::uint8_t> rgba;
  if (!renderer_->readPixels(w, h, rgba)) {
    log::errorIn("platform", "cannot read the frame back; no screenshot written to ", path);
    return false;
  }
  // Every fourth byte from index 3 is alpha. What blending left there would make parts of the PNG
  // see-through, so it is set to opaque.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  // The surface borrows the pixels instead of copying them: rgba must outlive it and must not be
  // resized before it is freed.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    log::errorIn("platform", "cannot make a picture of the frame: ", SDL_GetError(), "; no screenshot written to ", path);
    return false;
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) log::errorIn("platform", "cannot write the screenshot ", path, ": ", IMG_GetError());
  return ok;
}

std::string SdlPlatform::localeName(std::string_view language, std::string_view country) {
  std::string out(language);
  if (!country.empty()) out.append("_").append(country);
  return out;
}

std::string SdlPlatform::localeFromPosix(std::string_view v) {
  // Cut before the comparison, so that "C.UTF-8" is also recognised as "C" and gives an empty
  // result.
  const std::size_t cut = v.find_first_of(".@");
  if (cut != std::string_view::npos) v = v.substr(0, cut);
  if (v.empty() || v == "C" || v == "POSIX") return {};
  return std::string(v);
}

// Tries SDL's first preferred locale, then LANG, then settles on "en_US". The list belongs to the
// caller, so the name is copied out before the list is freed.
std::string SdlPlatform::systemLanguage() const {
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string name;
    if (locales[0].language) name = localeName(locales[0].language, locales[0].country ? locales[0].country : "");
    SDL_free(locales);
    if (!name.empty()) return name;
  }
  if (const char* lang = std::getenv("LANG")) {
    std::string name = localeFromPosix(lang);
    if (!name.empty()) return name;
  }
  return "en_US";
}

bool SdlPlatform::isFullScreen() const {
  // The desktop flag is made of more than one bit and shares one with plain full screen, so the
  // whole pattern is compared, not just tested for non-zero.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlPlatform::setFullScreen(bool on) {
  // More than a shortcut: entering full screen twice would overwrite the saved windowed size with
  // the full-screen one.
  if (on == isFullScreen()) return;
  // The desktop's full-screen window: no display mode change. The windowed size (a drag of
  // the window's edge included) is kept for leaving it again.
  if (on) windowedSize_ = windowSize_;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    log::warningIn("platform", "cannot ", on ? "enter" : "leave", " full screen: ", SDL_GetError());
  else if (!on && windowedSize_.x >= 1 && windowedSize_.y >= 1) {
    // Resized first, because keepOnDisplay works from the window's current size.
    SDL_SetWindowSize(window_, int(windowedSize_.x), int(windowedSize_.y));
    keepOnDisplay();
  }
  updateSizes();
}

void SdlPlatform::setWindowSize(int w, int h) {
  if (w < 1 || h < 1 || w > 16384 || h > 16384) {
    log::warningIn("platform", "window size ", w, " x ", h, " is not usable; keeping ", int(windowSize_.x), " x ",
                   int(windowSize_.y));
    return;
  }
  // Fitted before it is stored, so a size that waits for the end of full screen has already been
  // shrunk.
  fitDisplay(w, h);
  windowedSize_ = Vec2(float(w), float(h));
  // In full screen the size waits for the window to leave it.
  if (!isFullScreen()) {
    SDL_SetWindowSize(window_, w, h);
    keepOnDisplay();
  }
  updateSizes();
}

namespace {
// The usable area of the window's display and the frame around the window (zero without one).
bool displayArea(SDL_Window* window, SDL_Rect& area, int& top, int& left, int& bottom, int& right) {
  const int display = SDL_GetWindowDisplayIndex(window);
  // On false both callers leave the window as it is, since there is nothing to measure it against.
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0) return false;
  top = left = bottom = right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  return true;
}
}  // namespace

void SdlPlatform::fitDisplay(int& w, int& h) const {
  SDL_Rect area;
  int top, left, bottom, right;
  if (!displayArea(window_, area, top, left, bottom, right)) return;
  const int roomW = area.w - left - right, roomH = area.h - top - bottom;
  if (roomW <= 0 || roomH <= 0 || (w <= roomW && h <= roomH)) return;
  // The tighter side sets the scale for both. Example: 3840 x 1440 in a room of 1920 x 1080 gives
  // min(0.5, 0.75) = 0.5, so 1920 x 720.
  const double k = std::min(double(roomW) / w, double(roomH) / h);
  const int fw = std::max(1, int(w * k)), fh = std::max(1, int(h * k));
  log::infoIn("platform", "window size ", w, " x ", h, " is larger than the display's ", roomW, " x ", roomH,
              "; using ", fw, " x ", fh);
  w = fw;
  h = fh;
}

void SdlPlatform::keepOnDisplay() {
  SDL_Rect area;
  int top, left, bottom, right;
  if (!displayArea(window_, area, top, left, bottom, right)) return;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  // SDL's position and size leave out the frame, so its borders are added on each side before
  // comparing with the usable area.
  const bool inside = x - left >= area.x && y - top >= area.y && x + w + right <= area.x + area.w &&
                      y + h + bottom <= area.y + area.h;
  if (inside) return;
  // Example: an area 1920 wide from x 0, borders of 4 and a window 1224 wide give 4 + (1920 - 8 -
  // 1224) / 2 = 348. A window too large for the area gets an offset of 0, which keeps its top left
  // corner, and so the title bar, in view.
  const int nx = area.x + left + std::max(0, (area.w - left - right - w) / 2);
  const int ny = area.y + top + std::max(0, (area.h - top - bottom - h) / 2);
  SDL_SetWindowPosition(window_, nx, ny);
}

bool SdlPlatform::openUrl(const std::string& url) {
  // The check comes first because the desktop picks a program by the kind of address it is handed.
  if (!isOpenableUrl(url)) {
    log::warningIn("platform", "refused to open address: ", url);
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    log::warningIn("platform", "cannot open address ", url, ": ", SDL_GetError());
    return false;
  }
  return true;
}

std::string SdlPlatform::deviceDescription() const {
  SDL_version v;
  // This is the SDL library loaded at run time, which may differ from the headers the game was
  // built with.
  SDL_GetVersion(&v);
  const auto* gl = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return log::cat(SDL_GetPlatform(), "; SDL ", int(v.major), ".", int(v.minor), ".", int(v.patch), "; ",
                  gl ? gl : "unknown GL", "; ", SDL_GetCPUCount(), " cores, ", SDL_GetSystemRAM(), " MB");
}

DeviceInfo SdlPlatform::deviceInfo() const {
  DeviceInfo d;
  // The product name of the firmware tables names the machine's model, never its owner.
  std::string model;
  if (std::ifstream f("/sys/class/dmi/id/product_name"); f) std::getline(f, model);
  while (!model.empty() && (model.back() == ' ' || model.back() == '\r')) model.pop_back();
  // A missing, unreadable or blank file ends up here as an empty string.
  d.model = model.empty() ? "PC" : model;
  // uname's nodename is the host name: only the system, its release and the machine are taken.
  struct utsname u {};
  std::string machine;
  // If uname fails, machine stays empty and is shown as "unknown" below, while the system name
  // comes from SDL.
  if (uname(&u) == 0) {
    d.operatingSystem = log::cat(u.sysname, " ", u.release);
    machine = u.machine;
  } else {
    d.operatingSystem = SDL_GetPlatform();
  }
  d.processor = log::cat(machine.empty() ? "unknown" : machine, ", ", SDL_GetCPUCount(), " cores");
  d.memoryMB = SDL_GetSystemRAM();
  const auto* gl = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  d.graphicsDevice = gl ? gl : "unknown GL";
  // Dedicated video memory, in kilobytes, where the driver reports it.
  constexpr GLenum kDedicatedVidmemNvx = 0x9047;
  // Other drivers do not know this query and would raise a GL error. Without the extension, or
  // with an answer of 0, the field keeps its default; 8388608 KB becomes 8192 MB.
  if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
    GLint kb = 0;
    glGetIntegerv(kDedicatedVidmemNvx, &kb);
    if (kb > 0) d.graphicsMemoryMB = kb / 1024;
  }
  return d;
}

}  // namespace eng
