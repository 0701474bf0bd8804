#pragma once
// A part dragged freely in a plane: the same behaviour as KestRoomDragTranslateAlong, under
// its own name for the scenes.
#include "game/components/kest_room_drag_translate_along.h"

class KestRoomDragTranslatePlane : public KestRoomDragTranslateAlong {
  VEL_TYPE(KestRoomDragTranslatePlane)
};
