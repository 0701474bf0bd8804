// The autoplayer's lines for the interaction components of game/components.
#include "game/components/auto_move.h"
#include "game/components/base_drag_rot_circle_seg.h"
#include "game/components/deer_drag_rot_circle_seg.h"
#include "game/components/drag_long.h"
#include "game/components/kest_room_chou_ti.h"
#include "game/components/kest_room_drag_path.h"
#include "game/components/kest_room_drag_path_ba_shou.h"
#include "game/components/kest_room_slide_rotate.h"
#include "game/components/kest_room_slide_rotate_by_x.h"
#include "game/components/kest_room_swipe_dir.h"
#include "game/components/rot_up_down.h"
#include "game/components/rot_wheel0.h"
#include "tools/autoplay/dial_gestures.h"
#include "tools/autoplay/drag_gestures.h"
#include "tools/autoplay/gesture_registrations.h"
#include "tools/autoplay/gesture_table.h"
#include "tools/autoplay/slide_rotate_gestures.h"

namespace autoplay {

// Pairs component classes with the functions that make their finger traces. Only the function is
// handed over here; live values, such as the angle a dial shows, are read from the GestureContext
// when a gesture is made.
void registerComponentGestures(GestureTable& t) {
  // drag components
  t.gesture<KestRoomChouTi>(pullDrawer);
  t.gesture<KestRoomDragPath>(dragAlongTrack);
  t.gesture<KestRoomDragPathBaShou>(dragAlongTrack);
  t.gesture<KestRoomSwipeDir>(swipeItsWay);
  // segmented dials
  t.gesture<BaseDragRotCircleSeg>(turnSegmentDial);
  // Both dial classes share one generator because turnSegmentDial works through SegmentDial: it
  // casts the item to that type and reads Segment, tarIndex, curRotDis and Dampening there. An
  // item that fails the cast gets a logged warning and an empty trace.
  t.gesture<DeerDragRotCircleSeg>(turnSegmentDial);
  // slide-rotate handles, the screw, the tool-driven wheel, the self-moving part
  t.gesture<KestRoomSlideRotate>(pushSlideRotateToLimit);
  t.gesture<KestRoomSlideRotateByX>(pushSlideRotateByXToLimit);
  t.gesture<DragLong>(pullDragLongThreeSegments);
  t.gesture<RotUpDown>(turnRotUpDownFree);
  t.gesture<RotWheel0>(dropToolOnRotWheel0);
  t.gesture<AutoMove>(waitForAutoMove);
}

}  // namespace autoplay
