// The free drags, through the fingers and the touch dispatch: the smoothed one
// (KestRoomDragTranslate) and the two plain ones (Along, Plane) follow the finger on the
// screen in their screen-depth plane; a conversion that fails keeps the part, and with
// TrackScreenPosition the missed movement is caught up later; positive Dampening glides
// and settles; the plain ones' prepared slide sound.
#include <gtest/gtest.h>

#include <string>

#include "game/components/kest_room_drag_translate.h"
#include "game/components/kest_room_drag_translate_along.h"
#include "game/components/kest_room_drag_translate_plane.h"
#include "game/frontend/sound.h"
#include "tests/game/components/drag_world.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// The item at world z 3; the plane z = 3 through it.
nlohmann::json freeDrag(const std::string& type, const nlohmann::json& extra = nlohmann::json::object()) {
  nlohmann::json f = {{"ScreenDepth", {{"conversion", 1}, {"distance", 3}}}};
  for (auto& [k, v] : extra.items()) f[k] = v;
  return drag_test::itemDoc(type, f);
}

class FreeDragTest : public drag_test::DragWorldTest {
 protected:
  eng::SceneObject* thing() const { return find(drag_test::kItem); }
  Vec2 screenOfThing() const { return screenPointOf(thing()->position()); }
};

const char* const kFreeDrags[] = {"KestRoomDragTranslate", "KestRoomDragTranslateAlong", "KestRoomDragTranslatePlane"};

TEST_F(FreeDragTest, EachFollowsTheFingerOnTheScreenInItsDepthPlane) {
  for (const char* type : kFreeDrags) {
    SCOPED_TRACE(type);
    startWith(freeDrag(type));
    EXPECT_STREQ(step()->typeName(), type);
    const Vec2 start = screenOfThing();
    pressItem();
    const Vec2 grabbed = fingerAt();
    for (int i = 0; i < 5; ++i) moveBy(Vec2(10, 0));
    for (int i = 0; i < 5; ++i) moveBy(Vec2(0, -8));
    EXPECT_NEAR(glm::length(screenOfThing() - (start + (fingerAt() - grabbed))), 0, 0.05f);
    EXPECT_FLOAT_EQ(thing()->position().z, 3);
    release();
    const Vec3 left = thing()->position();
    stepSeconds(0.5f);
    EXPECT_EQ(thing()->position(), left) << "it stays where it was let go";
  }
}

TEST_F(FreeDragTest, AConversionThatFailsKeepsThePart) {
  // The plane z = 0 lies behind the camera's near plane: no ray meets it ahead.
  for (const char* type : kFreeDrags) {
    SCOPED_TRACE(type);
    startWith(freeDrag(type, {{"ScreenDepth", {{"conversion", 1}, {"distance", 0}}}}));
    const Vec3 at = thing()->position();
    pressItem();
    for (int i = 0; i < 4; ++i) moveBy(Vec2(10, 5));
    EXPECT_EQ(thing()->position(), at);
    release();
  }
}

struct TrackCase {
  const char* type;
  bool track;
  float endsAt;  // pixels right of where it started
};

TEST_F(FreeDragTest, TrackingTheScreenPositionCatchesUpWhatAFailedConversionMissed) {
  // A board behind the part, the only thing the conversion's ray cast sees: off its edge
  // the conversion fails. The dragged part is the item's child, the board another.
  const TrackCase cases[] = {
      {"KestRoomDragTranslateAlong", true, 60},
      {"KestRoomDragTranslateAlong", false, 20},
      {"KestRoomDragTranslatePlane", true, 60},
      {"KestRoomDragTranslate", true, 60},
  };
  for (const TrackCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.track ? " tracking" : " not tracking"));
    nlohmann::json doc = drag_test::itemDoc(
        c.type,
        {{"Target", "./Part"},
         {"ScreenDepth", {{"conversion", 2}, {"layers", 1 << 8}}},
         {"TrackScreenPosition", c.track}},
        nlohmann::json::array({{{"name", "Part"}},
                               {{"name", "Board"}, {"layer", 8}, {"transform", {{"position", {0, 0, 1}}}},
                                {"collider", {{"type", "box"}, {"size", {1, 1, 0.1}}}}}}));
    startWith(doc);
    eng::SceneObject* part = find("Hall/Switch/Part");
    const float startX = screenPointOf(part->position()).x;
    pressItem();
    moveBy(Vec2(20, 0));  // on the board
    const float onBoardZ = part->position().z;
    EXPECT_NEAR(onBoardZ, 3.95f, 1e-4f) << "on the board's face";
    moveBy(Vec2(200, 0));  // far off its edge: nothing there
    EXPECT_NEAR(screenPointOf(part->position()).x - startX, 20, 0.05f);
    moveBy(Vec2(-160, 0));
    EXPECT_NEAR(screenPointOf(part->position()).x - startX, c.endsAt, 0.05f);
    release();
  }
}

TEST_F(FreeDragTest, TheSmoothedDragGlidesAfterTheFingerLiftsAndSettlesWhereItWasLeft) {
  startWith(freeDrag("KestRoomDragTranslate", {{"Dampening", 8}}));
  auto* dt = comp<KestRoomDragTranslate>();
  const Vec2 start = screenOfThing();
  pressItem();
  for (int i = 0; i < 6; ++i) moveBy(Vec2(10, 0));
  const float lagging = screenOfThing().x - start.x;
  EXPECT_LT(lagging, 55) << "behind the finger while dragged";
  const Vec2 dd = dt->deltaDifference;
  release();
  EXPECT_EQ(dt->deltaDifference, dd) << "kept without a finger";
  stepSeconds(0.1f);
  EXPECT_GT(screenOfThing().x - start.x, lagging) << "still gliding";
  stepSeconds(3);
  EXPECT_NEAR(screenOfThing().x - start.x, 60, 0.05f);
  const Vec3 settled = thing()->position();
  stepSeconds(1);
  EXPECT_LT(glm::length(thing()->position() - settled), 1e-6f) << "no drift";
}

struct SoundCase {
  float firstMove;  // pixels
  float level;
};

TEST_F(FreeDragTest, ThePlainDragsPrepareTheSlideSoundAndSetItOnTheFirstMoveOnly) {
  const SoundCase cases[] = {{2, 0.75f}, {40, 1}};
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.firstMove);
    startWith(freeDrag("KestRoomDragTranslateAlong"));
    auto* da = comp<KestRoomDragTranslateAlong>();
    ASSERT_NE(da->sliderSnd, nullptr);
    EXPECT_EQ(da->sliderSnd->clipName, KestRoomDragTranslateAlong::kSlideSnd);
    EXPECT_FALSE(da->sliderSnd->playing());
    pressItem();
    const Vec3 before = thing()->position();
    moveBy(Vec2(c.firstMove, 0));
    const float moved = glm::length(thing()->position() - before);
    EXPECT_EQ(da->curSndTimes, 10);
    EXPECT_FLOAT_EQ(da->sliderPitch, std::clamp(moved / 0.05f, 0.75f, 1.0f));
    EXPECT_FLOAT_EQ(da->sliderVolume, c.level);
    moveBy(Vec2(60 - c.firstMove, 0));
    EXPECT_FLOAT_EQ(da->sliderVolume, c.level) << "set once";
    EXPECT_FALSE(da->sliderSnd->playing()) << "never started";
    release();
    EXPECT_EQ(da->deltaDifference, Vec2(0.0f));
  }
}

}  // namespace
