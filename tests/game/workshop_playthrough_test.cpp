// The whole workshop played headless through the real finger path, as a player would: double
// taps into the room parts, the back control up the tree, taps on items, tools taken into the
// bar and dragged onto their target, the lens's close-up opened from the bar. The saved
// progress is checked after every step, and a restart halfway must bring back exactly what
// was there. A second run follows the hint button alone from the first step to the last.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_manager.h"
#include "game/core/kest_manager.h"
#include "game/interaction/base_action_item.h"
#include "game/interaction/inventory.h"
#include "game/interaction/item.h"
#include "game/room/base_room_part.h"
#include "tests/game/interaction/interaction_world.h"

namespace {

using interaction::InteractionTest;

// The hint's cool-down in frames, with a little margin.
constexpr int kCoolDownFrames = KestManager::kDefaultCdTimes * 60 + 10;

class WorkshopPlaythrough : public InteractionTest {
 protected:
  // ---- looking ----
  // A screen point whose ray reaches `path` first: its centre, else the nearest such point
  // around it (the part's own items may cover its centre).
  std::optional<eng::Vec2> pointOn(const std::string& path) const {
    eng::SceneObject* o = find(path);
    if (!o) return std::nullopt;
    const eng::Vec2 c = screenPointOf(path);
    std::optional<eng::Vec2> best;
    float bestDist = 0;
    for (int dy = -200; dy <= 200; dy += 8)
      for (int dx = -200; dx <= 200; dx += 8) {
        const eng::Vec2 p = c + eng::Vec2(float(dx), float(dy));
        const float d = glm::length(p - c);
        if ((!best || d < bestDist) && sceneHitAt(p) == o &&
            eng::raycast(*world_, p, 1u << eng::kUILayer).empty()) {
          best = p;
          bestDist = d;
        }
      }
    return best;
  }

  // ---- playing ----
  // Frames until a camera move is over; fails when it does not end.
  void waitMove() {
    ASSERT_NO_FATAL_FAILURE(waitForInput());
    ASSERT_FALSE(rig()->isMoving());
  }
  // Two quick taps on a room part, then the flight into it.
  void enter(const std::string& path, const std::string& id) {
    const std::optional<eng::Vec2> at = pointOn(path);
    ASSERT_TRUE(at.has_value()) << path << " cannot be touched from " << curPart();
    const std::string from = curPart();
    tap(*at);
    EXPECT_TRUE(input().isOn()) << "one tap does not move";
    EXPECT_EQ(curPart(), from);
    tap(*at);
    EXPECT_FALSE(input().isOn()) << "the second tap starts the flight";
    ASSERT_NO_FATAL_FAILURE(waitMove());
    ASSERT_EQ(curPart(), id);
  }
  // A drag on nothing turns the camera; then frames until the view has caught up.
  void look(const eng::Vec2& delta) {
    drag(emptyPoint(), delta);
    steps(60);
  }
  // The back control: up one level of the room tree.
  void back(const std::string& to) {
    ASSERT_NO_FATAL_FAILURE(tapUi("UI/UpBtn"));
    ASSERT_NO_FATAL_FAILURE(waitMove());
    ASSERT_EQ(curPart(), to);
  }
  // Drags the tool in slot `i` from the bar onto a room item, held long enough to be a drop.
  void dragToolOnto(std::size_t i, const std::string& path) {
    const eng::Vec2 to = screenPointOf(path);
    ASSERT_EQ(sceneHitAt(to), find(path)) << path << " is not under its screen point";
    dragSlotTo(i, to, 24);
  }
  // What a finger at a screen point reaches: the touchable interface element (or button)
  // there, else the room object; "nothing" when neither.
  std::string touchedAt(const eng::Vec2& px) const {
    const std::vector<eng::UiHit> ui = eng::raycast(*world_, px, 1u << eng::kUILayer);
    if (!ui.empty()) {
      if (auto* t = eng::findInParents<BaseTouchObject>(ui.front().object)) return t->object()->name();
      if (auto* b = eng::findInParents<eng::UiButton>(ui.front().object)) return b->object()->name();
      return ui.front().object->name();
    }
    eng::SceneObject* o = sceneHitAt(px);
    return o ? o->name() : std::string("nothing");
  }

