/*
 * Instantiates the reactions macro for CountingHall over BaseRoomPart, with its last argument
 * empty.
 */
#include "tests/game/chapters/ch15/ch15_puzzle_world.h"

VEL_REACTIONS(ch15_test::CountingHall, BaseRoomPart, )
