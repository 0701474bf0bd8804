// The mirrored lamp sliders in the chapter room, through the real finger path: the other piece
// mirrored (world x negated) and held to no groove, the mark tested within 0.01 on every
// movement whichever piece is dragged, the drag loop, the hint's routes, nothing completing
// twice, bad scene data and the restore.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "tests/game/chapters/ch15/dengzhu_world.h"

namespace {

using dengzhu_test::at;
using dengzhu_test::DengzhuWorld;
using dengzhu_test::kLoop;
using dengzhu_test::kMark;
using dengzhu_test::kPuzzle;

class DengzhuTest : public DengzhuWorld {};

// Dragging one piece moves the other by the mirror image of its movement in the world, frame by
// frame, however the dragged one goes along its groove.
TEST_F(DengzhuTest, TheOtherPieceMirrorsTheDraggedOne) {
  struct Case {
    const char* what;
    int dragged;
    std::vector<eng::Vec3> way;
  };
  const Case cases[] = {
      {"lamp 0 up", 0, {at(-0.3f, 0.15f)}},
      {"lamp 0 up and left", 0, {at(-0.3f, 0.2f), at(-0.45f, 0.2f)}},
      {"lamp 1 down", 1, {at(0.3f, -0.08f)}},
      {"lamp 1 up and right", 1, {at(0.3f, 0.2f), at(0.5f, 0.2f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(loadLamps());
    EXPECT_TRUE(lamps()->gameType);
    EXPECT_TRUE(loopRegistered(kLoop));
    const eng::Vec3 start[2] = {lampObj(0)->position(), lampObj(1)->position()};
    ASSERT_NO_FATAL_FAILURE(pressAt(dengzhu_test::lampPath(c.dragged)));
    for (const eng::Vec3& p : c.way) {
      const eng::Vec2 to = screenPointOf(onBoard(p));
      for (int k = 0; k < 12; ++k) {
        moveBy((to - at_) * 0.5f, 1);
        const eng::Vec3 d = lampObj(c.dragged)->position() - start[c.dragged];
        const eng::Vec3 o = lampObj(1 - c.dragged)->position() - start[1 - c.dragged];
        ASSERT_TRUE(near(o, eng::Vec3(-d.x, d.y, d.z), 1e-4f)) << "frame " << k;
      }
    }
    EXPECT_TRUE(near(lampAt(c.dragged), c.way.back(), 2e-3f)) << "the dragged piece follows the finger on its groove";
    EXPECT_TRUE(loopPlaying());
    release();
    EXPECT_FALSE(lamps()->hasFinish);
  }
}

// The mirrored piece follows no groove: with lamp 1's groove a short level stroke, it still
// rises as lamp 0 rises.
TEST_F(DengzhuTest, TheMirroredPieceFollowsNoGroove) {
  ASSERT_NO_FATAL_FAILURE(loadLamps([](nlohmann::json&, nlohmann::json& board) {
    board[1]["components"][0]["fields"]["ScreenDepth"]["points"] = {puzzle_room::vec(at(0.25f, 0)),
                                                                     puzzle_room::vec(at(0.35f, 0))};
  }));
  ASSERT_NO_FATAL_FAILURE(dragLampTo(0, at(-0.3f, 0.15f)));
  EXPECT_TRUE(near(lampAt(0), at(-0.3f, 0.15f), 2e-3f));
  EXPECT_TRUE(near(lampAt(1), at(0.3f, lampAt(0).y), 1e-5f));
  // Dragged itself, it goes back onto its own groove.
  ASSERT_NO_FATAL_FAILURE(dragLampTo(1, at(0.33f, 0)));
  EXPECT_TRUE(near(lampAt(1), at(0.33f, 0), 2e-3f));
}

// The mark is tested on every movement, whichever piece the finger drags: pulled toward the mark
// a pixel a frame, the puzzle is not solved while lamp 0 is more than 0.01 from it and is solved
// on the first frame it comes within 0.01, with the finger still down; the pieces then stay.
TEST_F(DengzhuTest, ThePuzzleIsSolvedOnTheFirstMoveThatBringsLampZeroWithinOneHundredthOfItsMark) {
  for (int dragged : {0, 1}) {
    SCOPED_TRACE(::testing::Message() << "dragging lamp " << dragged);
    ASSERT_NO_FATAL_FAILURE(loadLamps());
    const float side = dragged == 0 ? 1 : -1;  // lamp 1 goes the mirrored way
    ASSERT_NO_FATAL_FAILURE(pull(dragged, at(-0.3f * side, 0.2f)));
    ASSERT_NO_FATAL_FAILURE(pull(dragged, at(-0.45f * side, 0.2f)));
    const eng::Vec2 goal = screenPointOf(onBoard(at(-0.6f * side, 0.2f)));
    float closest = 1;  // the nearest lamp 0 came without solving
    int frames = 0;
    while (!lamps()->hasFinish && frames < 400) {
      const eng::Vec2 d = goal - at_;
      moveBy(glm::length(d) > 1 ? d / glm::length(d) : d, 1);
      ++frames;
      const float dist = lamps()->goalDistance();
      if (!lamps()->hasFinish) {
        ASSERT_GT(dist, DengzhuGame::kGoal) << "frame " << frames;
        closest = std::min(closest, dist);
        EXPECT_TRUE(loopPlaying());
      } else {
        EXPECT_LE(dist, DengzhuGame::kGoal);
      }
    }
    ASSERT_TRUE(lamps()->hasFinish) << "solved before the release";
    EXPECT_LT(closest, 2 * DengzhuGame::kGoal) << "it came near the mark a pixel at a time";
    EXPECT_FALSE(loopRegistered(kLoop)) << "the drag loop is let go";
    // The finger goes on; the pieces do not.
    const eng::Vec3 held[2] = {lampAt(0), lampAt(1)};
    moveBy(screenPointOf(onBoard(at(0, 0))) - at_, 6);
    release();
    EXPECT_TRUE(near(lampAt(0), held[0], 1e-6f));
    EXPECT_TRUE(near(lampAt(1), held[1], 1e-6f));
    EXPECT_TRUE(stepSaved(0));
    EXPECT_EQ(hall()->live, 1);
    EXPECT_EQ(sceneHitAt(screenPointOf(dengzhu_test::lampPath(0))), nullptr) << "the pieces are off";
  }
}

// The hint: input off, both pieces back where they started at once, then along their routes,
// 0.25 s a point; it completes when the slower one (four points) arrives, with lamp 0 on its
// mark.
TEST_F(DengzhuTest, TheHintRunsBothPiecesAlongTheirRoutes) {
  ASSERT_NO_FATAL_FAILURE(loadLamps());
  ASSERT_NO_FATAL_FAILURE(dragLampTo(0, at(-0.3f, 0.15f)));
  lamps()->showTip();
  EXPECT_FALSE(input().isOn());
  EXPECT_TRUE(near(lampAt(0), at(-0.3f, 0), 0.01f)) << "back at its start";
  EXPECT_TRUE(near(lampAt(1), at(0.3f, 0), 0.01f));
  // The frame (from the hint) on which each piece reaches each point of its route.
  const std::vector<eng::Vec3> route[2] = {{at(-0.3f, 0.2f), kMark},
                                           {at(0.3f, -0.1f), at(0.3f, 0.2f), at(0.45f, 0.2f), at(0.6f, 0.2f)}};
  std::size_t next[2] = {0, 0};
  for (int frame = 1; frame <= 90 && !lamps()->hasFinish; ++frame) {
    steps(1);
    for (int i : {0, 1})
      if (next[i] < route[i].size() && near(lampAt(i), route[i][next[i]], 1e-5f)) {
        EXPECT_NEAR(frame, 15 * int(next[i] + 1), 2) << "lamp " << i << " point " << next[i];
        ++next[i];
      }
    EXPECT_EQ(lamps()->hasFinish, next[1] == 4) << "frame " << frame;
  }
  EXPECT_EQ(next[0], 2u);
  EXPECT_EQ(next[1], 4u);
  EXPECT_TRUE(lamps()->hasFinish);
  EXPECT_EQ(lamps()->passStep, 2);
  EXPECT_TRUE(stepSaved(0));
  EXPECT_EQ(hall()->live, 1);
  EXPECT_TRUE(input().isOn());
}

// A step completes once: a drag after the hint's solve, a hint after a live solve, a hint while a
// piece is dragged (the piece is let go and follows the finger no more), a second hint.
TEST_F(DengzhuTest, NothingCompletesTwice) {
  // By the hint, then lamp 0 dragged.
  ASSERT_NO_FATAL_FAILURE(loadLamps());
  lamps()->showTip();
  stepSeconds(1.2f);
  ASSERT_TRUE(lamps()->hasFinish);
  const eng::Vec3 rest = lampAt(0);
  press(screenPointOf(dengzhu_test::lampPath(0)));
  moveTo(screenPointOf(onBoard(at(-0.3f, 0))));
  steps(6);
  release();
  EXPECT_TRUE(near(lampAt(0), rest, 1e-6f));
  EXPECT_EQ(hall()->live, 1);

  // Solved live, then the hint.
  ASSERT_NO_FATAL_FAILURE(loadLamps());
  ASSERT_NO_FATAL_FAILURE(dragLampAlong(0, {at(-0.3f, 0.2f), kMark}));
  ASSERT_TRUE(lamps()->hasFinish);
  const eng::Vec3 solvedAt = lampAt(0);
  lamps()->showTip();
  EXPECT_TRUE(input().isOn()) << "the hint does nothing on a solved puzzle";
  stepSeconds(1.2f);
  EXPECT_TRUE(near(lampAt(0), solvedAt, 1e-6f));
  EXPECT_EQ(hall()->live, 1);

  // The hint while lamp 1 is dragged, twice: the pieces run their routes once.
  ASSERT_NO_FATAL_FAILURE(loadLamps());
  ASSERT_NO_FATAL_FAILURE(pull(1, at(0.3f, 0.1f)));
  lamps()->showTip();
  lamps()->showTip();
  moveBy(screenPointOf(onBoard(at(0.3f, 0.2f))) - at_, 6);
  release();
  stepSeconds(0.8f);  // 0.92 s since the hint
  EXPECT_FALSE(lamps()->hasFinish);
  stepSeconds(0.2f);
  EXPECT_TRUE(lamps()->hasFinish);
  EXPECT_TRUE(near(lampAt(0), kMark, 1e-4f));
  stepSeconds(1);
  EXPECT_EQ(lamps()->passStep, 2);
  EXPECT_EQ(hall()->live, 1);
}

// Missing pieces, a missing mark, a route or groove without points: logged (naming the
// puzzle), no crash, and the hint still completes the step.
TEST_F(DengzhuTest, BadSceneDataIsLoggedAndTheHintStillCompletes) {
  using Edit = std::function<void(nlohmann::json&, nlohmann::json&)>;
  struct Case {
    const char* what;
    Edit edit;
    const char* logged;
  };
  const Case cases[] = {
      {"no lamp 1", [](nlohmann::json& f, nlohmann::json&) { f.erase("item1"); }, "item1 is missing"},
      {"no lamp 0", [](nlohmann::json& f, nlohmann::json&) { f.erase("item0"); }, "item0 is missing"},
      {"no pieces",
       [](nlohmann::json& f, nlohmann::json&) {
         f.erase("item0");
         f.erase("item1");
       },
       "no piece to move"},
      {"one piece twice", [](nlohmann::json& f, nlohmann::json&) { f["item1"] = "./Board/Lamp0"; },
       "item0 and item1 are the same piece"},
      {"no mark", [](nlohmann::json& f, nlohmann::json&) { f.erase("tar0"); }, "tar0 (item0's mark) is missing"},
      {"a route without points",
       [](nlohmann::json&, nlohmann::json& b) { b[0]["components"][0]["fields"]["path"]["points"] = nlohmann::json::array(); },
       "the route has no points"},
      {"a groove without points",
       [](nlohmann::json&, nlohmann::json& b) {
         b[1]["components"][0]["fields"]["ScreenDepth"]["points"] = nlohmann::json::array();
       },
       "ScreenDepth has no groove points"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log_.clear();
    ASSERT_NO_FATAL_FAILURE(loadLamps(c.edit));
    ASSERT_NE(lamps(), nullptr);
    for (int i : {0, 1}) {  // a drag on each piece there is
      if (sceneHitAt(screenPointOf(dengzhu_test::lampPath(i))) != lampObj(i)) continue;
      ASSERT_NO_FATAL_FAILURE(dragLampTo(i, at(0.3f * (i ? 1.0f : -1.0f), 0.15f)));
    }
    lamps()->showTip();
    stepSeconds(1.5f);
    EXPECT_TRUE(log_.has(c.logged, eng::log::Level::Warning)) << log_.joined();
    EXPECT_TRUE(log_.has(std::string(kPuzzle), eng::log::Level::Warning)) << "names where";
    EXPECT_TRUE(lamps()->hasFinish);
    EXPECT_TRUE(stepSaved(0));
    EXPECT_EQ(hall()->live, 1);
    EXPECT_TRUE(input().isOn());
  }
}

// Restored at chapter start: both pieces at the ends of their routes at once, lamp 0 on its
// mark, silently, taking no finger.
TEST_F(DengzhuTest, TheRestorePutsBothPiecesAtTheirRoutesEnds) {
  restoring({1, 0});
  ASSERT_NO_FATAL_FAILURE(loadLamps());
  EXPECT_TRUE(lamps()->hasFinish);
  EXPECT_TRUE(near(lampAt(0), kMark, 1e-6f));
  EXPECT_TRUE(near(lampAt(1), at(0.6f, 0.2f), 1e-6f));
  EXPECT_EQ(hall()->restored, 1);
  EXPECT_EQ(hall()->live, 0);
  EXPECT_TRUE(sounds_.empty());
  EXPECT_EQ(sceneHitAt(screenPointOf(dengzhu_test::lampPath(1))), nullptr);
}

}  // namespace
