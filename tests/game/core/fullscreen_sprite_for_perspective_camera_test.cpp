// The backdrop covering a perspective camera's view: the corners of the screen, cast into
// the scene, land on the picture (one pair of edges exactly), for several screens, picture
// shapes and placements; the refit on a resolution change; bad set-ups.
#include "game/core/fullscreen_sprite_for_perspective_camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/files/assets.h"
#include "engine/render/camera.h"
#include "game/core/game_hooks.h"
#include "tests/engine/ui/ui_png.h"
#include "tests/game/core/runtime_helpers_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using helpers_test::HelpersWorld;

class BackdropTest : public HelpersWorld {
 protected:
  // A main camera at `at` looking along +Z, with the backdrop picture (a quad of `size`)
  // either as its child at local depth `depth`, or as a root `depth` in front of it.
  FullscreenSpriteForPerspectiveCamera* makeBackdrop(Vec2 size, float depth, bool childOfCamera, float fov = 60,
                                                     Vec3 at = Vec3(0, 0, -10)) {
    camObj_ = object("MainCamera");
    camObj_->setLocalPosition(at);
    cam_ = camObj_->addComponent<eng::Camera>();
    cam_->isMain = true;
    cam_->fieldOfView = fov;
    pic_ = picture("Backdrop", eng::Vec4(1.0f), childOfCamera ? camObj_ : nullptr);
    pic_->size = Vec3(size, 0.01f);
    pic_->object()->setLocalPosition(childOfCamera ? Vec3(0, 0, depth) : at + Vec3(0, 0, depth));
    return pic_->object()->addComponent<FullscreenSpriteForPerspectiveCamera>();
  }

  // How far out the screen's corners land on the picture, as a fraction of its half extent:
  // at most 1 when covered, and 1 on the tight pair of edges.
  float cornerReach() const {
    const Vec2 screen = platform_.screenSize();
    const Vec3 centre = pic_->object()->position();
    const Vec3 scale = pic_->object()->lossyScale();
    const Vec2 half = Vec2(pic_->size.x * scale.x, pic_->size.y * scale.y) * 0.5f;
    float reach = 0;
    for (Vec2 px : {Vec2(0, 0), Vec2(screen.x, 0), Vec2(0, screen.y), screen}) {
      const eng::Ray r = cam_->screenPointToRay(px, screen);
      const float t = (centre.z - r.origin.z) / r.direction.z;
      const Vec3 hit = r.at(t);
      reach = std::max({reach, std::abs(hit.x - centre.x) / half.x, std::abs(hit.y - centre.y) / half.y});
    }
    return reach;
  }

  eng::SceneObject* camObj_ = nullptr;
  eng::Camera* cam_ = nullptr;
  eng::MeshRenderer* pic_ = nullptr;
};

struct CoverCase {
  const char* name;
  Vec2 screen;
  Vec2 picture;
  float depth;
  bool childOfCamera;
  float fov;
};

TEST_F(BackdropTest, ThePictureCoversTheWholeViewAndNoMore) {
  const CoverCase cases[] = {
      {"reference screen, wide picture", {1224, 684}, {16, 9}, 10, true, 60},
      {"reference screen, 4:3 picture", {1224, 684}, {4, 3}, 10, true, 60},
      {"tablet, wide picture", {2048, 1536}, {16, 9}, 25, true, 60},
      {"wide phone, picture in pixels", {2340, 1080}, {1224, 684}, 50, true, 40},
      {"portrait", {1080, 1920}, {16, 9}, 10, true, 75},
      {"root object in front of the camera", {1224, 684}, {16, 9}, 12, false, 60},
  };
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform_.setScreenSize(c.screen);
    FullscreenSpriteForPerspectiveCamera* f = makeBackdrop(c.picture, c.depth, c.childOfCamera, c.fov);
    steps(1);
    EXPECT_EQ(FullscreenSpriteForPerspectiveCamera::instance(), f);
    const Vec3 s = pic_->object()->localScale();
    EXPECT_FLOAT_EQ(s.x, s.y) << "scaled evenly";
    EXPECT_EQ(s.z, 1);
    EXPECT_NEAR(cornerReach(), 1, 1e-3f);
    world_->destroy(camObj_);
    if (!c.childOfCamera) world_->destroy(pic_->object());
  }
}

TEST_F(BackdropTest, AResolutionChangeRefitsItWhileItLives) {
  platform_.setScreenSize({2048, 1536});
  makeBackdrop({4, 3}, 10, true);
  EXPECT_FALSE(GameHooks::refitBackdrop) << "set when it starts";
  steps(1);
  ASSERT_TRUE(GameHooks::refitBackdrop);
  const float narrow = pic_->object()->localScale().x;

  platform_.setScreenSize({2340, 1080});
  EXPECT_GT(cornerReach(), 1.01f) << "the old fit misses the sides of the wider view";
  GameHooks::refitBackdrop();
  EXPECT_NEAR(cornerReach(), 1, 1e-3f);
  EXPECT_GT(pic_->object()->localScale().x, narrow);

  world_->destroy(pic_->object());
  EXPECT_FALSE(GameHooks::refitBackdrop) << "cleared with the backdrop";
  EXPECT_EQ(FullscreenSpriteForPerspectiveCamera::instance(), nullptr);
}

TEST_F(BackdropTest, WithoutAUsableSizeTheTexturesPixelSizeIsUsed) {
  vtest::TempFolder dir("backdrop_test");
  ASSERT_TRUE(dir.ok());
  dir.write("Tool/pic.png", eng::uitest::pngHeader(800, 600));
  const std::string oldRoot = eng::assets::root();
  eng::assets::setRoot(dir.path());

  platform_.setScreenSize({1224, 684});
  makeBackdrop({0, 0}, 10, true);
  steps(1);
  pic_->size = Vec3(800, 600, 0);  // what the fit was made for
  EXPECT_NEAR(cornerReach(), 1, 1e-3f);
  eng::assets::setRoot(oldRoot);
}

TEST_F(BackdropTest, BadSetUpsAreLoggedAndTheScaleIsLeft) {
  struct Case {
    const char* name;
    std::function<void()> spoil;
    const char* logged;
  };
  const Case cases[] = {
      {"no camera", [this] { world_->destroy(cam_); }, "no camera"},
      {"behind the camera", [this] { pic_->object()->setLocalPosition(Vec3(0, 0, -5)); },
       "not in front of the camera"},
      {"no size and no texture", [this] {
         pic_->size = Vec3(0.0f);
         pic_->texture.clear();
       },
       "is not usable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeBackdrop({16, 9}, 10, true);
    c.spoil();
    vtest::LogCapture log;
    steps(1);
    EXPECT_TRUE(log.hasAt(eng::log::Level::Warning, c.logged)) << log.joined();
    EXPECT_EQ(pic_->object()->localScale(), Vec3(1.0f));
    world_->destroy(camObj_);
  }
}

}  // namespace
