// Chapter 14's interface as a player sees it, drawn in a real window and read back: the item
// bar's tool pictures on their opaque slots, the room dimmed behind a close-up, a window over
// the hint's marker and the guide's caption, the up button only where it leads somewhere, the
// bar whole at 1280 x 720, and a French caption with its apostrophes set tight. Each case also
// writes its picture to $VELLAMAR_SHOTS when that is set. Needs a display (CTest runs these
// under Xvfb).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/room_look.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_dropdown.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_manager.h"
#include "game/frontend/options_cont.h"
#include "game/interaction/inventory.h"
#include "game/interaction/item.h"
#include "game/interaction/tutorial_info.h"
#include "game/room/kest_room_manager.h"
#include "tests/support/display.h"
#include "tests/support/game_window.h"

namespace {

using vtest::GameWindow;
using vtest::Pixels;

// The colours of chapter 14's tools as their model makes them.
bool bronzeOrGold(SDL_Color c) { return c.r > 110 && c.r > c.g + 15 && c.g > c.b + 25; }
bool enamelBlue(SDL_Color c) { return c.b > 120 && c.b > c.r + 60 && c.b > c.g + 25; }
bool amber(SDL_Color c) { return c.r > 170 && c.r > c.g + 50 && c.g > c.b + 30; }
bool paleGrey(SDL_Color c) {
  return c.r > 90 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 16;
}
bool enamelPurple(SDL_Color c) { return c.r > 90 && c.r > c.g + 25 && c.b > c.g + 25; }
bool markerYellow(SDL_Color c) { return c.r > 200 && c.g > 160 && c.b < 90; }
float luminance(SDL_Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

class WindowedAppInterface : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vtest::haveDisplay()) GTEST_SKIP() << "no display (CTest runs this under Xvfb)";
  }
  // Opens the chapter with `seed` and lets it start (the saved progress is read at 0.35 s).
  void open(const GameWindow::Seed& seed, int w = 1224, int h = 684) {
    std::string problem;
    ASSERT_TRUE(win.open(w, h, "chapter14", seed, problem)) << problem;
    win.frames(40);
  }
  void look(const std::string& part) {
    ASSERT_TRUE(lookFromRoom(win.world(), part)) << part;
    win.frames(20);
  }
  static GameWindow::Seed afterTheGuide(const std::string& held = "") {
    GameWindow::Seed s;
    s.ints["isTStep"] = 10;
    if (!held.empty()) s.texts["getToolArr14"] = held;
    return s;
  }
  // Screen pixels (origin bottom-left) of an element, and a pixel of the shot by screen point.
  static eng::Rect rectOf(const eng::SceneObject* o) { return o->getComponent<eng::UiRect>()->screenRect(); }
  static SDL_Color at(const Pixels& px, eng::Vec2 p) {
    return px.at(std::clamp(int(p.x), 0, px.width - 1), std::clamp(px.height - 1 - int(p.y), 0, px.height - 1));
  }
  // How many pixels of a screen rect pass `test`.
  static int count(const Pixels& px, const eng::Rect& r, bool (*test)(SDL_Color)) {
    int n = 0;
    for (int y = int(r.min.y); y < int(r.max.y); ++y)
      for (int x = int(r.min.x); x < int(r.max.x); ++x) n += test(at(px, eng::Vec2(float(x) + 0.5f, float(y) + 0.5f)));
    return n;
  }
  static float meanLuminance(const Pixels& px, const eng::Rect& r) {
    float sum = 0;
    int n = 0;
    for (int y = int(r.min.y); y < int(r.max.y); y += 2)
      for (int x = int(r.min.x); x < int(r.max.x); x += 2, ++n) sum += luminance(at(px, eng::Vec2(float(x), float(y))));
    return n ? sum / float(n) : 0;
  }

  GameWindow win;
};

