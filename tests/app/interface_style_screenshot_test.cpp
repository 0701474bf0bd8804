// The interface's one style, navy lacquer and gold, as the player sees it in a real window:
// the buttons are gold glyphs on lacquer plates in a gold band, a press warms the plate for
// a moment, the hint's cool-down sweeps a gold ring, and a window is lacquer in a gold frame
// with a gold title, at the reference size and at others. Each case also writes its picture
// to $VELLAMAR_SHOTS when that is set. Needs a display (CTest runs these under Xvfb).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/game_manager.h"
#include "game/core/kest_manager.h"
#include "tests/support/display.h"
#include "tests/support/game_window.h"

namespace {

using vtest::GameWindow;
using vtest::Pixels;

// The style's colours as they reach the screen.
bool gold(SDL_Color c) { return c.r >= 140 && c.r > c.b + 60 && c.g > c.b + 30; }
bool lacquer(SDL_Color c) { return c.b > c.r + 12 && c.b >= 30 && c.r < 70; }
bool warm(SDL_Color c) { return c.r > 70 && c.r > c.b + 30 && c.r > c.g + 30; }

class WindowedAppStyle : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vtest::haveDisplay()) GTEST_SKIP() << "no display (CTest runs this under Xvfb)";
  }
  void open(const std::string& scene, int w = 1224, int h = 684, int frames = 60) {
    GameWindow::Seed seed;
    seed.ints["isTStep"] = 10;  // past the first chapter's guide
    std::string problem;
    ASSERT_TRUE(win.open(w, h, scene, seed, problem)) << problem;
    win.frames(frames);
  }
  eng::SceneObject* find(const std::string& path) {
    eng::SceneObject* o = win.world().find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  // Screen pixels per interface unit.
  float scale() const {
    const eng::Vec2 s = const_cast<GameWindow&>(win).platform().screenSize();
    return std::min(s.x / eng::Canvas::kReferenceResolution.x, s.y / eng::Canvas::kReferenceResolution.y);
  }
  static eng::Rect rectOf(const eng::SceneObject* o) { return o->getComponent<eng::UiRect>()->screenRect(); }
  static SDL_Color at(const Pixels& px, eng::Vec2 p) {
    return px.at(std::clamp(int(p.x), 0, px.width - 1), std::clamp(px.height - 1 - int(p.y), 0, px.height - 1));
  }
  // The share of points that pass `test` along the four edges of `r`, `in` pixels inside it,
  // over the middle of each edge (from `from` to 1 - `from` of its length).
  static float alongEdges(const Pixels& px, const eng::Rect& r, float in, bool (*test)(SDL_Color), float from = 0.2f) {
    int pass = 0, n = 0;
    for (float t = from; t <= 1.0f - from; t += 0.02f) {
      const float x = r.min.x + t * r.size().x, y = r.min.y + t * r.size().y;
      for (eng::Vec2 p : {eng::Vec2(x, r.min.y + in), eng::Vec2(x, r.max.y - in), eng::Vec2(r.min.x + in, y),
                          eng::Vec2(r.max.x - in, y)}) {
        pass += test(at(px, p));
        ++n;
      }
    }
    return float(pass) / float(n);
  }
  // How many of the pixels of `r` pass `test`, and their share.
  static int count(const Pixels& px, const eng::Rect& r, bool (*test)(SDL_Color)) {
    int pass = 0;
    for (int y = int(r.min.y); y < int(r.max.y); ++y)
      for (int x = int(r.min.x); x < int(r.max.x); ++x) pass += test(at(px, eng::Vec2(float(x) + 0.5f, float(y) + 0.5f)));
    return pass;
  }
  static float share(const Pixels& px, const eng::Rect& r, bool (*test)(SDL_Color)) {
    const int n = std::max(0, int(r.max.y) - int(r.min.y)) * std::max(0, int(r.max.x) - int(r.min.x));
    return n ? float(count(px, r, test)) / float(n) : 0.0f;
  }
  static eng::Rect shrunk(const eng::Rect& r, float by) { return eng::Rect{r.min + eng::Vec2(by), r.max - eng::Vec2(by)}; }

  // A lacquer plate with a gold glyph: the gold band at its edge, lacquer between the band and
  // the glyph, and gold in the middle.
  void expectGlyphButton(const Pixels& px, const eng::SceneObject* button, const char* what) {
    SCOPED_TRACE(what);
    const eng::Rect r = rectOf(button);
    const float u = scale();
    EXPECT_GT(alongEdges(px, r, 2.0f * u, gold), 0.9f) << "the gold band";
    EXPECT_GT(alongEdges(px, r, 7.5f * u, lacquer, 0.3f), 0.8f) << "the lacquer face";
    EXPECT_GT(share(px, shrunk(r, 0.3f * r.size().x), gold), 0.25f) << "the gold glyph";
  }

  GameWindow win;
};

