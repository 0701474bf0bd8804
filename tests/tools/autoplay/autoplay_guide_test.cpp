// The autoplayer without the hint (a guide hides its button) and runs cut short then
// resumed on the same data folder: the guide's marker on a room part, the current part's
// items, the button the guide's finger points at and the back button, in that order; the
// workshop and the guide chapter stopped after a few steps and finished by a second run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/files/data_folder.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/store/sqlite_store.h"
#include "game/chapters/ch14/finger_obj_in.h"
#include "game/core/game_hooks.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/core/save_local_data.h"
#include "game/core/tool_data.h"
#include "game/interaction/base_action_item.h"
#include "game/register_game.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_room_manager.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"
#include "tools/autoplay/autoplay.h"
#include "tests/tools/autoplay/autoplay_run_fixture.h"

namespace {

const std::string kWorkshop = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/workshop.json";
const std::string kGuide = std::string(VELLAMAR_SOURCE_DIR) + "/tests/tools/autoplay/guide_chapter.json";

// The guide of guide_chapter.json: while the hall is current and the key not taken, the tap
// marker follows the box every frame; once the key is taken the finger pointer shows until
// its button is pressed, which readies the socket.
class AutoplayTestGuide : public eng::Component {
  VEL_TYPE(AutoplayTestGuide)
  VEL_INVOKABLE(AutoplayTestGuide)

 public:
  eng::Ref<eng::SceneObject> hall, box, lid, key, socket, finger;
  bool markBox = true;
  bool hideHint = true;

  AutoplayTestGuide() { setProcess(kUpdate); }
  void fields(eng::FieldVisitor& v) override {
    v.field("hall", hall);
    v.field("box", box);
    v.field("lid", lid);
    v.field("key", key);
    v.field("socket", socket);
    v.field("finger", finger);
    v.field("markBox", markBox);
    v.field("hideHint", hideHint);
  }
  void update() override {
    GameManager* gm = GameManager::instance();
    KestRoomManager* rm = KestRoomManager::instance();
    if (!gm || !rm || !rm->curRoom) return;
    if (hideHint && gm->hintBtn) gm->hintBtn->setActive(false);  // the guide keeps the hint to itself
    const bool inHall = rm->curRoom->object() == hall.get();
    const bool keyTaken = key->getComponent<BaseActionItem>()->hasFinish;
    if (markBox && inHall && !keyTaken) {
      gm->tipForClick(box->position());
      marking_ = true;
    } else if (marking_) {
      gm->RemoveTips();
      marking_ = false;
    }
    BaseActionItem* s = socket->getComponent<BaseActionItem>();
    if (keyTaken && !s->hasReady && !s->hasFinish && !FingerObjIn::instance()->shown()) FingerObjIn::instance()->show();
  }
  void openSocket() {
    FingerObjIn::instance()->hide();
    socket->getComponent<BaseActionItem>()->setReady();
  }

 private:
  bool marking_ = false;
};
VEL_INVOKES(AutoplayTestGuide, eng::Component, VEL_CALL(openSocket))

using autoplay_test::Step;
using autoplay_test::stepsOf;

class AutoplayGuideTest : public autoplay_test::AutoplayRunTest {
 protected:
  void SetUp() override {
    registerGameTypes();
    VEL_REGISTER_COMPONENT(AutoplayTestGuide);
    freshFolder();
  }
  void freshFolder() { AutoplayRunTest::freshFolder("vel_autoplay_guide"); }

  // One run of the game on the test's data folder (kept between runs), playing `scene`;
  // `savedSteps`, when given, is saved as the chapter's step array before it loads.
  autoplay::Result run(const std::string& scene, autoplay::Options o = {}, int chapter = 0,
                       const std::vector<int>& savedSteps = {}) {
    return AutoplayRunTest::run(scene, o, [&] {
      if (!savedSteps.empty()) {
        EXPECT_TRUE(SaveLocalData::SetIntArray(KestData::stepKey(chapter), savedSteps));
      }
    });
  }
  static nlohmann::json guideDoc() {
    std::ifstream in(kGuide);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, true, /*ignore_comments=*/true);
  }

};