// Each held tool shows its own picture on an opaque slot: the slot's frame and face look the
// same whatever room lies behind the bar.
TEST_F(WindowedAppInterface, TheBarShowsEachToolsPictureOnOpaqueSlots) {
  open(afterTheGuide("0|1|2|3|4"));
  look("14_0");
  const Pixels court = win.shot("bar_in_the_courtyard");
  Inventory* bar = Inventory::instance();
  ASSERT_NE(bar, nullptr);
  ASSERT_GE(bar->allItem.size(), 5u);
  struct Expect {
    const char* tool;
    bool (*looksRight)(SDL_Color);
  };
  const Expect pictures[] = {{"the bronze key", bronzeOrGold},
                             {"the blue enamel minute hand", enamelBlue},
                             {"the sun tablet's amber sun", amber},
                             {"the moon tablet's porcelain", paleGrey},
                             {"the purple enamel casket", enamelPurple}};
  std::vector<eng::Rect> slots;
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(pictures[i].tool);
    slots.push_back(rectOf(bar->allItem[i]->showCont->object()));
    EXPECT_GT(count(court, slots.back(), pictures[i].looksRight), 60) << "its picture is not in its slot";
  }
  look("14_1");
  const Pixels back = win.shot("bar_at_the_back_door");
  // The bar's frame and the slots' faces (the band between a slot's picture and its edge).
  int differ = 0, sampled = 0;
  const eng::Rect barRect = rectOf(bar->object());
  for (float y = barRect.min.y + 1; y < barRect.max.y - 1; y += 3)
    for (float x : {barRect.min.x + 1.5f, barRect.max.x - 1.5f}) {
      const SDL_Color a = at(court, eng::Vec2(x, y)), b = at(back, eng::Vec2(x, y));
      differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6;
      ++sampled;
    }
  for (const eng::Rect& s : slots)
    for (float t = 0.1f; t < 0.95f; t += 0.1f)
      for (eng::Vec2 p : {eng::Vec2(s.min.x - 1.5f, s.min.y + t * s.size().y), eng::Vec2(s.max.x + 1.5f, s.min.y + t * s.size().y)}) {
        const SDL_Color a = at(court, p), b = at(back, p);
        differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6;
        ++sampled;
      }
  EXPECT_EQ(differ, 0) << "of " << sampled << " points of the bar, these show the room behind it";
}

// A close-up opens over the room dimmed behind it.
TEST_F(WindowedAppInterface, ACloseUpOpensOverADimmedRoom) {
  open(afterTheGuide("4"));
  look("14");
  const Pixels room = win.shot("room_before_the_close_up");
  look("pop4");
  const Pixels closeUp = win.shot("casket_close_up");
  // The left third of the screen, where the room is and the close-up is not: the room shows
  // darkened well toward the close-up camera's backdrop (at its strength, all the way), be
  // the room lit brightly or dimly.
  const eng::SceneObject* popCamera = win.world().find("PopCamera");
  ASSERT_NE(popCamera, nullptr);
  const eng::Vec4 backdrop = popCamera->getComponent<eng::Camera>()->backdrop;
  EXPECT_GE(backdrop.a, 0.5f) << "the backdrop hardly dims the room";
  const float backdropLuminance = luminance(SDL_Color{Uint8(backdrop.r * 255), Uint8(backdrop.g * 255), Uint8(backdrop.b * 255), 255});
  const eng::Rect left{eng::Vec2(120, 120), eng::Vec2(380, 560)};
  const float before = meanLuminance(room, left), behind = meanLuminance(closeUp, left);
  ASSERT_GT(before, backdropLuminance + 5) << "the room is too dark to see it dimmed";
  EXPECT_LT(behind, before - 0.5f * backdrop.a * (before - backdropLuminance));
  // The casket itself is drawn at full strength in the middle, in its purple.
  EXPECT_GT(count(closeUp, eng::Rect{eng::Vec2(500, 240), eng::Vec2(724, 440)},
                  [](SDL_Color c) { return c.b >= 30 && c.b > c.g + 20 && c.r > c.g + 8; }),
            2000);
}