// The menu room: the options gear and the up arrow are gold glyphs on lacquer; the options
// panel opens as a lacquer window in a gold frame with a gold title, and its buttons warm
// while pressed.
TEST_F(WindowedAppStyle, TheMenusButtonsAndOptionsPanelAreLacquerAndGold) {
  open("SelectScene", 1224, 684, 90);
  const Pixels title = win.shot("menu_title_view");
  expectGlyphButton(title, find("UI/OptionsBtn"), "the options gear");

  GameManager* gm = GameManager::instance();
  ASSERT_NE(gm, nullptr);
  gm->showOptionsWin();
  win.frames(5);
  ASSERT_TRUE(gm->options);
  const Pixels panel = win.shot("menu_options_panel");
  const eng::Rect w = rectOf(gm->options.get());
  const float u = scale();
  EXPECT_GT(alongEdges(panel, w, 2.5f * u, gold, 0.1f), 0.95f) << "the window's gold frame";
  EXPECT_GT(alongEdges(panel, w, 14.0f * u, lacquer, 0.3f), 0.6f) << "its lacquer inside the frame";
  eng::SceneObject* titleText = gm->options->findChild("Title");
  ASSERT_NE(titleText, nullptr);
  EXPECT_GT(count(panel, rectOf(titleText), gold), int(150 * u * u)) << "a gold title";
  EXPECT_GT(share(panel, rectOf(titleText->findChild("Rule")), gold), 0.08f) << "the gold rule under it";

  // A press warms the plate for a moment, then it is lacquer again.
  eng::SceneObject* music = gm->options->findChild("MusicBtn");
  ASSERT_NE(music, nullptr);
  const eng::Rect m = rectOf(music);
  const eng::Rect face{eng::Vec2(m.min.x + 0.3f * m.size().x, m.min.y + 6 * u), eng::Vec2(m.max.x - 0.45f * m.size().x, m.min.y + 9 * u)};
  EXPECT_GT(share(panel, face, lacquer), 0.9f) << "at rest";
  music->getComponent<eng::UiButton>()->click();
  win.frames(2);
  EXPECT_GT(share(win.shot("menu_button_pressed"), face, warm), 0.9f) << "pressed";
  win.frames(20);
  EXPECT_GT(share(win.shot("menu_button_after_press"), face, lacquer), 0.9f) << "after the press";
}

// A chapter: the hint's lantern, the options gear, the up arrow and the item bar's gold frame;
// the hint's cool-down is a gold ring that empties clockwise from the top.
TEST_F(WindowedAppStyle, TheChaptersButtonsAndTheHintsCoolDownAreGold) {
  open("chapter14");
  GameManager* gm = GameManager::instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->hintBtn && gm->hintBtn->activeInHierarchy());
  const Pixels px = win.shot("chapter_buttons");
  expectGlyphButton(px, gm->hintBtn.get(), "the hint's lantern");
  expectGlyphButton(px, find("UI/OptionsBtn"), "the options gear");
  const eng::Rect bar = rectOf(find("UI/Bar"));
  EXPECT_GT(alongEdges(px, bar, 1.5f * scale(), gold, 0.05f), 0.95f) << "the bar's gold frame";

  KestManager* km = KestManager::Instance();
  ASSERT_NE(km, nullptr);
  km->setCDFun(4);
  km->showCDTip();
  win.frames(2);
  ASSERT_TRUE(gm->cding && gm->cding->activeInHierarchy());
  ASSERT_FALSE(gm->hintBtn->activeInHierarchy());
  const eng::Rect ring = rectOf(gm->cdImg->object());
  const float radius = 0.875f * ring.size().x * 0.5f;  // the ring's middle in its picture
  auto ringAt = [&](const Pixels& shot, float deg) {
    const float a = deg * 3.14159265f / 180.0f;
    int n = 0;
    for (float d = -1.5f; d <= 1.5f; d += 1.0f)
      n += gold(at(shot, ring.center() + (radius + d) * eng::Vec2(std::cos(a), std::sin(a))));
    return n >= 2;
  };
  const Pixels full = win.shot("hint_cool_down_full");
  for (float deg : {0.0f, 90.0f, 180.0f, 270.0f}) EXPECT_TRUE(ringAt(full, deg)) << "all round at the start, " << deg;
  win.frames(120);  // half of the four seconds
  const Pixels half = win.shot("hint_cool_down_half");
  EXPECT_TRUE(ringAt(half, 0)) << "the right half stays";
  EXPECT_TRUE(ringAt(half, 300)) << "so does the lower right";
  EXPECT_FALSE(ringAt(half, 180)) << "the left half has gone";
  EXPECT_FALSE(ringAt(half, 120)) << "so has the upper left";
}

// The in-chapter window ("Paused") at the reference size and at two others: its gold frame
// at its edge, lacquer inside, a gold title and gold words on lacquer buttons.
TEST_F(WindowedAppStyle, TheChapterWindowKeepsItsFrameAtEverySize) {
  struct Size {
    int w, h;
  };
  for (Size s : {Size{1224, 684}, Size{960, 540}, Size{1280, 720}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    open("chapter14", s.w, s.h, 40);
    GameManager* gm = GameManager::instance();
    ASSERT_NE(gm, nullptr);
    gm->onShowOptionsWin();
    win.frames(40);  // faded in
    ASSERT_TRUE(gm->optionsWin);
    const Pixels px = win.shot("paused_window_" + std::to_string(s.w) + "x" + std::to_string(s.h));
    const eng::Rect w = rectOf(gm->optionsWin.get());
    const float u = scale();
    EXPECT_GT(alongEdges(px, w, 2.5f * u, gold, 0.1f), 0.95f) << "the gold frame";
    EXPECT_GT(alongEdges(px, w, 14.0f * u, lacquer, 0.35f), 0.6f) << "lacquer inside it";
    EXPECT_GT(count(px, rectOf(gm->optionsWin->findChild("Title")), gold), int(150 * u * u)) << "the gold title";
    const eng::SceneObject* exit = gm->optionsWin->findChild("ExitBtn");
    ASSERT_NE(exit, nullptr);
    const eng::Rect e = rectOf(exit);
    EXPECT_GT(alongEdges(px, e, 2.0f * u, gold, 0.25f), 0.85f) << "the button's gold band";
    EXPECT_GT(share(px, shrunk(e, 0.2f * e.size().y), gold), 0.03f) << "its gold word";
    EXPECT_GT(share(px, shrunk(e, 0.2f * e.size().y), lacquer), 0.5f) << "on lacquer";
    win.close();
  }
}

}  // namespace