  // ---- the bar ----
  // Taps a slot of the bar (a short tap: the tool's close-up opens or closes).
  void tapSlot(std::size_t i) {
    ASSERT_NE(slot(i), nullptr);
    tap(slotPoint(i));
  }

  // ---- the state a restart must bring back ----
  // Every room part (revealed, touchable) and action item (finished, ready, touchable, shown),
  // the held tools in slot order, the current part.
  std::vector<std::string> snapshot() const {
    std::vector<std::string> out;
    out.push_back("current " + curPart());
    for (const auto& ref : rm()->allRoomPart) {
      const BaseRoomPart* p = ref.get();
      if (!p) continue;
      out.push_back("part " + p->id + (p->canOn ? " revealed" : " hidden") + (p->enabled() ? " on" : " off"));
      for (const auto& a : p->allActionItem) {
        if (!a) continue;
        const eng::MeshRenderer* mesh = a->object()->getComponent<eng::MeshRenderer>();
        out.push_back("  " + a->object()->name() + (a->hasFinish ? " finished" : "") +
                      (a->hasReady ? " ready" : " not-ready") + (a->enabled() ? " on" : " off") +
                      (a->object()->activeSelf() ? "" : " gone") + (mesh && !mesh->visible ? " unseen" : ""));
      }
    }
    for (const auto& s : bar()->allItem)
      out.push_back("slot " + (s ? std::to_string(s->id) + (s->hasItem ? " held" : "") : std::string("?")));
    return out;
  }
};

// One step of the chapter as a player does it, and the saved progress after it.
struct Move {
  const char* what;
  std::function<void()> play;
  const char* steps;  // "finishStepArr90" (steps in list order: Switch, Bell, Key, Book, Seal, Wrench, Lens, Socket)
  const char* held;   // "getToolArr90" ("" when the key is gone)
};

TEST_F(WorkshopPlaythrough, TheWholeChapterByFingersSurvivesARestartHalfway) {
  ASSERT_EQ(stepKey(), "0|0|0|0|0|0|0|0|0");
  ASSERT_EQ(curPart(), "90");
  ASSERT_FALSE(part("90_1")->canOn) << "the shelf starts hidden";

  const std::vector<Move> moves = {
      {"the switch reveals the shelf",
       [this] {
         ASSERT_FALSE(part("90_1")->enabled());
         ASSERT_NO_FATAL_FAILURE(tapItem("Hall/Switch"));
         EXPECT_TRUE(part("90_1")->canOn);
         EXPECT_TRUE(part("90_1")->enabled()) << "at once, in the hall";
       },
       "1|0|0|0|0|0|0|0|0", ""},
      {"the lens is taken",
       [this] {
         ASSERT_NO_FATAL_FAILURE(take("Hall/Lens"));
         EXPECT_EQ(slotIds(), (std::vector<int>{1, -1, -1, -1, -1}));
       },
       "1|0|0|0|0|0|1|0|0", "1"},
      {"the wrench is taken below it",
       [this] {
         ASSERT_NO_FATAL_FAILURE(take("Hall/Wrench"));
         EXPECT_EQ(slotIds(), (std::vector<int>{1, 0, -1, -1, -1}));
         EXPECT_TRUE(slot(1)->hasItem);
       },
       "1|0|0|0|0|1|1|0|0", "1|0"},
      {"the bell on the desk makes the book ready",
       [this] {
         ASSERT_NO_FATAL_FAILURE(enter("Hall/Desk", "90_0"));
         ASSERT_FALSE(item("Hall/Shelf/Book")->hasReady);
         ASSERT_NO_FATAL_FAILURE(tapItem("Hall/Desk/Bell"));
         EXPECT_TRUE(item("Hall/Shelf/Book")->hasReady);
       },
       "1|1|0|0|0|1|1|0|0", "1|0"},
      {"the key in the drawer reveals the box",
       [this] {
         ASSERT_FALSE(part("90_0_1")->canOn);
         ASSERT_NO_FATAL_FAILURE(enter("Hall/Desk/Drawer", "90_0_0"));
         ASSERT_NO_FATAL_FAILURE(tapItem("Hall/Desk/Drawer/Key"));
         EXPECT_TRUE(part("90_0_1")->canOn);
         EXPECT_FALSE(part("90_0_1")->enabled()) << "it lies on the desk, not in the drawer";
         // Back to the desk, where the box can be touched now, and by the mat's double tap
         // straight to the hall.
         ASSERT_NO_FATAL_FAILURE(back("90_0"));
         EXPECT_TRUE(part("90_0_1")->enabled());
         const eng::Vec2 mat = screenPointOf("Hall/Desk/Mat");
         ASSERT_EQ(sceneHitAt(mat), find("Hall/Desk/Mat"));
         tap(mat);
         tap(mat);
         ASSERT_NO_FATAL_FAILURE(waitMove());
         EXPECT_EQ(curPart(), "90");
       },
       "1|1|1|0|0|1|1|0|0", "1|0"},
      {"the book on the shelf",
       [this] {
         // The box restored with the desk, and the back control two levels up.
         ASSERT_NO_FATAL_FAILURE(enter("Hall/Desk", "90_0"));
         ASSERT_NO_FATAL_FAILURE(enter("Hall/Desk/Box", "90_0_1"));
         ASSERT_NO_FATAL_FAILURE(back("90_0"));
         ASSERT_NO_FATAL_FAILURE(back("90"));
         // The shelf stands to the right: the hall's view turns as far as it goes.
         look(eng::Vec2(-400, 0));
         EXPECT_NEAR(rig()->currentY, 45, 0.5f);
         ASSERT_NO_FATAL_FAILURE(enter("Hall/Shelf", "90_1"));
         ASSERT_NO_FATAL_FAILURE(tapItem("Hall/Shelf/Book"));
         ASSERT_NO_FATAL_FAILURE(back("90"));  // by the shelf's back view
       },
       "1|1|1|1|0|1|1|0|0", "1|0"},
      {"the wrench dragged onto the socket",
       [this] {
         ASSERT_NO_FATAL_FAILURE(dragToolOnto(1, "Hall/Socket"));
         EXPECT_TRUE(socketShown());
         EXPECT_EQ(slotIds(), (std::vector<int>{1, -1, -1, -1, -1}));
       },
       "1|1|1|1|0|1|1|1|0", "1"},
      {"the seal in the lens's close-up",
       [this] {
         ASSERT_NO_FATAL_FAILURE(tapSlot(0));
         ASSERT_EQ(rm()->curPopRoom.get(), part("pop_0"));
         ASSERT_EQ(rayCamera(), touch()->popCam.get());
         ASSERT_NO_FATAL_FAILURE(tapItem("Pops/pop0/Seal"));
         ASSERT_NO_FATAL_FAILURE(tapUi("UI/BackBtn"));
         EXPECT_EQ(rm()->curPopRoom.get(), nullptr);
         EXPECT_EQ(curPart(), "90");
         EXPECT_EQ(slotIds(), (std::vector<int>{1, -1, -1, -1, -1})) << "the lens is only looked at";
       },
       "1|1|1|1|1|1|1|1|0", "1"},
      {"the chest: a flight, the lid, the finale",
       [this] {
         ASSERT_TRUE(item("Hall/Chest")->hasReady) << "the book made it ready";
         ASSERT_NO_FATAL_FAILURE(tapItem("Hall/Chest"));
         steps(2);
         EXPECT_FALSE(input().isOn()) << "the flight runs with input off";
         ASSERT_NO_FATAL_FAILURE(waitForInput());
         EXPECT_EQ(curPart(), "90") << "the script takes the camera back into the hall";
         steps(2);
         EXPECT_FALSE(gm()->allCanClick) << "the lid opens with the gate closed";
         for (int n = 0; n < 600 && !gm()->allCanClick; ++n) steps(1);
         EXPECT_TRUE(gm()->allCanClick);
         EXPECT_NEAR(find("Hall/Chest/Lid")->localEulerAngles().x, 285, 0.5f);
         stepSeconds(2.5f);
         EXPECT_TRUE(find("Hall/Chest/Glow")->activeSelf());
         EXPECT_EQ(countLines("workshop finished"), 1);
       },
       "1|1|1|1|1|1|1|1|1", "1"},
  };

  constexpr std::size_t kRestartAfter = 5;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const Move& m = moves[i];
    SCOPED_TRACE(std::to_string(i + 1) + ": " + m.what);
    m.play();
    if (HasFatalFailure()) return;
    EXPECT_EQ(stepKey(), m.steps);
    EXPECT_EQ(heldKey(), m.held);
    EXPECT_TRUE(input().isOn());

    if (i + 1 == kRestartAfter) {
      SCOPED_TRACE("restart");
      const std::vector<std::string> before = snapshot();
      ASSERT_NO_FATAL_FAILURE(restart());
      EXPECT_EQ(snapshot(), before);
      EXPECT_EQ(stepKey(), m.steps);
      EXPECT_EQ(heldKey(), m.held);
    }
  }
  for (const auto& step : gm()->allStepArr) EXPECT_TRUE(step->hasFinish) << step->object()->name();
  EXPECT_EQ(errors(), std::vector<std::string>{});