// The paused window covers the hint's marker and the guide's caption beneath it: where the
// window lies, the screen is the same with and without them.
TEST_F(WindowedAppInterface, AWindowLiesOverTheMarkerAndTheCaption) {
  GameWindow::Seed guide;
  guide.ints["isTStep"] = 0;  // the guide's first caption shows at the start
  open(guide);
  GameManager* gm = GameManager::instance();
  ASSERT_NE(gm, nullptr);
  TutorialInfo* caption = TutorialInfo::instance();
  ASSERT_NE(caption, nullptr);
  ASSERT_GE(caption->shownStep(), 0) << "the guide shows its first caption";
  gm->onShowOptionsWin();
  win.frames(40);  // faded in
  ASSERT_TRUE(gm->optionsWin);
  const eng::Rect window = rectOf(gm->optionsWin.get());
  gm->showClickObjAt(window.center());
  win.frames(2);
  const eng::Rect band = rectOf(caption->object());
  ASSERT_GT(std::min(band.max.y, window.max.y) - std::max(band.min.y, window.min.y), 10.0f) << "they overlap";
  const Pixels over = win.shot("window_over_marker_and_caption");
  ASSERT_TRUE(gm->clickObj);
  gm->clickObj->setActive(false);
  caption->object()->setActive(false);
  win.frames(1);
  const Pixels alone = win.shot("window_alone");
  int differ = 0;
  for (int y = int(window.min.y) + 1; y < int(window.max.y) - 1; ++y)
    for (int x = int(window.min.x) + 1; x < int(window.max.x) - 1; ++x) {
      const SDL_Color a = at(over, eng::Vec2(float(x), float(y))), b = at(alone, eng::Vec2(float(x), float(y)));
      differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6;
    }
  EXPECT_EQ(differ, 0) << "pixels of the window where the marker or the caption shows through";
  // The marker itself is drawn where no window is.
  gm->clickObj->setActive(true);
  gm->showClickObjAt(eng::Vec2(window.min.x - 60, window.center().y));
  win.frames(1);
  const eng::Vec2 beside(window.min.x - 60, window.center().y);
  EXPECT_GT(count(win.shot("marker_beside_the_window"), eng::Rect{beside - eng::Vec2(30), beside + eng::Vec2(30)},
                  markerYellow),
            40);
}

// The up button is shown where it takes the player somewhere, not in the entrance hall: its
// gold band round its lacquer face.
TEST_F(WindowedAppInterface, TheUpButtonShowsOnlyWhereItLeadsSomewhere) {
  open(afterTheGuide());
  const eng::SceneObject* up = win.world().find("UI/UpBtn");
  ASSERT_NE(up, nullptr);
  const eng::Rect r = rectOf(up);
  // Its left and bottom edges, two units in (off the glyph and the cut corners).
  const eng::Rect left{eng::Vec2(r.min.x + 1.5f, r.min.y + 16), eng::Vec2(r.min.x + 2.5f, r.max.y - 16)};
  const eng::Rect bottom{eng::Vec2(r.min.x + 16, r.min.y + 1.5f), eng::Vec2(r.max.x - 16, r.min.y + 2.5f)};
  auto gold = [](SDL_Color c) { return c.r >= 140 && c.r > c.b + 60 && c.g > c.b + 30; };
  const eng::Rect face{r.min + eng::Vec2(7, 30), r.min + eng::Vec2(9, 50)};
  auto lacquer = [](SDL_Color c) { return c.b > c.r + 12 && c.b >= 30 && c.r < 70; };
  // The gold band all along both edges round the lacquer face.
  auto buttonShows = [&](const Pixels& px) {
    return count(px, left, gold) + count(px, bottom, gold) > int(0.9f * (left.size().y + bottom.size().x)) &&
           count(px, face, lacquer) > 30;
  };
  look("14");
  EXPECT_FALSE(buttonShows(win.shot("entrance_without_up_button"))) << "shown in the entrance";
  look("14_0");
  EXPECT_TRUE(buttonShows(win.shot("courtyard_with_up_button"))) << "hidden in the courtyard";
}

