// What the autoplayer refuses to do and what it waits for: a tap through something in front
// of the target (a wall it would hit, a shape drawn before it), a tap under the interface, and
// a target off the screen that a look around brings into view; and a chapter whose steps are
// all done but whose end the store never held.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/component_registry.h"
#include "game/core/kest_data.h"
#include "game/register_game.h"
#include "game/room/base_room_part.h"
#include "tests/tools/autoplay/autoplay_run_fixture.h"
#include "tools/autoplay/autoplay.h"

namespace {

using nlohmann::json;

// A hall whose one step, a tap, records the chapter when `records` is set.
class RecordingHall : public BaseRoomPart {
  VEL_ROOM_SCRIPT(RecordingHall)

 public:
  bool records = true;
  void fields(eng::FieldVisitor& v) override {
    // The base's fields are visited too, since the scene also sets `id` and `allActionItem` on
    // this component.
    BaseRoomPart::fields(v);
    v.field("records", records);
  }
  void step0(bool isNow) override {
    // A call with isNow false records nothing. With `records` off the step still finishes but the
    // chapter's end never reaches the store, which is what the last test needs.
    if (isNow && records) KestData::Instance()->setCurLvl(3);
  }
};
VEL_REACTIONS(RecordingHall, BaseRoomPart, VEL_REACT(step0))

// Chapter 16 (the third): the hint button, the marker, the hall with its button, and whatever
// a case adds to the hall and the interface.
json chapter(bool records, const json& hallExtras, const json& uiExtras, const json& button) {
  // The names here are half of a contract: the GameManager fields below find these objects by
  // paths such as UI/HintBtn and UI/Cding/CdImg, so a rename must be made in both places.
  json ui = json::array({
      {{"name", "HintBtn"},
       {"layer", "UI"},
       {"components",
        {{{"type", "UiRect"},
          {"fields",
           {{"anchorMin", {1, 1}}, {"anchorMax", {1, 1}}, {"pivot", {1, 1}}, {"anchoredPosition", {-20, -20}},
            {"sizeDelta", {80, 80}}}}},
         {{"type", "UiImage"}},
         {{"type", "UiButton"}, {"fields", {{"onClick", {{{"target", "Chapter"}, {"method", "onHint"}}}}}}}}}},
      {{"name", "Cding"},
       {"layer", "UI"},
       {"active", false},
       {"components",
        {{{"type", "UiRect"},
          {"fields",
           {{"anchorMin", {1, 1}}, {"anchorMax", {1, 1}}, {"pivot", {1, 1}}, {"anchoredPosition", {-20, -20}},
            {"sizeDelta", {80, 80}}}}},
         {{"type", "UiImage"}}}},
       {"children",
        {{{"name", "CdImg"},
          {"layer", "UI"},
          {"components",
           {{{"type", "UiRect"}},
            {{"type", "UiImage"}, {"fields", {{"raycastTarget", false}, {"imageType", 1}, {"fillMethod", 4}}}}}}}}}},
      {{"name", "PopUICont"}, {"layer", "UI"}, {"components", {{{"type", "UiRect"}}}}},
      {{"name", "ClickCont"},
       {"layer", "UI"},
       {"components",
        {{{"type", "UiRect"}, {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}}}}},
  });
  // The extras must be json arrays. Iterating a json object yields its values, so a bare object
  // would be taken apart into separate children.
  for (const json& e : uiExtras) ui.push_back(e);
  // The step is found as Hall/Button in allStepArr and as ./Button in allActionItem, so `button`
  // must keep the name that buttonAt gives it.
  json hall = json::array({button});
  for (const json& e : hallExtras) hall.push_back(e);
  // One room and one step: allStepArr has a single entry, so the saved step array is "0" until the
  // button is done. Children of the hall are placed relative to it, and the hall is raised by 1.6,
  // so a button at (0, 0, 3) stands at (0, 1.6, 3) in the world.
  return {
      {"name", "ReachChapter"},
      {"templates",
       {{"ClickObj",
         {{"name", "ClickObj"},
          {"layer", "UI"},
          {"components",
           {{{"type", "UiRect"}, {"fields", {{"sizeDelta", {56, 56}}}}},
            {{"type", "UiImage"}, {"fields", {{"raycastTarget", false}}}}}}}}}},
      {"objects",
       {{{"name", "Chapter"},
         {"components",
          {{{"type", "GameManager"},
            {"fields",
             {{"allStepArr", {"Hall/Button"}},
              {"hintBtn", "UI/HintBtn"},
              {"cding", "UI/Cding"},
              {"cdImg", "UI/Cding/CdImg"},
              {"popUICont", "UI/PopUICont"},
              {"clickCont", "UI/ClickCont"}}}},
           {{"type", "KestRoomManager"}, {"fields", {{"initRoom", "Hall"}}}},
           {{"type", "KestTouchManager"}}}}},
        {{"name", "CameraRig"},
         {"components", {{{"type", "KestCamerManager"}, {"fields", {{"camTransform", "./MainCamera"}}}}}},
         {"children", {{{"name", "MainCamera"}, {"components", {{{"type", "Camera"}, {"fields", {{"isMain", true}}}}}}}}}},
        {{"name", "UI"}, {"layer", "UI"}, {"components", {{{"type", "Canvas"}}}}, {"children", ui}},
        {{"name", "Hall"},
         {"transform", {{"position", {0, 1.6, 0}}}},
         {"components",
          {{{"type", "RecordingHall"},
            {"fields", {{"id", "16"}, {"allActionItem", {"./Button"}}, {"records", records}}}}}},
         {"children", hall}}}}};
}

// The DownItem is the chapter's only step. Its collider gives the touch ray something to hit.
json buttonAt(double x, double y, double z) {
  return {{"name", "Button"},
          {"transform", {{"position", {x, y, z}}, {"scale", 0.3}}},
          {"collider", {{"type", "box"}}},
          {"shape", "box"},
          {"material", {{"color", "#c0392b"}}},
          {"components", {{{"type", "DownItem"}}}}};
}

// A box in the hall, drawn, with or without a collider.
json boxAt(const char* name, double x, double y, double z, double size, bool collider) {
  json o = {{"name", name},
            {"transform", {{"position", {x, y, z}}, {"scale", size}}},
            {"shape", "box"},
            {"material", {{"color", "#7f8c8d"}}}};
  // The collider decides which refusal a box causes: with one the touch would hit the box and the
  // target is "covered by" it; without one the box is only drawn, and the target is "hidden
  // behind" it.
  if (collider) o["collider"] = {{"type", "box"}};
  return o;
}

// An interface panel over the middle of the screen.
json panel() {
  // Unlike the tap marker and CdImg, the image does not turn raycastTarget off, and the panel case
  // relies on it being in the way of a touch.
  return {{"name", "Panel"},
          {"layer", "UI"},
          {"components",
           {{{"type", "UiRect"}, {"fields", {{"sizeDelta", {400, 300}}}}}, {{"type", "UiImage"}}}}};
}

class AutoplayReachTest : public autoplay_test::AutoplayRunTest {
 protected:
  // The types must be registered before a scene that names RecordingHall is loaded.
  void SetUp() override {
    registerGameTypes();
    VEL_REGISTER_COMPONENT(RecordingHall);
    freshFolder("vel_autoplay_reach");
    openRun();
  }
  // The stall bound is set here to 20 s whatever the caller passed; the other options are kept.
  // The scene is written into the current folder, so freshFolder must come first.
  autoplay::Result playDoc(const json& doc, autoplay::Options o = {}) {
    o.stallSeconds = 20;
    return play(dir_->write("chapter.json", doc.dump(2)), o);
  }
};

struct ReachCase {
  const char* what;
  json button;
  json hallExtras;
  json uiExtras;
  autoplay::Outcome outcome;
  // Never null, because the test reads its first character to tell whether a reason is expected.
  const char* says;  // in the reason ("" for a finished run)
};

TEST_F(AutoplayReachTest, ATargetIsTouchedOnlyWhereAPersonCouldTouchIt) {
  // The wall and the full screen, 1.2 in size at z 2, stand squarely before the 0.3 button at z 3.
  // The half screen is centred at x -0.2 and 0.3 wide, so it ends at x -0.05 while the button
  // spans -0.15 to 0.15, and part of the button stays in view. The button at (6, 0, 1) lies about
  // 80 degrees away from the z axis on which the others stand.
  const ReachCase cases[] = {
      {"in plain view", buttonAt(0, 0, 3), json::array(), json::array(), autoplay::Outcome::Finished, ""},
      {"behind a wall the touch would hit", buttonAt(0, 0, 3), {boxAt("Wall", 0, 0, 2, 1.2, true)}, json::array(),
       autoplay::Outcome::Unreachable, "covered by Hall/Wall"},
      {"behind a screen drawn before it, with no collider", buttonAt(0, 0, 3),
       {boxAt("Screen", 0, 0, 2, 1.2, false)}, json::array(), autoplay::Outcome::Unreachable,
       "hidden behind Hall/Screen"},
      {"under an interface panel", buttonAt(0, 0, 3), json::array(), {panel()}, autoplay::Outcome::Unreachable,
       "under the interface element UI/Panel"},
      {"half hidden: tapped where it shows", buttonAt(0, 0, 3), {boxAt("Screen", -0.2, 0, 2.5, 0.3, false)},
       json::array(), autoplay::Outcome::Finished, ""},
      {"off to the side: the player looks round to it", buttonAt(6, 0, 1), json::array(), json::array(),
       autoplay::Outcome::Finished, ""},
  };
  for (const ReachCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Both modes must end the same way, so an obstacle that stops the player with hints must stop
    // it without skips too.
    for (bool noSkip : {false, true}) {
      SCOPED_TRACE(noSkip ? "without skips" : "with hints");
      // Each run needs its own folder, or steps saved by the run before would already count as
      // done.
      freshFolder("vel_autoplay_reach");
      openRun();
      autoplay::Options o;
      o.noSkip = noSkip;
      // `records` is true in all these cases, so a finished step also records the chapter and the
      // outcome can be Finished rather than NotRecorded.
      const autoplay::Result r = playDoc(chapter(true, c.hallExtras, c.uiExtras, c.button), o);
      EXPECT_EQ(r.outcome, c.outcome) << autoplay::formatResult(r);
      if (*c.says) {
        EXPECT_NE(r.reason.find(c.says), std::string::npos) << r.reason;
        EXPECT_NE(r.reason.find("Hall/Button (room part 16)"), std::string::npos) << r.reason;
        // The single step is still saved as not done, so the refusal came before any gesture
        // finished the button.
        EXPECT_EQ(stored(KestData::stepKey(16)), "0") << "nothing was tapped through";
      }
    }
  }
}

TEST_F(AutoplayReachTest, EveryStepDoneIsNotEnoughTheStoreMustHoldTheChaptersEnd) {
  const autoplay::Result recorded = playDoc(chapter(true, json::array(), json::array(), buttonAt(0, 0, 3)));
  EXPECT_EQ(recorded.outcome, autoplay::Outcome::Finished) << autoplay::formatResult(recorded);
  // Two numbers are at work: the step array is keyed by the chapter's id, 16, while the finished
  // chapters show the 3 that step0 passes to setCurLvl. Once the end is recorded, the step array
  // is gone from the store.
  EXPECT_EQ(recorded.record, "finished chapters 3; finishStepArr16 deleted");

  // In the first run's folder chapter 3 is already recorded, which would hide that the second run
  // records nothing.
  freshFolder("vel_autoplay_reach");
  openRun();
  const autoplay::Result lost = playDoc(chapter(false, json::array(), json::array(), buttonAt(0, 0, 3)));
  EXPECT_EQ(lost.outcome, autoplay::Outcome::NotRecorded);
  // The one step is done and its array is still there, 1 of 1, yet no chapter is counted as
  // finished; that pairing is what separates NotRecorded from Finished.
  EXPECT_EQ(lost.record, "finished chapters 0; finishStepArr16 holds 1 of 1 steps");
  EXPECT_NE(autoplay::formatResult(lost).find("not recorded: every step of chapter 16 is finished"),
            std::string::npos)
      << autoplay::formatResult(lost);
}

}  // namespace
