// The interface of every packaged scene with a chapter controller: the windows lie over the
// hint's tap marker, the guide's caption and the message banner, and the blocker behind
// modal windows lies between them, in drawing and so in touching; the item bar is opaque.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_dropdown.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_hooks.h"
#include "game/core/game_manager.h"
#include "game/core/save_local_data.h"
#include "game/interaction/inventory.h"
#include "game/interaction/item.h"
#include "game/interaction/show_text_info.h"
#include "game/interaction/tutorial_info.h"
#include "game/register_game.h"
#include "tests/support/picture_file.h"

namespace {

const std::string kScenes = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/";

bool isBelow(const eng::SceneObject* o, const eng::SceneObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// Positions in the draw order of the graphics under `root` (none: empty).
std::vector<std::size_t> placesOf(const std::vector<eng::UiGraphic*>& order, const eng::SceneObject* root) {
  std::vector<std::size_t> out;
  if (!root) return out;
  for (std::size_t i = 0; i < order.size(); ++i)
    if (isBelow(order[i]->object(), root)) out.push_back(i);
  return out;
}

// Runs `body` in a headless world with the packaged scene `scene`, `frames` frames after it
// loaded, on a fresh store.
void inScene(const char* scene, int frames, const std::function<void(eng::World&)>& body) {
  SCOPED_TRACE(scene);
  eng::MemoryStore store;
  SaveLocalData::setStore(&store);
  {
    eng::HeadlessPlatform platform;
    eng::World world(platform, &store);
    registerGameTypes();
    const bool loaded = world.loadSceneFile(kScenes + scene + ".json");
    EXPECT_TRUE(loaded);
    for (int i = 0; loaded && i < frames; ++i) world.step(1.0f / 60);
    if (loaded) body(world);
  }
  SaveLocalData::setStore(nullptr);
  GameHooks::reset();
}

TEST(SceneInterface, WindowsLieOverTheMarkerTheCaptionAndTheBanner) {
  // The marker is made at 0.25 s.
  for (const char* scene : {"chapter14", "workshop", "gallery", "SelectScene"})
    inScene(scene, 30, [](eng::World&) {
      GameManager* gm = GameManager::instance();
      ASSERT_NE(gm, nullptr);
      ASSERT_TRUE(gm->popUICont && gm->hideImg && gm->clickCont);
      // Everything up at once: the marker, the caption, the banner, the blocker and windows.
      gm->showClickObjAt(eng::Vec2(600, 340));
      ASSERT_TRUE(gm->clickObj);
      TutorialInfo* caption = TutorialInfo::instance();
      if (caption) {
        TutorialInfo::setInfoArr({"text"});
        caption->showStep(0);
      }
      gm->hideImg->setActive(true);
      gm->showOptionsWin();
      if (gm->isGame) gm->onShowOptionsWin();
      ASSERT_TRUE(gm->options);

      eng::UiRect* cont = gm->popUICont->getComponent<eng::UiRect>();
      ASSERT_NE(cont, nullptr);
      eng::Canvas* canvas = cont->canvas();
      ASSERT_NE(canvas, nullptr);
      const std::vector<eng::UiGraphic*> order = eng::drawOrder(*canvas);
      const std::vector<std::size_t> windows = placesOf(order, gm->popUICont.get());
      ASSERT_FALSE(windows.empty());
      const std::size_t firstWindow = windows.front();
      const std::vector<std::size_t> blocker = placesOf(order, gm->hideImg.get());
      ASSERT_FALSE(blocker.empty());
      EXPECT_LT(blocker.back(), firstWindow) << "the blocker lies under the windows";
      struct Under {
        const char* what;
        const eng::SceneObject* root;
      };
      ShowTextInfo* banner = ShowTextInfo::instance();
      for (const Under& u : {Under{"the tap marker", gm->clickObj.get()},
                             Under{"the guide's caption", caption ? caption->object() : nullptr},
                             Under{"the banner", banner ? banner->object() : nullptr}}) {
        SCOPED_TRACE(u.what);
        for (std::size_t p : placesOf(order, u.root)) {
          EXPECT_LT(p, firstWindow) << order[p]->object()->path() << " is drawn over a window";
          EXPECT_LT(p, blocker.front()) << order[p]->object()->path() << " is drawn over the blocker";
        }
      }
      TutorialInfo::setInfoArr({});
    });
}

// Whether a picture under assets/ has no transparent pixel (read once per name).
bool opaquePicture(const std::string& sprite) {
  static std::map<std::string, bool> known;
  if (auto it = known.find(sprite); it != known.end()) return it->second;
  int w = 0, h = 0;
  const auto px = vtest::readPicture(std::string(VELLAMAR_SOURCE_DIR) + "/assets/" + sprite, w, h);
  return known[sprite] = !px.empty() && std::all_of(px.begin(), px.end(), [](const auto& c) { return c.a == 255; });
}

// Nothing of the room shows through the item bar: every point of it, five slots and a sixth
// alike, lies under an opaque image of the bar (a plain colour, or a picture without a
// transparent pixel).
TEST(SceneInterface, TheItemBarIsOpaque) {
  // The bar is built once the progress is read.
  for (const char* scene : {"chapter14", "workshop", "gallery"})
    inScene(scene, 40, [](eng::World& world) {
      Inventory* bar = Inventory::instance();
      ASSERT_NE(bar, nullptr);
      ASSERT_EQ(bar->allItem.size(), 5u);
      for (int i = 0; i < 6; ++i) bar->pickUpItem(0, eng::Vec3(0.0f), false);  // a sixth slot
      for (int i = 0; i < 60; ++i) world.step(1.0f / 60);
      ASSERT_EQ(bar->allItem.size(), 6u);
      const eng::Canvas* canvas = bar->object()->getComponent<eng::UiRect>()->canvas();
      std::vector<const eng::UiImage*> opaque;
      for (eng::UiGraphic* g : eng::drawOrder(*const_cast<eng::Canvas*>(canvas)))
        if (auto* img = dynamic_cast<const eng::UiImage*>(g);
            img && isBelow(img->object(), bar->object()) && (img->sprite.empty() || opaquePicture(img->sprite)) &&
            img->effectiveAlpha() >= 0.999f)
          opaque.push_back(img);
      const eng::Rect area = bar->object()->getComponent<eng::UiRect>()->screenRect();
      int open = 0;
      for (int iy = 0; iy <= 24; ++iy)
        for (int ix = 0; ix <= 8; ++ix) {
          const eng::Vec2 p =
              area.min + (area.max - area.min) * eng::Vec2(float(ix) / 8.0f, float(iy) / 24.0f) * 0.999f;
          open += std::none_of(opaque.begin(), opaque.end(),
                               [&p](const eng::UiImage* img) { return img->rect()->screenRect().contains(p); });
        }
      EXPECT_EQ(open, 0) << "points of the bar where the room shows through";
      for (const auto& ref : bar->allItem) {
        const eng::Rect slot = ref->object()->getComponent<eng::UiRect>()->screenRect();
        EXPECT_TRUE(area.contains(slot.min) && area.contains(slot.max)) << "a slot hangs outside the bar";
      }
    });
}

// One style over the whole interface: with every window open (and the lists of the options
// panel), every button of the shared interface is a lacquer plate, every window a lacquer
// panel, and no word is left in the old dark ink. The chapters' own pieces (ChapterUI) are
// theirs.
TEST(SceneInterface, EveryButtonAndWindowWearsTheLacquer) {
  for (const char* scene : {"SelectScene", "chapter14", "workshop", "gallery"})
    inScene(scene, 40, [](eng::World& world) {
      GameManager* gm = GameManager::instance();
      ASSERT_NE(gm, nullptr);
      if (gm->isGame) gm->onShowOptionsWin();  // first: it waits for the gate
      gm->showOptionsWin();
      gm->ShowLang();
      if (gm->isGame) {
        gm->showResetWin();
        gm->ShowPassGame();
        for (const char* more : {"GameEndPanel", "MoreGamesPanel"})
          ASSERT_NE(world.instantiate(more, gm->popUICont.get()), nullptr) << more;
      }
      ASSERT_TRUE(gm->options);
      world.step(1.0f / 60);  // the windows start: the lists get their options
      for (const char* list : {"ResDropdown", "LanDropdown"}) {
        eng::SceneObject* o = gm->options->findChild(list);
        ASSERT_NE(o, nullptr) << list;
        o->getComponent<eng::UiDropdown>()->show();
        EXPECT_FALSE(o->getComponent<eng::UiDropdown>()->rows().empty()) << list;
      }
      int buttons = 0, windows = 0;
      std::function<void(eng::SceneObject*)> walk = [&](eng::SceneObject* o) {
        if (o->name() == "ChapterUI") return;
        if (o->getComponent<eng::UiButton>()) {
          ++buttons;
          const eng::UiImage* img = o->getComponent<eng::UiImage>();
          EXPECT_TRUE(img && img->sprite == "UI/button.png") << o->path() << " is not a lacquer plate";
        }
        if (o->parent() == gm->popUICont.get()) {
          ++windows;
          const eng::UiImage* img = o->getComponent<eng::UiImage>();
          EXPECT_TRUE(img && img->sprite == "UI/window.png") << o->path() << " is not a lacquer window";
        }
        if (const eng::UiText* t = o->getComponent<eng::UiText>()) {
          EXPECT_FALSE(t->color.r < 0.3f && t->color.g < 0.3f && t->color.b < 0.3f) << o->path() << " is in dark ink";
        }
        for (auto& child : o->children()) walk(child.get());
      };
      for (const auto& root : world.roots())
        if (root->getComponent<eng::Canvas>()) walk(root.get());
      EXPECT_GT(buttons, gm->isGame ? 30 : 20);
      EXPECT_GE(windows, gm->isGame ? 7 : 3);
    });
}

}  // namespace