// Chosen from the options, 1280 x 720 keeps the whole bar on the screen, gold frame and all.
TEST_F(WindowedAppInterface, At1280x720TheWholeBarIsOnTheScreen) {
  GameWindow::Seed firstChoice = afterTheGuide("0|1|2|3|4");
  firstChoice.ints["resIndex"] = -1;  // no resolution chosen yet
  open(firstChoice);
  look("14_0");
  GameManager* gm = GameManager::instance();
  gm->showOptionsWin();
  win.frames(5);
  ASSERT_TRUE(gm->options);
  eng::UiDropdown* list = gm->options->getComponent<OptionsCont>()->resolutionDropdown.get();
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->caption->text.empty()) << "the resolution list reads blank";
  list->show();
  win.frames(2);
  win.shot("resolution_list_open");
  ASSERT_FALSE(list->rows().empty());
  list->rows()[0]->getComponent<eng::UiButton>()->click();  // 1280 x 720
  gm->options->getComponent<OptionsCont>()->onClose();
  gm->closeOptionsWin();
  win.frames(40);
  const Pixels px = win.shot("bar_at_1280x720");
  ASSERT_EQ(px.width, 1280);
  ASSERT_EQ(px.height, 720);
  const eng::Rect bar = rectOf(Inventory::instance()->object());
  EXPECT_LE(bar.max.x, 1280.0f);
  auto gold = [](SDL_Color c) { return c.r > 130 && c.r > c.b + 60 && c.g > c.b + 40; };
  // The frame's right edge, down the whole bar.
  const eng::Rect edge{eng::Vec2(bar.max.x - 3, bar.min.y + 4), eng::Vec2(bar.max.x - 0.5f, bar.max.y - 4)};
  EXPECT_GT(count(px, edge, gold), int(0.9f * edge.size().y * 2)) << "the bar's right edge is cut";
}

// A French caption: the apostrophes of "l’écran" are set as tight as the words around them.
TEST_F(WindowedAppInterface, AFrenchCaptionKeepsItsElisionsTight) {
  GameWindow::Seed french;
  french.ints["isTStep"] = 0;
  french.ints["lanIndex"] = 4;
  french.texts["nowLan"] = "French";
  open(french);
  win.frames(40);  // the caption faded in
  TutorialInfo* caption = TutorialInfo::instance();
  ASSERT_NE(caption, nullptr);
  ASSERT_EQ(caption->shownStep(), 1);
  ASSERT_NE(caption->info->text.find("l\u2019"), std::string::npos) << caption->info->text;
  const Pixels px = win.shot("french_caption");
  // The text's row: the widest gap between inked columns is a word space (10 pixels here),
  // not an em and a space (19 with the apostrophe set a full em wide).
  const eng::Rect line = rectOf(caption->info->object());
  std::vector<bool> inked;
  for (int x = int(line.min.x); x < int(line.max.x); ++x) {
    bool any = false;
    for (int y = int(line.min.y); y < int(line.max.y) && !any; ++y) any = at(px, eng::Vec2(float(x), float(y))).r > 150;
    inked.push_back(any);
  }
  const auto first = std::find(inked.begin(), inked.end(), true);
  const auto last = std::find(inked.rbegin(), inked.rend(), true).base();
  ASSERT_LT(first, last) << "no text drawn";
  int widest = 0, run = 0;
  for (auto it = first; it != last; ++it) {
    run = *it ? 0 : run + 1;
    widest = std::max(widest, run);
  }
  EXPECT_LT(widest, 15) << "a gap of " << widest << " pixels in the caption";
}

}  // namespace
