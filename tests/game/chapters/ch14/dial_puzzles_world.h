#pragma once
// A one-room chapter for the eight-trigram dials and the turning line tiles, in a headless
// world driven through the real finger path (the headless platform's scripted fingers, one
// frame per change). The room counts its step reactions, live and restored; sounds are
// recorded; scene variants are made by editing the scene text before it is loaded.
//
// Layout, all facing the camera from 3 units away: the four dials of the BaGua puzzle in a
// row above (eighth-turn segments, scene pose = segment 0), three tiles of the line puzzle
// in a row below (scene rotation = their curIndex quarter about (0, 0, -1)):
//   Tile0 curIndex 0, accepts {1, 3} (a straight line)
//   Tile1 curIndex 2, accepts {2}    (fits at the start)
//   Tile2 curIndex 1, accepts {3}
// Neither puzzle's own object has a collider.
//
// A counter-clockwise finger adds a positive angle, and a positive turn shows
// counter-clockwise on the screen only about an axis that points away from the camera. So
// each piece's turning axis points away from the camera: the dials (Axis (0, 1, 0)) are
// pitched +90 degrees, which lays their own y along the view; the tiles (Axis (0, 0, -1))
// rest at the identity, as the hint and the restore require, under a puzzle object turned
// half round about y, which points their own -z away from the camera (and shows Tile0 on
// the right).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "game/chapters/ch14/ba_gua_game.h"
#include "game/chapters/ch14/drag_line_conn_game.h"
#include "game/core/game_hooks.h"
#include "game/core/kest_data.h"
#include "game/room/base_room_part.h"
#include "tests/support/temp_folder.h"
#include "tests/support/workshop_fixture.h"
#include "tools/autoplay/finger_trace.h"

namespace dialpuzzles {

// The room: counts each step's reactions (step0 the dials, step1 the tiles).
class DialPuzzleRoom : public BaseRoomPart {
  VEL_ROOM_SCRIPT(DialPuzzleRoom)

