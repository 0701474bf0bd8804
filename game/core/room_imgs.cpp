/*
 * Exposes the picture list as a field and publishes it on awake.
 */
#include "game/core/room_imgs.h"

#include "game/core/tool_data.h"

void RoomImgs::fields(eng::FieldVisitor& v) { v.field("toolImgArr", toolImgArr); }

void RoomImgs::awake() { ToolData::setCurToolImgArr(this); }
