/*
 * Drives a scripted touch source through press, move and release, and checks what a poll then
 * hands back. A poll has to replace the caller's vector with the touches held at that moment, in
 * press order. Misuse has to leave that list consistent and add one warning per wrong call.
 */
#include "engine/input/scripted_fingers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/log_capture.h"

namespace eng {
namespace {

std::vector<RawTouch> polled(ScriptedFingers& s) {
  std::vector<RawTouch> out{{99, Vec2(-1.0f)}};  // stale content the poll must replace
  s.poll(out);
  return out;
}

TEST(ScriptedFingers, PollReportsWhatIsPressedNowInPressOrder) {
  ScriptedFingers s;
  EXPECT_TRUE(polled(s).empty());

  s.press(7, Vec2(10, 20));
  s.press(3, Vec2(30, 40));
  // Moves the older touch after the newer one is down; 7 must still come out ahead of 3.
  s.move(7, Vec2(11, 21));
  auto out = polled(s);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].id, 7);
  EXPECT_EQ(out[0].position, Vec2(11, 21));
  EXPECT_EQ(out[1].id, 3);
  EXPECT_EQ(out[1].position, Vec2(30, 40));
  EXPECT_TRUE(s.isPressed(7));
  EXPECT_TRUE(s.isPressed(3));

  s.release(7);
  out = polled(s);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].id, 3);
  EXPECT_FALSE(s.isPressed(7));
  // Polling again without changes reports the same state: the source holds state, not events.
  EXPECT_EQ(polled(s).size(), 1u);
}

TEST(ScriptedFingers, MisuseLogsAndKeepsAConsistentState) {
  vtest::LogCapture capture;
  ScriptedFingers s;

  s.move(1, Vec2(5, 5));
  s.release(1);
  EXPECT_TRUE(polled(s).empty());
  // The count is asserted before indexing, and it accumulates: two warnings here, a third after
  // the double press.
  ASSERT_EQ(capture.warnings().size(), 2u);
  EXPECT_NE(capture.warnings()[0].find("move: touch 1 is not pressed"), std::string::npos);
  EXPECT_NE(capture.warnings()[1].find("release: touch 1 is not pressed"), std::string::npos);

  s.press(2, Vec2(1, 1));
  s.press(2, Vec2(8, 9));  // pressing again moves it, no second touch
  auto out = polled(s);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].position, Vec2(8, 9));
  ASSERT_EQ(capture.warnings().size(), 3u);
  EXPECT_NE(capture.warnings()[2].find("press: touch 2 is already pressed"), std::string::npos);
}

}  // namespace
}  // namespace eng
