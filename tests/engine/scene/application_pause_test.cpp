// The application pause as the world delivers it: who is told, that a paused world runs no
// frame while real time goes on, and that the pause and the resume are told once each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

// Counts its frames and writes down every pause it is told of, with the real time then.
class PauseWatcher : public Component {
  VEL_TYPE(PauseWatcher)
 public:
  PauseWatcher() { setProcess(kUpdate); }
  void update() override { ++frames; }
  void onApplicationPause(bool paused) override {
    told.push_back(paused);
    toldAt.push_back(world().time().realTime);
  }
  int frames = 0;
  std::vector<bool> told;
  std::vector<double> toldAt;
};

class ApplicationPauseTest : public ::testing::Test {
 protected:
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step(kDt);
  }
  static constexpr float kDt = 1.0f / 60;
  HeadlessPlatform platform;
  World world{platform};
};

TEST_F(ApplicationPauseTest, APausedWorldRunsNoFrameWhileRealTimePasses) {
  PauseWatcher* w = world.createObject("W")->addComponent<PauseWatcher>();
  int routineFrames = 0;
  world.scheduler().callLater(w, "late", 0.5f, [&] { ++routineFrames; });
  step(10);
  const int frames = w->frames;
  const double gameTime = world.time().time;
  const double realTime = world.time().realTime;

  platform.setPaused(true);
  step();
  world.step(60);  // a minute away
  EXPECT_TRUE(world.applicationPaused());
  EXPECT_EQ(w->frames, frames) << "no update while paused";
  EXPECT_DOUBLE_EQ(world.time().time, gameTime) << "game time stands still";
  EXPECT_NEAR(world.time().realTime, realTime + 60 + kDt, 1e-6);
  EXPECT_EQ(routineFrames, 0) << "delayed calls wait too";

  platform.setPaused(false);
  step();
  EXPECT_FALSE(world.applicationPaused());
  EXPECT_EQ(w->frames, frames + 1);
  EXPECT_NEAR(world.time().deltaTime, kDt, 1e-6) << "the first frame after the pause is an ordinary one";
  step(30);
  EXPECT_EQ(routineFrames, 1) << "the delayed call is due after half a second of play";
}

TEST_F(ApplicationPauseTest, EachChangeIsToldOnceToTheAwakeComponentsOfActiveObjects) {
  PauseWatcher* shown = world.createObject("Shown")->addComponent<PauseWatcher>();
  PauseWatcher* disabled = world.createObject("Disabled")->addComponent<PauseWatcher>();
  disabled->setEnabled(false);
  SceneObject* parent = world.createObject("Hidden");
  PauseWatcher* inHidden = world.createObject("Child", parent)->addComponent<PauseWatcher>();
  step();
  parent->setActive(false);

  platform.setPaused(true);
  step(3);
  platform.setPaused(false);
  step(2);
  platform.setPaused(false);  // no change: nothing told
  step();

  EXPECT_EQ(shown->told, (std::vector<bool>{true, false}));
  EXPECT_EQ(disabled->told, (std::vector<bool>{true, false})) << "enabled or not";
  EXPECT_TRUE(inHidden->told.empty()) << "a hidden object is not told";
  ASSERT_EQ(shown->toldAt.size(), 2u);
  EXPECT_NEAR(shown->toldAt[1] - shown->toldAt[0], 3 * kDt, 1e-6) << "told in the frames that saw the change";
}

TEST_F(ApplicationPauseTest, AComponentMayDestroyAnotherWhenTold) {
  // Told in hierarchy order: the first one destroys the second before it is told.
  struct Destroyer : PauseWatcher {
    SceneObject* victim = nullptr;
    void onApplicationPause(bool paused) override {
      PauseWatcher::onApplicationPause(paused);
      if (victim) world().destroy(victim);
      victim = nullptr;
    }
  };
  auto* d = world.createObject("First")->addComponent<Destroyer>();
  SceneObject* second = world.createObject("Second");
  second->addComponent<PauseWatcher>();
  d->victim = second;
  step();
  platform.setPaused(true);
  step();
  EXPECT_EQ(d->told, (std::vector<bool>{true}));
  EXPECT_EQ(world.find("Second"), nullptr);
}

}  // namespace
}  // namespace eng
