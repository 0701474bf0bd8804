// The reactions of the lotus line's test hall (swipe_line_world.h).
#include "tests/game/chapters/ch15/swipe_line_world.h"

VEL_REACTIONS(swipe_line_test::LineHall, BaseRoomPart, )
