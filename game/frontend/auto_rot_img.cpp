/*
 * Adds one fixed local turn per update, so speed follows frame rate.
 */
#include "game/frontend/auto_rot_img.h"

void AutoRotImg::update() { object()->rotate(eng::Vec3(0, 0, 1), kDegreesPerFrame, eng::Space::Self); }
