// Mouse and touch events, made up here, turned into fingers; needs no display.
#include "engine/platform/sdl/sdl_fingers.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

const Vec2 kWindow(1224, 684);

// SDL_Event is a union, so it is zeroed first and then only the members of the button event are
// filled in. The last argument names the device: SDL marks mouse events that it made from touches
// with SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Touch positions are fractions of the window from 0 to 1, with y running down, unlike the pixel
// positions of the mouse events.
SDL_Event touch(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class SdlFingersTest : public ::testing::Test {
 protected:
  // The window size is what mouse positions refer to, the drawable size is what fingers are
  // reported in. They differ on high-density screens.
  void feed(const SDL_Event& e, Vec2 drawable = kWindow) { fingers.handle(e, kWindow, drawable); }
  std::vector<RawTouch> poll() {
    std::vector<RawTouch> out{RawTouch{99, Vec2(-1.0f)}};  // stale contents are replaced
    fingers.poll(out);
    return out;
  }
  SdlFingers fingers;
};

TEST_F(SdlFingersTest, TheLeftMouseButtonIsFingerZeroWithYFlipped) {
  struct Case {
    int x, y;
    Vec2 drawable;
    Vec2 expected;
  };
  // A mouse position means the centre of its pixel, scaled to drawable pixels and measured from
  // the bottom. In the last row the scale is 2 and the drawable is 1368 high: (100 + 0.5) * 2 =
  // 201 for x, and 1368 - 201 = 1167 for y.
  const Case cases[] = {
      {0, 0, kWindow, {0.5f, 683.5f}},                 // top-left pixel
      {1223, 683, kWindow, {1223.5f, 0.5f}},           // bottom-right pixel
      {612, 342, kWindow, {612.5f, 341.5f}},
      {100, 100, kWindow * 2.0f, {201.0f, 1167.0f}},   // a high-density screen: drawable pixels
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // A new object per case, since the button is not released and would otherwise still be held in
    // the next one.
    SdlFingers f;
    f.handle(mouseButton(SDL_MOUSEBUTTONDOWN, c.x, c.y), kWindow, c.drawable);
    std::vector<RawTouch> out;
    f.poll(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].id, SdlFingers::kMouseId);
    EXPECT_FLOAT_EQ(out[0].position.x, c.expected.x);
    EXPECT_FLOAT_EQ(out[0].position.y, c.expected.y);
  }
}

TEST_F(SdlFingersTest, ADragFollowsTheMouseUntilTheButtonGoesUp) {
  feed(mouseMotion(10, 10));
  EXPECT_TRUE(poll().empty());  // moving without a button is no finger
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  ASSERT_EQ(poll().size(), 1u);
  feed(mouseMotion(50, 20));
  auto out = poll();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_FLOAT_EQ(out[0].position.x, 50.5f);
  EXPECT_FLOAT_EQ(out[0].position.y, 684 - 20.5f);
  // The finger was already seen by a poll, so it is gone at once when the button goes up, and the
  // release position is not reported.
  feed(mouseButton(SDL_MOUSEBUTTONUP, 60, 20));
  EXPECT_TRUE(poll().empty());
}

TEST_F(SdlFingersTest, OtherButtonsAndMouseEventsMadeFromTouchesAreIgnored) {
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE));
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  EXPECT_TRUE(poll().empty());
}

TEST_F(SdlFingersTest, AClickBetweenTwoPollsIsSeenOnce) {
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 30, 40));
  // The button is up again before anything was polled. The press must still be reported by one
  // poll, or a quick click between two frames would be lost.
  feed(mouseButton(SDL_MOUSEBUTTONUP, 30, 40));
  auto out = poll();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_FLOAT_EQ(out[0].position.x, 30.5f);
  EXPECT_TRUE(poll().empty());

  feed(touch(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  feed(touch(SDL_FINGERUP, 7, 0.5f, 0.5f));
  EXPECT_EQ(poll().size(), 1u);
  EXPECT_TRUE(poll().empty());
}

TEST_F(SdlFingersTest, TouchesAreFingersOfTheirOwnWithIdsNeverReused) {
  feed(touch(SDL_FINGERDOWN, 1001, 0.25f, 0.25f));
  feed(touch(SDL_FINGERDOWN, 1002, 1.0f, 0.0f));
  auto out = poll();
  ASSERT_EQ(out.size(), 2u);
  // 0.25 * 1224 = 306, and y is flipped: 684 - 0.25 * 684 = 513. There is no half-pixel shift as
  // with the mouse, so (1, 0) lands exactly on the corner (1224, 684).
  EXPECT_FLOAT_EQ(out[0].position.x, 306.0f);
  EXPECT_FLOAT_EQ(out[0].position.y, 513.0f);
  EXPECT_FLOAT_EQ(out[1].position.x, 1224.0f);
  EXPECT_FLOAT_EQ(out[1].position.y, 684.0f);
  const int first = out[0].id, second = out[1].id;
  EXPECT_NE(first, SdlFingers::kMouseId);
  EXPECT_NE(first, second);

  feed(touch(SDL_FINGERMOTION, 1001, 0.5f, 0.5f));
  feed(touch(SDL_FINGERUP, 1002, 1.0f, 0.0f));
  out = poll();
  ASSERT_EQ(out.size(), 1u);
  // The id stays the same while the finger moves and when another finger is lifted.
  EXPECT_EQ(out[0].id, first);
  EXPECT_FLOAT_EQ(out[0].position.x, 612.0f);

  // The platform's finger id comes back for a new touch: the game must see a new finger.
  feed(touch(SDL_FINGERUP, 1001, 0.5f, 0.5f));
  feed(touch(SDL_FINGERDOWN, 1001, 0.5f, 0.5f));
  out = poll();
  // The old touch had been polled before, so its release takes effect at once and only the new
  // touch is left.
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].id, first);
  EXPECT_NE(out[0].id, second);
}

TEST_F(SdlFingersTest, LosingFocusLiftsEverything) {
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1));
  feed(touch(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
  EXPECT_EQ(poll().size(), 2u);
  // No release events are fed in; the mouse finger and the touch must both end through this call
  // alone.
  fingers.liftAll();
  EXPECT_TRUE(poll().empty());
}

}  // namespace
}  // namespace eng