// The box is entered by a double tap on the guide's marker (or, with no marker, as the open
// part below the hall that holds the first unfinished step); its lid and key are tapped as the
// box's first ready items; the finger's button readies the socket; back to the hall, where the
// key (tool 0) is dragged onto the socket. The hint is never pressed.
TEST_F(AutoplayGuideTest, AChapterWithoutTheHintIsPlayedByTheGuidesMarkerItemsFingerAndBack) {
  const struct {
    const char* what;
    bool marker;
    const char* entry;
  } cases[] = {
      {"the guide marks the box", true, "double-tapped the room part Hall/Box (the guide's marker)"},
      {"the guide marks nothing", false, "double-tapped the room part Hall/Box (toward the next step)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    freshFolder();
    nlohmann::json doc = guideDoc();
    for (auto& comp : doc["objects"][0]["components"])
      if (comp["type"] == "AutoplayTestGuide") comp["fields"]["markBox"] = c.marker;
    std::vector<std::string> actions;
    autoplay::Options o;
    o.onAction = [&](double, const std::string& what) { actions.push_back(what); };
    const autoplay::Result r = run(dir_->write("guide.json", doc.dump()), o);
    ASSERT_TRUE(r.ok()) << autoplay::formatResult(r);
    EXPECT_EQ(stepsOf(r.finished),
              (std::vector<Step>{{0, "91_0", "DownItem"}, {1, "91_0", "GetItem"}, {2, "91", "UseItem"}}));
    EXPECT_EQ(actions, (std::vector<std::string>{c.entry, "the DownItem gesture on Hall/Box/Lid (without the hint)",
                                                 "the GetItem gesture on Hall/Box/Key (without the hint)",
                                                 "tapped the button the guide's finger points at",
                                                 "pressed the back button (without the hint)",
                                                 "the UseItem gesture on Hall/Socket (without the hint)"}));
    EXPECT_EQ(r.hintPresses, 0);
    EXPECT_EQ(r.guideActions, 6);
    EXPECT_EQ(stored(KestData::stepKey(91)), "1|1|1");
  }
  EXPECT_EQ(log_.errors(), std::vector<std::string>{});
}

// With the hint shown (the chapter controller shows it at the start) it leads to the lid, the key and back to the hall; there the socket is
// not ready, the hint shows nothing, and the guide's finger is followed once.
TEST_F(AutoplayGuideTest, WhenTheHintShowsNothingTheGuideIsFollowedOnce) {
  nlohmann::json doc = guideDoc();
  for (auto& comp : doc["objects"][0]["components"])
    if (comp["type"] == "AutoplayTestGuide") comp["fields"]["hideHint"] = false;
  std::vector<std::string> actions;
  autoplay::Options o;
  o.onAction = [&](double, const std::string& what) { actions.push_back(what); };
  const autoplay::Result r = run(dir_->write("guide_hint.json", doc.dump()), o);
  ASSERT_TRUE(r.ok()) << autoplay::formatResult(r);
  EXPECT_EQ(stepsOf(r.finished),
            (std::vector<Step>{{0, "91_0", "DownItem"}, {1, "91_0", "GetItem"}, {2, "91", "UseItem"}}));
  EXPECT_GE(r.hintPresses, 3);
  EXPECT_EQ(r.guideActions, 1);
  EXPECT_EQ(std::count(actions.begin(), actions.end(), "tapped the button the guide's finger points at"), 1);
  EXPECT_EQ(log_.errors(), std::vector<std::string>{});
}

// An item the player cannot act on (a use-target whose tool is not held) is passed over; with
// nothing else to do and nowhere to go back to, the player waits and is stuck on it.
TEST_F(AutoplayGuideTest, WithNothingToActOnThePlayerWaitsAndIsStuck) {
  autoplay::Options o;
  o.stallSeconds = 6;
  // The lid and the key saved as done, but no tool saved as held.
  const autoplay::Result r = run(kGuide, o, 91, {1, 1, 0});
  // The finger's button readies the socket, but tool 0 is not in the bar (not saved as held).
  EXPECT_EQ(r.outcome, autoplay::Outcome::Stuck) << autoplay::formatResult(r);
  EXPECT_EQ(r.stuckOn.index, 2);
  EXPECT_EQ(r.finished.size(), 0u);
  EXPECT_EQ(r.hintPresses, 0);
}

struct ResumeCase {
  const char* what;
  std::string scene;
  int chapter, steps;
  int stopAfter;
};

// A run stopped after N steps leaves them saved; a second run on the same folder starts from
// them and finishes the chapter.
TEST_F(AutoplayGuideTest, ARunStoppedAfterSomeStepsIsFinishedByTheNextRun) {
  const ResumeCase cases[] = {
      {"the workshop after its first step", kWorkshop, 90, 9, 1},
      {"the workshop after four steps", kWorkshop, 90, 9, 4},
      {"the workshop one step before its end", kWorkshop, 90, 9, 8},
      {"the guide chapter after the lid", kGuide, 91, 3, 1},
      {"the guide chapter after the key", kGuide, 91, 3, 2},
  };
  for (const ResumeCase& c : cases) {
    SCOPED_TRACE(c.what);
    freshFolder();
    autoplay::Options o;
    o.stopAfterSteps = c.stopAfter;
    const autoplay::Result first = run(c.scene, o);
    ASSERT_EQ(first.outcome, autoplay::Outcome::Stopped) << autoplay::formatResult(first);
    EXPECT_EQ(int(first.finished.size()), c.stopAfter);
    EXPECT_EQ(autoplay::formatResult(first).rfind("stopped as asked after " + std::to_string(c.stopAfter) + " steps", 0),
              0u)
        << autoplay::formatResult(first);

    const autoplay::Result second = run(c.scene);
    ASSERT_TRUE(second.ok()) << autoplay::formatResult(second);
    EXPECT_EQ(second.restored, c.stopAfter);
    EXPECT_EQ(int(second.finished.size()), c.steps - c.stopAfter);
    std::string all = "1";
    for (int i = 1; i < c.steps; ++i) all += "|1";
    EXPECT_EQ(stored(KestData::stepKey(c.chapter)), all);
  }
  EXPECT_EQ(log_.errors(), std::vector<std::string>{});
}

// Each frame advances the game by the frame time asked: a coarser one plays the same chapter
// in about as many simulated seconds and fewer frames.
TEST_F(AutoplayGuideTest, EachFrameIsTheFrameTimeAsked) {
  std::uint64_t framesAt60 = 0;
  for (const float dt : {1.0f / 60.0f, 1.0f / 30.0f}) {
    SCOPED_TRACE(dt);
    freshFolder();
    autoplay::Options o;
    o.frameSeconds = dt;
    const autoplay::Result r = run(kWorkshop, o);
    ASSERT_TRUE(r.ok()) << autoplay::formatResult(r);
    EXPECT_NEAR(r.seconds, double(r.frames) * double(dt), 1e-3);
    if (framesAt60 == 0)
      framesAt60 = r.frames;
    else
      EXPECT_LT(r.frames, framesAt60 * 3 / 4);
  }
}

}  // namespace