 public:
  int live[2] = {0, 0};
  int restored[2] = {0, 0};
  void step0(bool isNow) override { ++(isNow ? live : restored)[0]; }
  void step1(bool isNow) override { ++(isNow ? live : restored)[1]; }
};

inline const char* const kScene = R"json({
  "name": "DialPuzzleRoom",
  "templates": {
    "ClickObj": {
      "name": "ClickObj", "layer": "UI",
      "components": [
        { "type": "UiRect", "fields": { "sizeDelta": [56, 56] } },
        { "type": "UiImage", "fields": { "color": [1, 0.85, 0.1, 0.9], "raycastTarget": false } }
      ]
    }
  },
  "objects": [
    {
      "name": "Chapter",
      "components": [
        { "type": "GameManager",
          "fields": { "allStepArr": ["Hall/BaGua", "Hall/Lines"],
                      "hintBtn": "UI/HintBtn", "cding": "UI/Cding", "cdImg": "UI/Cding/CdImg",
                      "popUICont": "UI/PopUICont", "clickCont": "UI/ClickCont" } },
        { "type": "KestRoomManager", "fields": { "initRoom": "Hall" } },
        { "type": "KestTouchManager" }
      ]
    },
    {
      "name": "CameraRig",
      "components": [ { "type": "KestCamerManager", "fields": { "camTransform": "./MainCamera" } } ],
      "children": [ { "name": "MainCamera", "components": [ { "type": "Camera", "fields": { "isMain": true } } ] } ]
    },
    {
      "name": "UI", "layer": "UI",
      "components": [ { "type": "Canvas" } ],
      "children": [
        { "name": "HintBtn", "layer": "UI",
          "components": [
            { "type": "UiRect", "fields": { "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                            "anchoredPosition": [-20, -20], "sizeDelta": [80, 80] } },
            { "type": "UiImage" },
            { "type": "UiButton", "fields": { "onClick": [ { "target": "Chapter", "method": "onHint" } ] } } ] },
        { "name": "Cding", "layer": "UI", "active": false,
          "components": [
            { "type": "UiRect", "fields": { "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                            "anchoredPosition": [-20, -20], "sizeDelta": [80, 80] } },
            { "type": "UiImage", "fields": { "color": [0.2, 0.2, 0.2, 0.8] } } ],
          "children": [
            { "name": "CdImg", "layer": "UI",
              "components": [
                { "type": "UiRect", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
                { "type": "UiImage", "fields": { "raycastTarget": false, "imageType": 1, "fillMethod": 4 } } ] } ] },
        { "name": "PopUICont", "layer": "UI",
          "components": [ { "type": "UiRect", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } } ] },
        { "name": "ClickCont", "layer": "UI",
          "components": [ { "type": "UiRect", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } } ] }
      ]
    },
    {
      "name": "Hall",
      "transform": { "position": [0, 1.6, 0] },
      "components": [ { "type": "DialPuzzleRoom",
                        "fields": { "id": "95", "allActionItem": ["./BaGua", "./Lines"] } } ],
      "children": [
        { "name": "BaGua", "transform": { "position": [0, 0.6, 3] },
          "components": [ { "type": "BaGuaGame",
                            "fields": { "item0": "./Dial0", "item1": "./Dial1", "item2": "./Dial2", "item3": "./Dial3" } } ],
          "children": [
            { "name": "Dial0", "transform": { "position": [-1.8, 0, 0], "rotation": [90, 0, 0], "scale": 0.8 },
              "collider": { "type": "box" }, "shape": "cylinder", "material": { "color": "#c0392b" },
              "components": [ { "type": "BaGuaItem", "fields": { "Segment": 45 } } ] },
            { "name": "Dial1", "transform": { "position": [-0.6, 0, 0], "rotation": [90, 0, 0], "scale": 0.8 },
              "collider": { "type": "box" }, "shape": "cylinder", "material": { "color": "#7d5a3c" },
              "components": [ { "type": "BaGuaItem", "fields": { "Segment": 45 } } ] },
            { "name": "Dial2", "transform": { "position": [0.6, 0, 0], "rotation": [90, 0, 0], "scale": 0.8 },
              "collider": { "type": "box" }, "shape": "cylinder", "material": { "color": "#2e86c1" },
              "components": [ { "type": "BaGuaItem", "fields": { "Segment": 45 } } ] },
            { "name": "Dial3", "transform": { "position": [1.8, 0, 0], "rotation": [90, 0, 0], "scale": 0.8 },
              "collider": { "type": "box" }, "shape": "cylinder", "material": { "color": "#27ae60" },
              "components": [ { "type": "BaGuaItem", "fields": { "Segment": 45 } } ] }
          ] },
        { "name": "Lines", "transform": { "position": [0, -0.6, 3], "rotation": [0, 180, 0] },
          "components": [ { "type": "DragLineConnGame",
                            "fields": { "allItem": ["./Tile0", "./Tile1", "./Tile2"] } } ],
          "children": [
            { "name": "Tile0", "transform": { "position": [-1.4, 0, 0], "scale": 0.8 },
              "collider": { "type": "box" }, "shape": "box", "material": { "color": "#8e6e53" },
              "components": [ { "type": "LineItem", "fields": { "curIndex": 0, "tarIndex": [1, 3] } } ] },
            { "name": "Tile1", "transform": { "position": [0, 0, 0], "rotation": [0, 0, -180], "scale": 0.8 },
              "collider": { "type": "box" }, "shape": "box", "material": { "color": "#8e6e53" },
              "components": [ { "type": "LineItem", "fields": { "curIndex": 2, "tarIndex": [2] } } ] },
            { "name": "Tile2", "transform": { "position": [1.4, 0, 0], "rotation": [0, 0, -90], "scale": 0.8 },
              "collider": { "type": "box" }, "shape": "box", "material": { "color": "#8e6e53" },
              "components": [ { "type": "LineItem", "fields": { "curIndex": 1, "tarIndex": [3] } } ] }
          ] }
      ]
    }
  ]
})json";

// The press radius of the tests' circling finger, in pixels from a dial's or tile's centre.
inline constexpr float kRadius = 40;
inline constexpr const char* kClick = "varn_seg0";

class DialPuzzleTest : public vtest::WorkshopFixture {
 protected:
  void SetUp() override {
    WorkshopFixture::SetUp();
    VEL_REGISTER_COMPONENT(DialPuzzleRoom);
    GameHooks::playSound = [this](const std::string& n) { sounds_.push_back(n); };
    open();
    EXPECT_TRUE(errors().empty()) << "the room loads and starts cleanly";
  }

  // A new run of the room: saved steps ("1|0": the dials' step done) and an edit of the
  // scene text before it is loaded.
  void open(const std::string& saved = "", const std::function<void(std::string&)>& edit = nullptr) {
    world_.reset();
    store_.removeAll();
    sounds_.clear();
    log_.clear();
    if (!saved.empty()) store_.setString(KestData::stepKey(95), saved);
    world_ = std::make_unique<eng::World>(platform_, &store_);
    std::string text = kScene;
    if (edit) edit(text);
    ASSERT_TRUE(dir_.ok());
    load(dir_.write("dial_puzzles.json", text));
    startChapter();
  }
  // Replaces the first `from` in the scene text by `to` (the edit must apply).
  static std::function<void(std::string&)> replacing(const std::string& from, const std::string& to) {
    return [from, to](std::string& s) {
      const auto at = s.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      s.replace(at, from.size(), to);
    };
  }

  // ---- lookups ----
  DialPuzzleRoom* room() const { return find("Hall")->getComponent<DialPuzzleRoom>(); }
  BaGuaGame* bagua() const { return find("Hall/BaGua")->getComponent<BaGuaGame>(); }
  BaGuaItem* dial(int i) const { return find("Hall/BaGua/Dial" + std::to_string(i))->getComponent<BaGuaItem>(); }
  DragLineConnGame* lines() const { return find("Hall/Lines")->getComponent<DragLineConnGame>(); }
  LineItem* tile(int i) const { return find("Hall/Lines/Tile" + std::to_string(i))->getComponent<LineItem>(); }
  std::vector<int> savedSteps() const { return KestData::Instance()->finishStepArr; }

  // ---- the screen ----
  eng::Vec2 onScreen(const eng::Vec3& p) const {
    const eng::Vec3 s = eng::Camera::main(*world_)->worldToScreenPoint(p, screenSize());
    return eng::Vec2(s.x, s.y);
  }
  eng::Vec2 centreOf(const eng::Component* c) const { return onScreen(c->object()->position()); }
  // Where the tests press a dial or tile: kRadius right of its centre.
  eng::Vec2 pressPoint(const eng::Component* c) const { return centreOf(c) + eng::Vec2(kRadius, 0); }
  // The screen direction (degrees, counter-clockwise from +x) of an object's local axis.
  float screenAngleOf(const eng::Component* c, const eng::Vec3& localAxis) const {
    const eng::SceneObject* o = c->object();
    const eng::Vec2 d = onScreen(o->position() + o->rotation() * localAxis * 0.3f) - centreOf(c);
    return std::atan2(d.y, d.x) * eng::kRad2Deg;
  }

  // ---- fingers ----
  // A finger pressed kRadius right of the centre, circled by `degrees` (positive
  // counter-clockwise on the screen), lifted unless `keepHeld`.
  autoplay::FingerTrace circleTrace(const eng::Component* c, float degrees, float perFrame = 10,
                                    bool keepHeld = false) const {
    const eng::Vec2 centre = centreOf(c);
    autoplay::FingerTrace t = autoplay::circleAround(centre, pressPoint(c), degrees, perFrame);
    if (keepHeld) t.pop_back();
    return t;
  }
  // Frames until `busy` is false, at most `maxFrames`.
  int framesWhile(const std::function<bool()>& busy, int maxFrames = 600) {
    int n = 0;
    while (busy() && n < maxFrames) {
      steps(1);
      ++n;
    }
    return n;
  }
  int settle(const BaGuaItem* d) { return framesWhile([d] { return d->isBack; }); }
  int settleLines() {
    DragLineConnGame* g = lines();
    return framesWhile([g] { return g->isBack; });
  }
  // Circles a dial by `degrees` and lets it come to rest.
  void turnDial(int i, float degrees) {
    play(circleTrace(dial(i), degrees));
    settle(dial(i));
  }
  void turnTile(int i, float degrees) {
    play(circleTrace(tile(i), degrees));
    settleLines();
  }

  int count(const std::string& name) const {
    int n = 0;
    for (const std::string& s : sounds_) n += s == name;
    return n;
  }

  std::vector<std::string> sounds_;
  vtest::TempFolder dir_{"dial_puzzles"};
};

// The signed angle (degrees, in (-180, 180]) that `now` is turned from `before` about `axis`
// in the object's own axes.
inline float turnedAbout(const eng::Quat& before, const eng::Quat& now, const eng::Vec3& axis) {
  const eng::Quat d = glm::inverse(before) * now;
  const float s = glm::dot(eng::Vec3(d.x, d.y, d.z), glm::normalize(axis));
  return eng::wrap180(2.0f * std::atan2(s, d.w) * eng::kRad2Deg);
}

// The pose of a tile on quarter q: q quarter turns about (0, 0, -1) from the identity.
inline eng::Quat quarterPose(int q) { return eng::angleAxis(90.0f * float(q), eng::Vec3(0, 0, -1)); }

}  // namespace dialpuzzles
