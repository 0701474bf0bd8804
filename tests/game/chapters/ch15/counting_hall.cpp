// The reactions of the counting hall (counting_hall.h).
#include "tests/game/chapters/ch15/counting_hall.h"

VEL_REACTIONS(ch15_test::CountingHall, BaseRoomPart, )