  // A restart shows the finished chest as live play left it, without playing anything.
  const eng::Vec3 lid = find("Hall/Chest/Lid")->localEulerAngles();
  const float glow = find("Hall/Chest/Glow")->getComponent<eng::MeshRenderer>()->getFloat("qiangdu");
  log_.clear();
  ASSERT_NO_FATAL_FAILURE(restart());
  EXPECT_TRUE(input().isOn());
  EXPECT_NEAR(find("Hall/Chest/Lid")->localEulerAngles().x, lid.x, 0.01f);
  EXPECT_TRUE(find("Hall/Chest/Glow")->activeSelf());
  EXPECT_NEAR(find("Hall/Chest/Glow")->getComponent<eng::MeshRenderer>()->getFloat("qiangdu"), glow, 0.01f);
  EXPECT_EQ(countLines("workshop finished"), 0) << "the finale's signal is not replayed";
}

// ---- the back control ----

// It climbs one level and no further, stays still behind a window, and with a close-up
// open it only closes the close-up.
TEST_F(WorkshopPlaythrough, TheBackControlClimbsOneLevelOnlyWhereItMay) {
  const eng::Vec3 hall = rig()->object()->position();
  ASSERT_NO_FATAL_FAILURE(tapUi("UI/UpBtn"));
  EXPECT_TRUE(input().isOn()) << "the hall is the top";
  steps(30);
  EXPECT_EQ(curPart(), "90");
  EXPECT_EQ(rig()->object()->position(), hall);

  ASSERT_NO_FATAL_FAILURE(take("Hall/Lens"));
  ASSERT_NO_FATAL_FAILURE(enter("Hall/Desk", "90_0"));
  ASSERT_NO_FATAL_FAILURE(tapUi("UI/OptionsBtn"));
  ASSERT_NO_FATAL_FAILURE(tapUi("UI/UpBtn"));
  EXPECT_TRUE(input().isOn()) << "a window is open";
  steps(30);
  EXPECT_EQ(curPart(), "90_0");
  ASSERT_NO_FATAL_FAILURE(tapUi("UI/PopUICont/OptionWin/Close"));
  stepSeconds(0.5f);  // the window fades out before it gives the game back

  const eng::Vec3 desk = rig()->object()->position();
  ASSERT_NO_FATAL_FAILURE(tapSlot(0));
  ASSERT_EQ(rm()->curPopRoom.get(), part("pop_0"));
  ASSERT_NO_FATAL_FAILURE(tapUi("UI/UpBtn"));
  EXPECT_EQ(rm()->curPopRoom.get(), nullptr);
  EXPECT_TRUE(touch()->isMain);
  EXPECT_TRUE(input().isOn());
  steps(30);
  EXPECT_EQ(curPart(), "90_0") << "closing the close-up is the whole way back";
  EXPECT_EQ(rig()->object()->position(), desk);

  ASSERT_NO_FATAL_FAILURE(back("90"));
  EXPECT_EQ(rig()->object()->position(), hall);
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

// ---- the hint alone ----

// What one press of the hint button leads to: the part the camera is in afterwards, what
// the player then taps where the tap marker points (nothing: no marker), whether the hint
// cools down, and the saved progress.
struct HintPress {
  const char* part;
  const char* tapped;
  bool cools;
  const char* steps;
  const char* held;
};

// Each press either moves the camera one level toward the first unfinished step's part or,
// once there, shows that step's hint: a marker the player taps, or the hint does the step
// itself (a tool is taken, a held tool flies onto its target). Before each press the
// cool-down of the last shown hint is waited out.
TEST_F(WorkshopPlaythrough, TheHintButtonAloneWalksToEachStepInTurn) {
  const HintPress presses[] = {
      {"90", "Switch", true, "1|0|0|0|0|0|0|0|0", ""},
      {"90", "", true, "1|0|0|0|0|1|0|0|0", "0"},       // the hint takes the wrench
      {"90", "", true, "1|0|0|0|0|1|1|0|0", "0|1"},     // and the lens
      {"90", "", true, "1|0|0|0|0|1|1|1|0", "1"},       // and flies the wrench to the socket
      {"90_0", "", false, "1|0|0|0|0|1|1|1|0", "1"},    // the bell is next: down to the desk
      {"90_0", "Bell", true, "1|1|0|0|0|1|1|1|0", "1"},
      {"90_0_0", "", false, "1|1|0|0|0|1|1|1|0", "1"},  // the mat is no step: on to the key
      {"90_0_0", "Key", true, "1|1|1|0|0|1|1|1|0", "1"},
      {"90_0", "", false, "1|1|1|0|0|1|1|1|0", "1"},    // the book is in another branch: up
      {"90", "", false, "1|1|1|0|0|1|1|1|0", "1"},
      {"90_1", "", false, "1|1|1|0|0|1|1|1|0", "1"},    // and down to the shelf
      {"90_1", "Book", true, "1|1|1|1|0|1|1|1|0", "1"},
      {"pop_0", "ItemSlot", false, "1|1|1|1|0|1|1|1|0", "1"},  // the seal's tool: the marker on its slot
      {"pop_0", "Seal", true, "1|1|1|1|1|1|1|1|0", "1"},
      {"90_1", "", false, "1|1|1|1|1|1|1|1|0", "1"},  // the chest: out of the close-up first,
      {"90", "", false, "1|1|1|1|1|1|1|1|0", "1"},    // back where it was opened, then up
      {"90", "Chest", true, "1|1|1|1|1|1|1|1|1", "1"},
  };
  for (std::size_t i = 0; i < std::size(presses); ++i) {
    const HintPress& h = presses[i];
    SCOPED_TRACE("press " + std::to_string(i + 1) + " in " + curPart());
    for (int n = 0; n < kCoolDownFrames && !hintShown(); ++n) steps(1);
    ASSERT_TRUE(hintShown()) << "the cool-down did not end";

    ASSERT_NO_FATAL_FAILURE(pressHint());
    EXPECT_EQ(coolingShown(), h.cools);
    EXPECT_EQ(hintShown(), !h.cools);
    ASSERT_NO_FATAL_FAILURE(waitMove());
    waitLanded();
    std::string tapped;
    if (markerShown()) {
      const eng::Vec2 at = markerAt();
      tapped = touchedAt(at);
      tap(at);
      waitLanded();
      // A scripted scene may follow (the chest's flight and lid): until the player may go on.
      ASSERT_NO_FATAL_FAILURE(waitForInput());
      steps(2);
      for (int n = 0; n < 600 && !gm()->allCanClick; ++n) steps(1);
    }
    EXPECT_EQ(tapped, h.tapped);
    EXPECT_EQ(curPart(), h.part);
    EXPECT_EQ(stepKey(), h.steps);
    EXPECT_EQ(heldKey(), h.held);
    EXPECT_TRUE(input().isOn());
    if (HasFatalFailure()) return;
  }
  for (const auto& step : gm()->allStepArr) EXPECT_TRUE(step->hasFinish) << step->object()->name();
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

}  // namespace
